#include "render/scene.h"

#include <algorithm>
#include <limits>

#include "render/projection.h"

namespace zumlo {

namespace {

std::int32_t HeightOf(std::size_t n) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(n, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

const TColumn* RoomScene::ColumnAt(std::int32_t x, std::int32_t y) const {
  // The grids always match the room's sizes; a mismatch is not worth a crash.
  const TBricks* bricks = Drawn().Bricks.get();
  if (!bricks || x < 0 || y < 0 || static_cast<std::size_t>(x) >= bricks->size()) return nullptr;
  const auto& row = (*bricks)[x];
  if (static_cast<std::size_t>(y) >= row.size()) return nullptr;
  return &row[y];
}

bool RoomScene::MarkAt(std::int32_t x, std::int32_t y) const {
  const TMarks* marks = Drawn().Marks.get();
  if (!marks || x < 0 || y < 0 || static_cast<std::size_t>(x) >= marks->size()) return false;
  const auto& row = (*marks)[x];
  return static_cast<std::size_t>(y) < row.size() && row[y];
}

void RoomScene::Draw(const RoomState& state, int fromY) {
  if (!globals_.ShowGraphic || !canvas_) return;
  drawn_ = &state;
  if (fromY <= 0) {
    fromY = 0;
    canvas_->SetBrushColor(kWhite);
    canvas_->FillRect({0, 0, canvas_->Width(), canvas_->Height()});
    DrawAxis();
  }
  if (!skipHidden_ || !DrawRowsSkippingHidden(fromY)) DrawRowsInOrder(fromY);
  drawn_ = nullptr;
}

void RoomScene::DrawRowsInOrder(std::int32_t fromY) {
  for (std::int32_t y = fromY; y < world_.RoomY; ++y) {
    for (std::int32_t x = 0; x < world_.RoomX; ++x) {
      DrawColumn(x, y);
      DrawZumloOnCell(x, y);
    }
  }
}

void RoomScene::DrawZumloOnCell(std::int32_t x, std::int32_t y) {
  if (Drawn().Zumlo.Pos != TPoint{x, y}) return;
  const TColumn* column = ColumnAt(x, y);
  DrawZumlo(x, y, column ? HeightOf(column->size()) : 0);
}

void RoomScene::DrawAxis() {
  if (!canvas_) return;
  Canvas& c = *canvas_;
  const double rx = world_.RoomX, ry = world_.RoomY, rh = world_.RoomH;
  c.SetPenColor(kBlack);
  c.SetPenWidth(2);
  c.SetPenStyle(PenStyle::Solid);
  DrawLine(view_, {0, 0, 0}, {rx, 0, 0}, c);
  DrawLine(view_, {0, 0, 0}, {0, 0, rh}, c);
  DrawLine(view_, {0, 0, 0}, {0, ry, 0}, c);
  c.SetPenWidth(1);
  c.SetPenStyle(PenStyle::Dot);
  for (std::int32_t i = 1; i <= world_.RoomY; ++i)
    DrawLine(view_, {0, 1.0 * i, 0}, {rx, 1.0 * i, 0}, c);
  for (std::int32_t i = 1; i <= world_.RoomX; ++i)
    DrawLine(view_, {1.0 * i, 0, 0}, {1.0 * i, ry, 0}, c);
}

void RoomScene::DrawColumn(std::int32_t x, std::int32_t y) {
  if (!canvas_) return;
  Canvas& c = *canvas_;
  const TColumn* column = ColumnAt(x, y);
  const std::size_t n = column ? column->size() : 0;
  const double x0 = x, x1 = x + 1.0, y0 = y, y1 = y + 1.0;
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start + 1;
    while (end < n && (*column)[end] == (*column)[start]) ++end;
    const double zs = static_cast<double>(start), ze = static_cast<double>(end);
    c.SetBrushColor((*column)[start]);
    c.SetPenColor(kBlack);
    c.SetPenWidth(1);
    c.SetPenStyle(PenStyle::Solid);
    DrawRect(view_, {x0, y1, zs}, {x1, y1, zs}, {x1, y1, ze}, {x0, y1, ze}, c);
    DrawRect(view_, {x1, y1, zs}, {x1, y0, zs}, {x1, y0, ze}, {x1, y1, ze}, c);
    DrawRect(view_, {x0, y1, ze}, {x1, y1, ze}, {x1, y0, ze}, {x0, y0, ze}, c);
    for (std::size_t i = start; i < end; ++i) {
      const double zi = static_cast<double>(i);
      DrawLine(view_, {x0, y1, zi}, {x1, y1, zi}, c);
      DrawLine(view_, {x1, y1, zi}, {x1, y0, zi}, c);
    }
    start = end;
  }
  DrawMark(x, y, n);
}

void RoomScene::DrawMark(std::int32_t x, std::int32_t y, std::size_t height) {
  if (!MarkAt(x, y)) return;
  Canvas& c = *canvas_;
  // Drawn one brick lower and one cell further back than the middle of the stack's top, which
  // lands on the same pixels: a cross over the top of the stack, or over the floor cell.
  const double h = static_cast<double>(height) - 1.0;
  c.SetPenColor(kRed);
  c.SetPenWidth(2);
  c.SetPenStyle(PenStyle::Solid);
  DrawLine(view_, {x - 0.3, y - 0.8, h}, {x + 0.3, y - 0.2, h}, c);
  DrawLine(view_, {x + 0.3, y - 0.8, h}, {x - 0.3, y - 0.2, h}, c);
}

void RoomScene::DrawZumlo(std::int32_t x, std::int32_t y, std::int32_t z) {
  const TZumlo& zumlo = Drawn().Zumlo;
  if (!canvas_ || !zumlo.Graphic) return;
  Canvas& c = *canvas_;
  const auto& polygons = (*zumlo.Graphic)[zumlo.Orientation % 4];
  c.SetPenWidth(1);
  c.SetPenStyle(PenStyle::Solid);
  for (const TColRect& polygon : polygons) {
    c.SetPenColor(polygon.FgColor);
    c.SetBrushColor(polygon.BkColor);
    DrawNuhol(view_, polygon.Points, x, y, z, c, 1, 1, 2);
  }
}

}  // namespace zumlo
