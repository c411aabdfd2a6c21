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
// canvas are kept: the rest holds no pixel.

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
  TriangleGrid(std::vector<std::int32_t>& owner, std::int64_t i0, std::int64_t i1, std::int64_t j0,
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
  std::int32_t& At(std::int64_t i, std::int64_t j, int half) {
    return owner_[static_cast<std::size_t>(((j - j0_) * width_ + (i - i0_)) * 2 + half)];
  }
  // Paints the triangle if it is near the canvas.
  void Paint(std::int64_t i, std::int64_t j, int half, std::int32_t face) {
    if (Holds(i, j)) At(i, j, half) = face;
  }
  bool Owns(std::int64_t i, std::int64_t j, int half, std::int32_t face) {
    return Holds(i, j) && At(i, j, half) == face;
  }

 private:
  std::vector<std::int32_t>& owner_;
  std::int64_t i0_, i1_, j0_, j1_, width_;
};

enum : int { kUpperLeft = 0, kLowerRight = 1 };

// One run of equal colour in the column of (x, y): bricks start .. end-1, and the numbers of its
// primitives in drawing order: front, right and top face, then two lines per brick.
struct Run {
  std::int64_t a, y, start, end;
  std::int32_t first;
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
  const std::int32_t face = r.first + 2;
  return g.Owns(r.a - 1, j, kLowerRight, face) || g.Owns(r.a, j, kUpperLeft, face) ||
         g.Owns(r.a, j, kLowerRight, face) || g.Owns(r.a + 1, j, kUpperLeft, face);
}

// True when the piece of line between two triangles shows: both lie near the canvas and neither
// is owned by a face drawn after the line.
bool PieceShows(TriangleGrid& g, std::int64_t i1, std::int64_t j1, int h1, std::int64_t i2,
                std::int64_t j2, int h2, std::int32_t line) {
  if (!g.Holds(i1, j1) || !g.Holds(i2, j2)) return false;
  return g.At(i1, j1, h1) <= line && g.At(i2, j2, h2) <= line;
}

// The front line of brick k runs along v = y+1-k over squares a-1 and a.
bool FrontLineShows(TriangleGrid& g, const Run& r, std::int64_t k, std::int32_t line) {
  const std::int64_t v = r.y + 1 - k;
  for (std::int64_t i = r.a - 1; i <= r.a; ++i) {
    if (PieceShows(g, i, v - 1, kLowerRight, i, v, kUpperLeft, line)) return true;
  }
  return false;
}

// The right line of brick k is the diagonal of square (a+1, y-k).
bool RightLineShows(TriangleGrid& g, const Run& r, std::int64_t k, std::int32_t line) {
  const std::int64_t j = r.y - k;
  return PieceShows(g, r.a + 1, j, kUpperLeft, r.a + 1, j, kLowerRight, line);
}

template <typename OnRun, typename OnCellEnd>
void ForEachRun(const World& w, const RoomState& state, std::int32_t fromY, OnRun onRun,
                OnCellEnd onCellEnd) {
  const TBricks* bricks = state.Bricks.get();
  std::int32_t next = 0;
  for (std::int32_t y = fromY; y < w.RoomY; ++y) {
    for (std::int32_t x = 0; x < w.RoomX; ++x) {
      const TColumn* column = nullptr;
      if (bricks && static_cast<std::size_t>(x) < bricks->size() &&
          static_cast<std::size_t>(y) < (*bricks)[x].size()) {
        column = &(*bricks)[x][y];
      }
      const std::size_t n = column ? column->size() : 0;
      std::size_t start = 0;
      while (start < n) {
        std::size_t end = start + 1;
        while (end < n && (*column)[end] == (*column)[start]) ++end;
        Run run{2 * std::int64_t{x} - y, y, static_cast<std::int64_t>(start),
                static_cast<std::int64_t>(end), next};
        onRun(run, x, (*column)[start]);
        next += static_cast<std::int32_t>(3 + 2 * (end - start));
        start = end;
      }
      onCellEnd(x, y, n);
    }
  }
}

}  // namespace

bool RoomScene::DrawRowsSkippingHidden(std::int32_t fromY) {
  Canvas& c = *canvas_;
  if (!c.PaintsClosedShapesExactly()) return false;
  const View& v = view_;
  const std::int64_t s = v.UZ.Y;
  if (s <= 0 || v.UX.X != 2 * s || v.UY.X != -s || v.UY.Y != -s) return false;

  std::uint64_t bricks = 0;
  std::int64_t tallest = 0;
  for (std::int32_t y = fromY; y < world_.RoomY; ++y) {
    for (std::int32_t x = 0; x < world_.RoomX; ++x) {
      if (const TColumn* column = ColumnAt(x, y)) {
        bricks += column->size();
        tallest = std::max<std::int64_t>(tallest, static_cast<std::int64_t>(column->size()));
      }
    }
  }
  // Every run numbers at most five primitives per brick.
  if (bricks > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() / 5 - 1)) {
    return false;
  }

  // Squares whose closed area may touch the canvas, within the room's reach.
  const std::int64_t width = c.Width(), height = c.Height();
  std::int64_t i0 =
      std::max<std::int64_t>(FloorDiv(-std::int64_t{v.O.X}, s) - 2, -world_.RoomY - 2);
  std::int64_t i1 = std::min<std::int64_t>(FloorDiv(width - 1 - v.O.X, s) + 1,
                                           2 * std::int64_t{world_.RoomX} + 2);
  std::int64_t j0 = std::max<std::int64_t>(FloorDiv(-std::int64_t{v.O.Y}, s) - 2,
                                           std::int64_t{fromY} - tallest - 2);
  std::int64_t j1 =
      std::min<std::int64_t>(FloorDiv(height - 1 - v.O.Y, s) + 1, std::int64_t{world_.RoomY} + 2);
  constexpr std::int64_t kMaxTriangles = std::int64_t{1} << 24;
  if (i1 >= i0 && j1 >= j0 && (i1 - i0 + 1) * (j1 - j0 + 1) * 2 > kMaxTriangles) return false;
  TriangleGrid grid(owner_, i0, i1, j0, j1);

  ForEachRun(
      world_, Drawn(), fromY, [&](const Run& run, std::int32_t, TColor) { PaintFaces(grid, run); },
      [](std::int32_t, std::int32_t, std::size_t) {});

  ForEachRun(
      world_, Drawn(), fromY,
      [&](const Run& run, std::int32_t x, TColor color) {
        const double x0 = x, x1 = x + 1.0, y0 = run.y, y1 = run.y + 1.0;
        const double zs = static_cast<double>(run.start), ze = static_cast<double>(run.end);
        const bool front = FrontVisible(grid, run), right = RightVisible(grid, run),
                   top = TopVisible(grid, run);
        c.SetPenColor(kBlack);
        c.SetPenWidth(1);
        c.SetPenStyle(PenStyle::Solid);
        c.SetBrushColor(color);
        if (front) DrawRect(view_, {x0, y1, zs}, {x1, y1, zs}, {x1, y1, ze}, {x0, y1, ze}, c);
        if (right) DrawRect(view_, {x1, y1, zs}, {x1, y0, zs}, {x1, y0, ze}, {x1, y1, ze}, c);
        if (top) DrawRect(view_, {x0, y1, ze}, {x1, y1, ze}, {x1, y0, ze}, {x0, y0, ze}, c);
        // Only bricks whose lines reach the canvas rows are looked at. All lines of a run are
        // black over black, so their order among themselves does not matter.
        const std::int64_t lo = std::max(run.start, run.y - grid.J1());
        const std::int64_t hi = std::min(run.end - 1, run.y + 1 - grid.J0());
        for (std::int64_t k = lo; k <= hi; ++k) {
          const std::int32_t line = run.first + 3 + static_cast<std::int32_t>(2 * (k - run.start));
          const double zk = static_cast<double>(k);
          if (FrontLineShows(grid, run, k, line)) DrawLine(view_, {x0, y1, zk}, {x1, y1, zk}, c);
          if (RightLineShows(grid, run, k, line + 1)) {
            DrawLine(view_, {x1, y1, zk}, {x1, y0, zk}, c);
          }
        }
      },
      [&](std::int32_t x, std::int32_t y, std::size_t n) {
        DrawMark(x, y, n);
        DrawZumloOnCell(x, y);
      });
  return true;
}

}  // namespace zumlo
