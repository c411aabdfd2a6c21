#include "render/scene.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "render/projection.h"

namespace zumlo {

namespace {

std::int32_t HeightOf(std::size_t n) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(n, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

TRect ClampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  return {Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};
}

}  // namespace

TColumnView RoomScene::ColumnAt(std::int32_t x, std::int32_t y) const {
  // The grids always match the room's sizes; a mismatch is not worth a crash.
  const TBricks* bricks = Drawn().Bricks.get();
  if (!bricks || !bricks->Inside({x, y})) return {};
  return bricks->Column({x, y});
}

bool RoomScene::MarkAt(std::int32_t x, std::int32_t y) const {
  const TMarks* marks = Drawn().Marks.get();
  return marks && marks->Inside({x, y}) && marks->At({x, y});
}

void RoomScene::Draw(const RoomState& state, int fromY) {
  Unshown();
  if (!globals_.ShowGraphic || !canvas_) return;
  drawn_ = &state;
  const TRect whole{0, 0, canvas_->Width(), canvas_->Height()};
  const bool skipping = skipHidden_ && CanSkipHidden();
  if (fromY <= 0) {
    fromY = 0;
    canvas_->SetBrushColor(kWhite);
    canvas_->FillRect(whole);
  }
  // Leaving out what is covered, the axes come between its two passes.
  const bool skipped = skipping && DrawRowsSkippingHidden(fromY, whole, fromY == 0);
  if (!skipped) {
    if (fromY == 0) DrawAxisLines(nullptr);
    DrawRowsInOrder(fromY);
  }
  lastArea_ = whole;
  drawn_ = nullptr;
  if (skipped && fromY == 0 && &state == &world_.Current) Remember();
}

void RoomScene::RedrawChange(const TCellChange& change) {
  if (!globals_.ShowGraphic || !canvas_ || !StillShown()) {
    RedrawAll(0);
    return;
  }
  const TZumlo& zumlo = world_.Current.Zumlo;
  TRect boxes[3];
  int count = 0;
  boxes[count++] = ZumloBox(shown_.Pos, shown_.Orientation, shown_.Z);
  boxes[count++] = ZumloBox(zumlo.Pos, zumlo.Orientation, HeightAt(zumlo.Pos));
  if (change.HasCell) {
    const std::size_t now = ColumnAt(change.Cell.X, change.Cell.Y).size();
    boxes[count++] = ColumnBox(change.Cell, std::max(now, change.FormerHeight));
  }
  // Boxes cut to the canvas; overlapping ones are joined so that no pixel is painted twice.
  auto empty = [](const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; };
  const TRect whole{0, 0, canvas_->Width(), canvas_->Height()};
  std::vector<TRect> areas;
  for (int i = 0; i < count; ++i) {
    TRect r{std::max(boxes[i].Left, whole.Left), std::max(boxes[i].Top, whole.Top),
            std::min(boxes[i].Right, whole.Right), std::min(boxes[i].Bottom, whole.Bottom)};
    if (empty(r)) continue;
    for (auto it = areas.begin(); it != areas.end();) {
      if (it->Left < r.Right && r.Left < it->Right && it->Top < r.Bottom && r.Top < it->Bottom) {
        r = {std::min(r.Left, it->Left), std::min(r.Top, it->Top), std::max(r.Right, it->Right),
             std::max(r.Bottom, it->Bottom)};
        areas.erase(it);
        it = areas.begin();
      } else {
        ++it;
      }
    }
    areas.push_back(r);
  }
  lastArea_ = {};
  for (const TRect& area : areas) {
    if (!canvas_->SetClipRect(area)) {
      RedrawAll(0);
      return;
    }
    canvas_->SetBrushColor(kWhite);
    canvas_->FillRect(area);
    const bool drawn = DrawRowsSkippingHidden(0, area, true);
    canvas_->ResetClip();
    if (!drawn) {
      RedrawAll(0);
      return;
    }
    if (empty(lastArea_)) {
      lastArea_ = area;
    } else {
      lastArea_ = {std::min(lastArea_.Left, area.Left), std::min(lastArea_.Top, area.Top),
                   std::max(lastArea_.Right, area.Right), std::max(lastArea_.Bottom, area.Bottom)};
    }
  }
  Remember();
}

bool RoomScene::CanSkipHidden() const {
  if (!canvas_ || !canvas_->PaintsClosedShapesExactly()) return false;
  const View& v = view_;
  const std::int64_t s = v.UZ.Y;
  return s > 0 && v.UZ.X == 0 && v.UX.X == 2 * s && v.UX.Y == 0 && v.UY.X == -s && v.UY.Y == -s;
}

std::int32_t RoomScene::HeightAt(TPoint cell) const {
  return HeightOf(ColumnAt(cell.X, cell.Y).size());
}

bool RoomScene::StillShown() const {
  const Shown& m = shown_;
  const RoomState& state = world_.Current;
  return m.Valid && skipHidden_ && CanSkipHidden() && m.OnCanvas == canvas_ &&
         m.Width == canvas_->Width() && m.Height == canvas_->Height() && m.O == view_.O &&
         m.UX == view_.UX && m.UY == view_.UY && m.UZ == view_.UZ && m.RoomX == world_.RoomX &&
         m.RoomY == world_.RoomY && m.RoomH == world_.RoomH && m.Bricks == state.Bricks.get() &&
         m.Marks == state.Marks.get() && m.Graphic == state.Zumlo.Graphic.get();
}

void RoomScene::Remember() {
  const RoomState& state = world_.Current;
  shown_ = {true,
            canvas_,
            canvas_->Width(),
            canvas_->Height(),
            view_.O,
            view_.UX,
            view_.UY,
            view_.UZ,
            world_.RoomX,
            world_.RoomY,
            world_.RoomH,
            state.Bricks.get(),
            state.Marks.get(),
            state.Zumlo.Graphic.get(),
            state.Zumlo.Pos,
            state.Zumlo.Orientation,
            HeightAt(state.Zumlo.Pos)};
}

TRect RoomScene::ZumloBox(TPoint pos, std::uint8_t orientation, std::int32_t z) const {
  const TGraphic* graphic = Drawn().Zumlo.Graphic.get();
  if (!graphic) return {};
  std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
  std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
  for (const TColRect& polygon : (*graphic)[orientation % 4]) {
    for (const T3DPoint& p : polygon.Points) {
      const TPoint q = Konvertuj(view_, {pos.X + p.X, pos.Y + p.Y, z + 2 * p.Z});
      left = std::min<std::int64_t>(left, q.X);
      right = std::max<std::int64_t>(right, q.X);
      top = std::min<std::int64_t>(top, q.Y);
      bottom = std::max<std::int64_t>(bottom, q.Y);
    }
  }
  if (left > right) return {};
  // A one-pixel outline stays inside the polygon's closed area; one pixel more is kept spare.
  return ClampedRect(left - 2, top - 2, right + 3, bottom + 3);
}

TRect RoomScene::ColumnBox(TPoint cell, std::size_t height) const {
  // Usual view: a room point (x, y, z) lies at O + s * (2x - y, y - z). The column spans x .. x+1,
  // y .. y+1 and z 0 .. height; its mark (two pixels wide) lies over its top.
  const std::int64_t s = view_.UZ.Y, u = 2 * std::int64_t{cell.X} - cell.Y;
  const std::int64_t h = static_cast<std::int64_t>(std::min<std::size_t>(height, 1u << 30));
  constexpr std::int64_t m = 3;
  return ClampedRect(view_.O.X + s * (u - 1) - m, view_.O.Y + s * (cell.Y - h) - m,
                     view_.O.X + s * (u + 2) + m + 1, view_.O.Y + s * (cell.Y + 1) + m + 1);
}

void RoomScene::DrawRowsInOrder(std::int32_t fromY) {
  for (std::int32_t y = fromY; y < world_.RoomY; ++y) {
    for (std::int32_t x = 0; x < world_.RoomX; ++x) {
      DrawColumnRuns(x, y);
      DrawZumloOnCell(x, y);
    }
  }
}

void RoomScene::DrawZumloOnCell(std::int32_t x, std::int32_t y) {
  if (Drawn().Zumlo.Pos != TPoint{x, y}) return;
  DrawZumloFigure(x, y, HeightOf(ColumnAt(x, y).size()));
}

// Drawn from outside, a part of the picture changes behind the scene's back.
void RoomScene::DrawAxis() {
  shown_.Valid = false;
  DrawAxisLines(nullptr);
}

void RoomScene::DrawColumn(std::int32_t x, std::int32_t y) {
  shown_.Valid = false;
  DrawColumnRuns(x, y);
}

void RoomScene::DrawZumlo(std::int32_t x, std::int32_t y, std::int32_t z) {
  shown_.Valid = false;
  DrawZumloFigure(x, y, z);
}

namespace {

// True when the segment from `a` to `b` may touch `area` (widened by `m` pixels).
bool SegmentMayReach(TPoint a, TPoint b, const TRect& area, double m) {
  const double left = area.Left - m, right = area.Right - 1 + m;
  const double top = area.Top - m, bottom = area.Bottom - 1 + m;
  // Liang-Barsky: cut the parameter range [0, 1] by the four sides.
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.X - left, right - a.X, a.Y - top, bottom - a.Y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void RoomScene::DrawAxisLines(const TRect* area,
                              const std::function<bool(bool, std::int32_t)>& hiddenFloorLine) {
  if (!canvas_) return;
  Canvas& c = *canvas_;
  // A line that cannot reach the area is left out whole; one that can is drawn whole, so that
  // its dots keep their places.
  auto line = [&](const T3DPoint& p1, const T3DPoint& p2) {
    const TPoint a = Konvertuj(view_, p1), b = Konvertuj(view_, p2);
    if (area && !SegmentMayReach(a, b, *area, 3)) return;
    c.MoveTo(a);
    c.LineTo(b);
  };
  const double rx = world_.RoomX, ry = world_.RoomY, rh = world_.RoomH;
  c.SetPenColor(kBlack);
  c.SetPenWidth(2);
  c.SetPenStyle(PenStyle::Solid);
  line({0, 0, 0}, {rx, 0, 0});
  line({0, 0, 0}, {0, 0, rh});
  line({0, 0, 0}, {0, ry, 0});
  c.SetPenWidth(1);
  c.SetPenStyle(PenStyle::Dot);
  for (std::int32_t i = 1; i <= world_.RoomY; ++i) {
    if (!hiddenFloorLine || !hiddenFloorLine(true, i)) line({0, 1.0 * i, 0}, {rx, 1.0 * i, 0});
  }
  for (std::int32_t i = 1; i <= world_.RoomX; ++i) {
    if (!hiddenFloorLine || !hiddenFloorLine(false, i)) line({1.0 * i, 0, 0}, {1.0 * i, ry, 0});
  }
}

void RoomScene::DrawColumnRuns(std::int32_t x, std::int32_t y) {
  if (!canvas_) return;
  Canvas& c = *canvas_;
  const TColumnView column = ColumnAt(x, y);
  const std::size_t n = column.size();
  const double x0 = x, x1 = x + 1.0, y0 = y, y1 = y + 1.0;
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start + 1;
    while (end < n && column[end] == column[start]) ++end;
    const double zs = static_cast<double>(start), ze = static_cast<double>(end);
    c.SetBrushColor(column[start]);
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

void RoomScene::DrawZumloFigure(std::int32_t x, std::int32_t y, std::int32_t z) {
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
