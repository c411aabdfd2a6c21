#include "render/difference_view.h"

#include <algorithm>

#include "render/projection.h"

namespace zumlo {

namespace {

constexpr int kOutlineWidth = 3;

double HeightAt(const RoomState& state, TPoint cell) {
  const TBricks* grid = state.Bricks.get();
  if (!grid || !grid->Inside(cell)) return 0;
  return static_cast<double>(grid->Height(cell));
}

class Outliner {
 public:
  Outliner(const View& view, Canvas& canvas) : view_(view), canvas_(canvas) {}

  void Line(const T3DPoint& a, const T3DPoint& b) { DrawLine(view_, a, b, canvas_); }

  // The square on top of a stack `h` bricks high.
  void Top(TPoint cell, double h) {
    const double x0 = cell.X, x1 = cell.X + 1.0, y0 = cell.Y, y1 = cell.Y + 1.0;
    Line({x0, y1, h}, {x1, y1, h});
    Line({x1, y1, h}, {x1, y0, h});
    Line({x1, y0, h}, {x0, y0, h});
    Line({x0, y0, h}, {x0, y1, h});
  }

  // The edges of a box `h` bricks high that the viewer sees: front, right side and top.
  void Box(TPoint cell, double h) {
    Top(cell, h);
    if (h <= 0) return;
    const double x0 = cell.X, x1 = cell.X + 1.0, y0 = cell.Y, y1 = cell.Y + 1.0;
    Line({x0, y1, 0}, {x1, y1, 0});
    Line({x1, y1, 0}, {x1, y0, 0});
    Line({x0, y1, 0}, {x0, y1, h});
    Line({x1, y1, 0}, {x1, y1, h});
    Line({x1, y0, 0}, {x1, y0, h});
  }

  // An arrow across the square on top of a stack `h` bricks high, pointing along `facing`.
  void Arrow(TPoint cell, double h, std::uint8_t facing) {
    static constexpr double kDirections[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const double dx = kDirections[facing & 3][0], dy = kDirections[facing & 3][1];
    const double cx = cell.X + 0.5, cy = cell.Y + 0.5;
    const T3DPoint tail{cx - 0.35 * dx, cy - 0.35 * dy, h};
    const T3DPoint tip{cx + 0.4 * dx, cy + 0.4 * dy, h};
    Line(tail, tip);
    // The head's two strokes go back from the tip, to either side.
    Line(tip, {tip.X - 0.25 * dx - 0.2 * dy, tip.Y - 0.25 * dy + 0.2 * dx, h});
    Line(tip, {tip.X - 0.25 * dx + 0.2 * dy, tip.Y - 0.25 * dy - 0.2 * dx, h});
  }

 private:
  const View& view_;
  Canvas& canvas_;
};

}  // namespace

void DrawDifferences(const std::vector<Difference>& differences, const RoomState& required,
                     const View& view, Canvas& canvas) {
  canvas.SetPenColor(kDifferenceColor);
  canvas.SetPenWidth(kOutlineWidth);
  canvas.SetPenStyle(PenStyle::Solid);
  Outliner outline(view, canvas);
  for (const Difference& d : differences) {
    switch (d.What) {
      case Difference::Kind::Bricks:
        outline.Box(d.Cell,
                    static_cast<double>(std::max(d.Bricks.size(), d.RequiredBricks.size())));
        break;
      case Difference::Kind::Mark: outline.Top(d.Cell, HeightAt(required, d.Cell)); break;
      case Difference::Kind::Place:
        outline.Top(d.RequiredCell, HeightAt(required, d.RequiredCell));
        break;
      case Difference::Kind::Direction:
        outline.Arrow(required.Zumlo.Pos, HeightAt(required, required.Zumlo.Pos), d.RequiredFacing);
        break;
    }
  }
}

}  // namespace zumlo
