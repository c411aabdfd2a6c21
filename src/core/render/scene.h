#pragma once
// The room scene: a white background, the axes and the dotted floor grid, every brick stack with
// its mark, and Zumlo, drawn back row first and left to right within a row, so that nearer
// things cover those behind them.
//
// The scene draws onto a canvas it is given. Every redraw leaves the picture a full redraw
// gives; after a robot action (RedrawChange) the scene repaints only the part of the picture the
// action changed, when it drew the rest itself and nothing else changed since. A window shows
// the room like this:
//
//   QImage image(968, 524, QImage::Format_RGB32);
//   auto canvas = std::make_unique<zumlo::QtCanvas>(image);  // src/qtcanvas/qt_canvas.h
//   session.scene.SetCanvas(canvas.get());
//   session.scene.RedrawAll(0);
//
// and shows `image`: QPainter::drawImage(0, 0, image) in a widget's paintEvent, or
// QLabel::setPixmap(QPixmap::fromImage(image)). The robot's actions, the project's task
// operations and the dialogs ask a SceneRedraw for redraws; a window hands them a small
// SceneRedraw of its own whose RedrawAll calls session.scene.RedrawAll and then repaints the
// widget (update(), or setPixmap again), via robot.SetScene and project.SetScene.
//
// The canvas must outlive its use by the scene: on a resize, SetCanvas(nullptr), destroy the
// canvas, make the new image and a new canvas on it, SetCanvas again and redraw.

#include <cstdint>
#include <functional>
#include <vector>

#include "render/canvas.h"
#include "render/view.h"
#include "world/globals.h"
#include "world/redraw.h"
#include "world/world.h"

namespace zumlo {

inline constexpr TColor kWhite = MakeColor(255, 255, 255);
inline constexpr TColor kBlack = MakeColor(0, 0, 0);
inline constexpr TColor kRed = MakeColor(255, 0, 0);

class RoomScene final : public SceneRedraw {
 public:
  // Reads `world`, `globals` and `view` at every redraw; changes none of them.
  RoomScene(const World& world, const Globals& globals, const View& view)
      : world_(world), globals_(globals), view_(view) {}

  // The canvas drawn on (not owned); with none, nothing is drawn.
  void SetCanvas(Canvas* canvas) { canvas_ = canvas; }
  Canvas* GetCanvas() const { return canvas_; }

  // Draws the live state (World::Current): rows fromY .. RoomY-1; from row 0 it first clears the
  // whole canvas to white and draws the axes. Draws nothing while Globals::ShowGraphic is false.
  void RedrawAll(int fromY) override { Draw(world_.Current, fromY); }
  // After a robot action that changed at most the robot and `change`: the picture RedrawAll(0)
  // gives. Repaints only the changed part (clipped, with the same hidden-face removal) when the
  // picture on the canvas is this scene's last full redraw of the live state with the same
  // canvas, view, room sizes, grids and figure; otherwise it redraws everything.
  void RedrawChange(const TCellChange& change) override;
  // The part of the canvas the last redraw painted: all of it after a full redraw, nothing when
  // drawing was off.
  TRect LastArea() const { return lastArea_; }
  // What any redraw does while drawing is off: nothing is painted, and the picture on the canvas
  // no longer counts as the live state's. A host may call it in place of a redraw then.
  void Unshown() {
    shown_.Valid = false;
    lastArea_ = {};
  }
  // The same for the state it is handed, in the live world's room sizes, e.g. the required state
  // for the show-task window; the live world is not touched. `state` must keep the room's sizes.
  void Draw(const RoomState& state, int fromY = 0);
  // The three axes (black, 2 pixels) and the dotted floor grid.
  void DrawAxis();
  // One cell of the live state: its stack in runs of equal colour, then its mark.
  void DrawColumn(std::int32_t x, std::int32_t y);
  // The live robot's figure for its orientation, standing on cell (x, y) at height z.
  void DrawZumlo(std::int32_t x, std::int32_t y, std::int32_t z);

  // RedrawAll leaves out brick faces and lines that later faces cover completely, when the
  // canvas paints exactly (Canvas::PaintsClosedShapesExactly) and the view is the usual oblique
  // one; the picture is the same pixel for pixel. Off, every face is drawn.
  void SetSkipHidden(bool skip) { skipHidden_ = skip; }

 private:
  // What the canvas shows after a full redraw of the live state, to tell whether a later robot
  // action may repaint only what it changed.
  struct Shown {
    bool Valid = false;
    const Canvas* OnCanvas = nullptr;
    std::int32_t Width = 0, Height = 0;
    TPoint O, UX, UY, UZ;
    std::int32_t RoomX = 0, RoomY = 0, RoomH = 0;
    const TBricks* Bricks = nullptr;
    const TMarks* Marks = nullptr;
    const TGraphic* Graphic = nullptr;
    TPoint Pos;
    std::uint8_t Orientation = 0;
    std::int32_t Z = 0;
  };

  // The cells' order of drawing without looking at what is covered.
  void DrawRowsInOrder(std::int32_t fromY);
  // True when the canvas paints exactly and the view is the usual oblique one, so that covered
  // faces may be left out and what lies outside an area skipped.
  bool CanSkipHidden() const;
  // The same order, leaving out what is covered and every column, run and line that cannot
  // reach `area`, with the axes and the grid first when `withAxis`; false when the view or the
  // canvas does not allow it (nothing has been drawn then).
  bool DrawRowsSkippingHidden(std::int32_t fromY, const TRect& area, bool withAxis);
  // The axes and the grid; with an `area`, only the lines that may reach it, and without the
  // floor lines `hiddenFloorLine` tells are covered (along x for row i, along y for column i).
  void DrawAxisLines(const TRect* area,
                     const std::function<bool(bool alongX, std::int32_t i)>& hiddenFloorLine = {});
  void DrawColumnRuns(std::int32_t x, std::int32_t y);
  void DrawZumloFigure(std::int32_t x, std::int32_t y, std::int32_t z);
  void DrawMark(std::int32_t x, std::int32_t y, std::size_t height);
  void DrawZumloOnCell(std::int32_t x, std::int32_t y);
  std::int32_t HeightAt(TPoint cell) const;
  // Screen boxes (usual view) of what the figure covers standing on `pos` at height `z`, and of
  // a column with its mark up to `height` bricks; both may reach beyond the canvas.
  TRect ZumloBox(TPoint pos, std::uint8_t orientation, std::int32_t z) const;
  TRect ColumnBox(TPoint cell, std::size_t height) const;
  bool StillShown() const;
  void Remember();
  TColumnView ColumnAt(std::int32_t x, std::int32_t y) const;
  bool MarkAt(std::int32_t x, std::int32_t y) const;

  // The state being drawn: the one Draw was handed while it runs, the live one otherwise.
  const RoomState& Drawn() const { return drawn_ ? *drawn_ : world_.Current; }

  const World& world_;
  const Globals& globals_;
  const View& view_;
  Canvas* canvas_ = nullptr;
  bool skipHidden_ = true;
  const RoomState* drawn_ = nullptr;
  // Per screen triangle of the last redraw: the number of the last brick face painting it.
  std::vector<std::int64_t> owner_;
  Shown shown_;
  TRect lastArea_;
};

}  // namespace zumlo
