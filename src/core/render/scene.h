#pragma once
// The room scene: a white background, the axes and the dotted floor grid, every brick stack with
// its mark, and Zumlo, drawn back row first and left to right within a row, so that nearer
// things cover those behind them.
//
// The scene draws onto a canvas it is given and keeps nothing between redraws that shows in
// the picture. A window shows the room like this:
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
  // The cells' order of drawing without looking at what is covered.
  void DrawRowsInOrder(std::int32_t fromY);
  // The same order, leaving out what is covered; false when the view or the canvas does not
  // allow it (nothing has been drawn then).
  bool DrawRowsSkippingHidden(std::int32_t fromY);
  void DrawMark(std::int32_t x, std::int32_t y, std::size_t height);
  void DrawZumloOnCell(std::int32_t x, std::int32_t y);
  const TColumn* ColumnAt(std::int32_t x, std::int32_t y) const;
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
  std::vector<std::int32_t> owner_;
};

}  // namespace zumlo
