// The room scene's redraw that leaves out what is covered.
//
// With the usual view every brick corner lands on a lattice of screen points O + s * (u, v),
// s = 5 * zoom: a room point (x, y, z) goes to u = 2x - y, v = y - z. The lines u = const,
// v = const and u + v = const cut the screen into triangles, and every brick face is a union of
// them: two per lattice square, the upper-left and the lower-right half of the square cut by its
// rising diagonal. On a canvas that paints a polygon's closed area exactly, a face whose every
// triangle is painted again by a later face leaves no pixel of its own in the picture, nor does a
// brick line whose every piece borders such a later face. Those are left out; everything else is
// drawn in the usual order, so the picture stays the same pixel for pixel.
//
// First pass: in drawing order, each face writes its number into its triangles, so a triangle
// ends up holding the last face painting it. Second pass: a face is drawn when it still owns a
// triangle; a brick line when some piece of it borders no later face. Only triangles near the
// area drawn (the canvas, or the clipped part of it a partial redraw paints) are kept: the rest
// holds no pixel of it. For the same reason both passes visit only the columns whose screen box
// meets the area and, within them, only the runs whose rows of triangles are kept; a skipped
// primitive would paint no pixel of the area, so leaving it out changes nothing there.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "render/projection.h"
#include "render/scene.h"

namespace zumlo {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The lattice triangles near the canvas and the face owning each of them.
class TriangleGrid {
 public:
  TriangleGrid(std::vector<std::int64_t>& owner, std::int64_t i0, std::int64_t i1, std::int64_t j0,
               std::int64_t j1)
      : owner_(owner), i0_(i0), i1_(i1), j0_(j0), j1_(j1), width_(i1 - i0 + 1) {
    owner_.assign(static_cast<std::size_t>(Count()), -1);
  }

  std::int64_t Count() const { return Empty() ? 0 : width_ * (j1_ - j0_ + 1) * 2; }
  bool Empty() const { return i1_ < i0_ || j1_ < j0_; }
  std::int64_t J0() const { return j0_; }
  std::int64_t J1() const { return j1_; }
  bool Holds(std::int64_t i, std::int64_t j) const {
    return i >= i0_ && i <= i1_ && j >= j0_ && j <= j1_;
  }
  // Triangle `half` (0 upper-left, 1 lower-right) of square (i, j), which Holds.
  std::int64_t& At(std::int64_t i, std::int64_t j, int half) {
    return owner_[static_cast<std::size_t>(((j - j0_) * width_ + (i - i0_)) * 2 + half)];
  }
  // Paints the triangle if it is near the canvas.
  void Paint(std::int64_t i, std::int64_t j, int half, std::int64_t face) {
    if (Holds(i, j)) At(i, j, half) = face;
  }
  bool Owns(std::int64_t i, std::int64_t j, int half, std::int64_t face) {
    return Holds(i, j) && At(i, j, half) == face;
  }

 private:
  std::vector<std::int64_t>& owner_;
  std::int64_t i0_, i1_, j0_, j1_, width_;
};

enum : int { kUpperLeft = 0, kLowerRight = 1 };

// One run of equal colour in the column of (x, y): bricks start .. end-1, and the numbers of its
// primitives in drawing order: front, right and top face, then two lines per brick.
struct Run {
  std::int64_t a, y, start, end;
  std::int64_t first;
};

void PaintFaces(TriangleGrid& g, const Run& r) {
  // Front face: squares a-1 and a of rows y+1-end .. y-start.
  std::int64_t lo = std::max(r.y + 1 - r.end, g.J0()), hi = std::min(r.y - r.start, g.J1());
  for (std::int64_t j = lo; j <= hi; ++j) {
    for (std::int64_t i = r.a - 1; i <= r.a; ++i) {
      g.Paint(i, j, kUpperLeft, r.first);
      g.Paint(i, j, kLowerRight, r.first);
    }
  }
  // Right face: per brick k the lower-right half of (a+1, y-k-1) and the upper-left of (a+1, y-k).
  lo = std::max(r.y - r.end, g.J0());
  hi = std::min(r.y - r.start, g.J1());
  for (std::int64_t j = lo; j <= hi; ++j) {
    if (j <= r.y - r.start - 1) g.Paint(r.a + 1, j, kLowerRight, r.first + 1);
    if (j >= r.y - r.end + 1) g.Paint(r.a + 1, j, kUpperLeft, r.first + 1);
  }
  // Top face in row y-end.
  const std::int64_t j = r.y - r.end;
  g.Paint(r.a - 1, j, kLowerRight, r.first + 2);
  g.Paint(r.a, j, kUpperLeft, r.first + 2);
  g.Paint(r.a, j, kLowerRight, r.first + 2);
  g.Paint(r.a + 1, j, kUpperLeft, r.first + 2);
}

bool FrontVisible(TriangleGrid& g, const Run& r) {
  std::int64_t lo = std::max(r.y + 1 - r.end, g.J0()), hi = std::min(r.y - r.start, g.J1());
  for (std::int64_t j = lo; j <= hi; ++j) {
    for (std::int64_t i = r.a - 1; i <= r.a; ++i) {
      if (g.Owns(i, j, kUpperLeft, r.first) || g.Owns(i, j, kLowerRight, r.first)) return true;
    }
  }
  return false;
}

bool RightVisible(TriangleGrid& g, const Run& r) {
  std::int64_t lo = std::max(r.y - r.end, g.J0()), hi = std::min(r.y - r.start, g.J1());
  for (std::int64_t j = lo; j <= hi; ++j) {
    if (j <= r.y - r.start - 1 && g.Owns(r.a + 1, j, kLowerRight, r.first + 1)) return true;
    if (j >= r.y - r.end + 1 && g.Owns(r.a + 1, j, kUpperLeft, r.first + 1)) return true;
  }
  return false;
}

bool TopVisible(TriangleGrid& g, const Run& r) {
  const std::int64_t j = r.y - r.end;
  const std::int64_t face = r.first + 2;
  return g.Owns(r.a - 1, j, kLowerRight, face) || g.Owns(r.a, j, kUpperLeft, face) ||
         g.Owns(r.a, j, kLowerRight, face) || g.Owns(r.a + 1, j, kUpperLeft, face);
}

// True when the piece of line between two triangles shows: both lie near the canvas and neither
// is owned by a face drawn after the line.
bool PieceShows(TriangleGrid& g, std::int64_t i1, std::int64_t j1, int h1, std::int64_t i2,
                std::int64_t j2, int h2, std::int64_t line) {
  if (!g.Holds(i1, j1) || !g.Holds(i2, j2)) return false;
  return g.At(i1, j1, h1) <= line && g.At(i2, j2, h2) <= line;
}

// The front line of brick k runs along v = y+1-k over squares a-1 and a.
bool FrontLineShows(TriangleGrid& g, const Run& r, std::int64_t k, std::int64_t line) {
  const std::int64_t v = r.y + 1 - k;
  for (std::int64_t i = r.a - 1; i <= r.a; ++i) {
    if (PieceShows(g, i, v - 1, kLowerRight, i, v, kUpperLeft, line)) return true;
  }
  return false;
}

// The right line of brick k is the diagonal of square (a+1, y-k).
bool RightLineShows(TriangleGrid& g, const Run& r, std::int64_t k, std::int64_t line) {
  const std::int64_t j = r.y - k;
  return PieceShows(g, r.a + 1, j, kUpperLeft, r.a + 1, j, kLowerRight, line);
}

// Where the columns of the room may show in an area, for the usual view with s = 5 * zoom.
struct Reach {
  std::int64_t s, ox, oy;
  TRect area;
  // Pixels kept around a column's box: its mark is drawn two pixels wide.
  static constexpr std::int64_t kMargin = 3;

  // The columns of row y whose box (u = 2x - y from -1 to 2) meets the area's columns of pixels.
  std::int64_t FirstX(std::int64_t y) const {
    return CeilDiv(CeilDiv(area.Left - kMargin - ox, s) + y - 2, 2);
  }
  std::int64_t LastX(std::int64_t y) const {
    return FloorDiv(FloorDiv(area.Right - 1 + kMargin - ox, s) + y + 1, 2);
  }
  // A column of `n` bricks in row y spans v = y - n .. y + 1.
  bool RowsMeet(std::int64_t y, std::int64_t n) const {
    return oy + s * (y + 1) + kMargin >= area.Top && oy + s * (y - n) - kMargin <= area.Bottom - 1;
  }
  static std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }
};

// Calls onRun for every run of equal colour of the columns that may show in the area whose
// triangles rows `j0` .. `j1` hold, in drawing order, numbering their primitives, and onCellEnd
// after each such column and after the robot's cell wherever it stands.
template <typename OnRun, typename OnCellEnd>
void ForEachRun(const World& w, const RoomState& state, std::int32_t fromY, const Reach& reach,
                std::int64_t j0, std::int64_t j1, OnRun onRun, OnCellEnd onCellEnd) {
  const TBricks* bricks = state.Bricks.get();
  const TPoint robot = state.Zumlo.Pos;
  std::int64_t next = 0;
  for (std::int32_t y = fromY; y < w.RoomY; ++y) {
    const std::int64_t first = std::max<std::int64_t>(reach.FirstX(y), 0);
    const std::int64_t last = std::min<std::int64_t>(reach.LastX(y), w.RoomX - 1);
    const bool robotRow = robot.Y == y && robot.X >= 0 && robot.X < w.RoomX;
    if (robotRow && robot.X < first) onCellEnd(robot.X, y, std::size_t{0}, false);
    for (std::int64_t xx = first; xx <= last; ++xx) {
      const std::int32_t x = static_cast<std::int32_t>(xx);
      const TColumn* column = nullptr;
      if (bricks && static_cast<std::size_t>(x) < bricks->size() &&
          static_cast<std::size_t>(y) < (*bricks)[x].size()) {
        column = &(*bricks)[x][y];
      }
      const std::size_t n = column ? column->size() : 0;
      if (!reach.RowsMeet(y, static_cast<std::int64_t>(n))) {
        if (robotRow && robot.X == x) onCellEnd(x, y, n, false);
        continue;
      }
      // Runs of bricks start .. end-1 span the rows of triangles y - end .. y + 1 - start.
      const TColor* bottom = n ? column->data() : nullptr;
      std::size_t start = 0;
      while (start < n) {
        std::size_t end = start + 1;
        while (end < n && bottom[end] == bottom[start]) ++end;
        const std::int64_t s0 = static_cast<std::int64_t>(start);
        const std::int64_t e0 = static_cast<std::int64_t>(end);
        if (y - e0 <= j1 && y + 1 - s0 >= j0) {
          Run run{2 * std::int64_t{x} - y, y, s0, e0, next};
          onRun(run, x, bottom[start]);
        }
        next += 3 + 2 * (e0 - s0);
        start = end;
      }
      onCellEnd(x, y, n, true);
    }
    if (robotRow && robot.X > last) onCellEnd(robot.X, y, std::size_t{0}, false);
  }
}

}  // namespace

bool RoomScene::DrawRowsSkippingHidden(std::int32_t fromY, const TRect& area, bool withAxis) {
  if (!CanSkipHidden()) return false;
  Canvas& c = *canvas_;
  const View& v = view_;
  const std::int64_t s = v.UZ.Y;

  // Squares whose closed area may touch the area drawn, within the room's reach (no stack
  // reaches higher than its row allows: its top is at v = y - n >= fromY - n).
  std::int64_t i0 = std::max<std::int64_t>(FloorDiv(area.Left - v.O.X, s) - 2, -world_.RoomY - 2);
  std::int64_t i1 = std::min<std::int64_t>(FloorDiv(area.Right - 1 - v.O.X, s) + 1,
                                           2 * std::int64_t{world_.RoomX} + 2);
  std::int64_t j0 = FloorDiv(area.Top - v.O.Y, s) - 2;
  std::int64_t j1 = std::min<std::int64_t>(FloorDiv(area.Bottom - 1 - v.O.Y, s) + 1,
                                           std::int64_t{world_.RoomY} + 2);
  constexpr std::int64_t kMaxTriangles = std::int64_t{1} << 24;
  if (i1 >= i0 && j1 >= j0 && (i1 - i0 + 1) * (j1 - j0 + 1) * 2 > kMaxTriangles) return false;
  TriangleGrid grid(owner_, i0, i1, j0, j1);
  const Reach reach{s, v.O.X, v.O.Y, area};

  ForEachRun(
      world_, Drawn(), fromY, reach, j0, j1,
      [&](const Run& run, std::int32_t, TColor) { PaintFaces(grid, run); },
      [](std::int32_t, std::int32_t, std::size_t, bool) {});

  if (withAxis) {
    // A dotted floor line runs along triangle edges: along x for row i the line v = i, along y
    // for column i the diagonals u + v = 2i. Every face comes after it, so a piece bordering a
    // triangle some face owns is covered, and a piece outside the kept triangles shows nothing
    // of the area. A line shows when some piece is neither.
    auto covered = [&](std::int64_t i, std::int64_t j, int half) {
      return !grid.Holds(i, j) || grid.At(i, j, half) >= 0;
    };
    DrawAxisLines(&area, [&](bool alongX, std::int32_t n) {
      if (alongX) {
        const std::int64_t v = n;
        const std::int64_t lo = std::max<std::int64_t>(-v, i0);
        const std::int64_t hi = std::min<std::int64_t>(2 * std::int64_t{world_.RoomX} - v - 1, i1);
        for (std::int64_t u = lo; u <= hi; ++u) {
          if (!covered(u, v - 1, kLowerRight) && !covered(u, v, kUpperLeft)) return false;
        }
        return true;
      }
      const std::int64_t lo = std::max<std::int64_t>(0, j0);
      const std::int64_t hi = std::min<std::int64_t>(std::int64_t{world_.RoomY} - 1, j1);
      for (std::int64_t v = lo; v <= hi; ++v) {
        const std::int64_t u = 2 * std::int64_t{n} - 1 - v;
        if (!covered(u, v, kUpperLeft) && !covered(u, v, kLowerRight)) return false;
      }
      return true;
    });
  }

  ForEachRun(
      world_, Drawn(), fromY, reach, j0, j1,
      [&](const Run& run, std::int32_t x, TColor color) {
        const double x0 = x, x1 = x + 1.0, y0 = run.y, y1 = run.y + 1.0;
        const double zs = static_cast<double>(run.start), ze = static_cast<double>(run.end);
        bool ready = false;
        // The pen and brush are set only for a run that draws something.
        auto prepare = [&] {
          if (ready) return;
          ready = true;
          c.SetPenColor(kBlack);
          c.SetPenWidth(1);
          c.SetPenStyle(PenStyle::Solid);
          c.SetBrushColor(color);
        };
        const bool front = FrontVisible(grid, run), right = RightVisible(grid, run);
        if (front) {
          prepare();
          DrawRect(view_, {x0, y1, zs}, {x1, y1, zs}, {x1, y1, ze}, {x0, y1, ze}, c);
        }
        if (right) {
          prepare();
          DrawRect(view_, {x1, y1, zs}, {x1, y0, zs}, {x1, y0, ze}, {x1, y1, ze}, c);
        }
        if (TopVisible(grid, run)) {
          prepare();
          DrawRect(view_, {x0, y1, ze}, {x1, y1, ze}, {x1, y0, ze}, {x0, y0, ze}, c);
        }
        // Every piece of a front line borders a triangle of the front face, every right line one
        // of the right face: a face that owns none of its triangles has all its lines covered.
        if (!front && !right) return;
        // Only bricks whose lines reach the kept rows are looked at. All lines of a run are
        // black over black, so their order among themselves does not matter.
        const std::int64_t lo = std::max(run.start, run.y - grid.J1());
        const std::int64_t hi = std::min(run.end - 1, run.y + 1 - grid.J0());
        for (std::int64_t k = lo; k <= hi; ++k) {
          const std::int64_t line = run.first + 3 + 2 * (k - run.start);
          const double zk = static_cast<double>(k);
          if (front && FrontLineShows(grid, run, k, line)) {
            prepare();
            DrawLine(view_, {x0, y1, zk}, {x1, y1, zk}, c);
          }
          if (right && RightLineShows(grid, run, k, line + 1)) {
            prepare();
            DrawLine(view_, {x1, y1, zk}, {x1, y0, zk}, c);
          }
        }
      },
      [&](std::int32_t x, std::int32_t y, std::size_t n, bool shows) {
        if (shows) DrawMark(x, y, n);
        DrawZumloOnCell(x, y);
      });
  return true;
}

}  // namespace zumlo
