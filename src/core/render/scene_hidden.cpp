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
// First pass, backwards from the last face drawn: each face takes the triangles no later face
// has taken, so a triangle ends up held by the last face painting it, and the face shows when
// it took one; a brick line shows when some piece of it borders no later face. What shows is
// noted; the second pass draws only that, in drawing order, after the axes and the grid. Only
// triangles near the area drawn (the canvas, or the clipped part of it a partial redraw paints)
// are kept: the rest holds no pixel of it. For the same reason the first pass visits only the
// columns whose screen box meets the area and, within them, only the runs whose rows of
// triangles are kept; a skipped primitive would paint no pixel of the area, so leaving it out
// changes nothing there.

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

// Gives each triangle of a face that no later face has taken to this face; true when there was
// one, so the face shows. Faces are claimed from the last drawn to the first.
struct Claim {
  TriangleGrid& g;
  bool shows = false;
  void Take(std::int64_t i, std::int64_t j, int half, std::int64_t face) {
    if (!g.Holds(i, j)) return;
    std::int64_t& owner = g.At(i, j, half);
    if (owner < 0) {
      owner = face;
      shows = true;
    }
  }
};

bool ClaimFront(TriangleGrid& g, const Run& r) {
  // Squares a-1 and a of rows y+1-end .. y-start.
  Claim claim{g};
  const std::int64_t lo = std::max(r.y + 1 - r.end, g.J0()), hi = std::min(r.y - r.start, g.J1());
  for (std::int64_t j = lo; j <= hi; ++j) {
    for (std::int64_t i = r.a - 1; i <= r.a; ++i) {
      claim.Take(i, j, kUpperLeft, r.first);
      claim.Take(i, j, kLowerRight, r.first);
    }
  }
  return claim.shows;
}

bool ClaimRight(TriangleGrid& g, const Run& r) {
  // Per brick k the lower-right half of (a+1, y-k-1) and the upper-left of (a+1, y-k).
  Claim claim{g};
  const std::int64_t lo = std::max(r.y - r.end, g.J0()), hi = std::min(r.y - r.start, g.J1());
  for (std::int64_t j = lo; j <= hi; ++j) {
    if (j <= r.y - r.start - 1) claim.Take(r.a + 1, j, kLowerRight, r.first + 1);
    if (j >= r.y - r.end + 1) claim.Take(r.a + 1, j, kUpperLeft, r.first + 1);
  }
  return claim.shows;
}

bool ClaimTop(TriangleGrid& g, const Run& r) {
  // Row y-end.
  Claim claim{g};
  const std::int64_t j = r.y - r.end;
  claim.Take(r.a - 1, j, kLowerRight, r.first + 2);
  claim.Take(r.a, j, kUpperLeft, r.first + 2);
  claim.Take(r.a, j, kLowerRight, r.first + 2);
  claim.Take(r.a + 1, j, kUpperLeft, r.first + 2);
  return claim.shows;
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
// triangles rows `j0` .. `j1` hold, numbering their primitives, and onCellEnd for each such
// column and for the robot's cell wherever it stands: all in the reverse of the drawing order.
template <typename OnRun, typename OnCellEnd>
void ForEachRunBackwards(const World& w, const RoomState& state, std::int32_t fromY,
                         const Reach& reach, std::int64_t j0, std::int64_t j1,
                         std::vector<std::size_t>& starts, OnRun onRun, OnCellEnd onCellEnd) {
  const TBricks* bricks = state.Bricks.get();
  const TPoint robot = state.Zumlo.Pos;
  // Numbers grow in drawing order; walking backwards they are handed out downwards.
  std::int64_t next = std::int64_t{1} << 60;
  for (std::int32_t y = w.RoomY - 1; y >= fromY; --y) {
    const std::int64_t first = std::max<std::int64_t>(reach.FirstX(y), 0);
    const std::int64_t last = std::min<std::int64_t>(reach.LastX(y), w.RoomX - 1);
    const bool robotRow = robot.Y == y && robot.X >= 0 && robot.X < w.RoomX;
    if (robotRow && robot.X > last) onCellEnd(robot.X, y, std::size_t{0}, false);
    for (std::int64_t xx = last; xx >= first; --xx) {
      const std::int32_t x = static_cast<std::int32_t>(xx);
      TColumnView column;
      if (bricks && bricks->Inside({x, y})) column = bricks->Column({x, y});
      const std::size_t n = column.size();
      if (!reach.RowsMeet(y, static_cast<std::int64_t>(n))) {
        if (robotRow && robot.X == x) onCellEnd(x, y, n, false);
        continue;
      }
      onCellEnd(x, y, n, true);
      // The runs' starts bottom up, then the runs top down.
      const TColor* bottom = n ? column.data() : nullptr;
      starts.clear();
      for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || bottom[i] != bottom[i - 1]) starts.push_back(i);
      }
      std::size_t end = n;
      for (std::size_t r = starts.size(); r-- > 0;) {
        const std::int64_t s0 = static_cast<std::int64_t>(starts[r]);
        const std::int64_t e0 = static_cast<std::int64_t>(end);
        next -= 3 + 2 * (e0 - s0);
        // Runs of bricks start .. end-1 span the rows of triangles y - end .. y + 1 - start.
        if (y - e0 <= j1 && y + 1 - s0 >= j0) {
          onRun(Run{2 * std::int64_t{x} - y, y, s0, e0, next}, x, bottom[starts[r]]);
        }
        end = starts[r];
      }
    }
    if (robotRow && robot.X < first) onCellEnd(robot.X, y, std::size_t{0}, false);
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
  std::int64_t i0 = std::max<std::int64_t>(FloorDiv(std::int64_t{area.Left} - v.O.X, s) - 2, -world_.RoomY - 2);
  std::int64_t i1 = std::min<std::int64_t>(FloorDiv(std::int64_t{area.Right} - 1 - v.O.X, s) + 1,
                                           2 * std::int64_t{world_.RoomX} + 2);
  std::int64_t j0 = FloorDiv(std::int64_t{area.Top} - v.O.Y, s) - 2;
  std::int64_t j1 = std::min<std::int64_t>(FloorDiv(std::int64_t{area.Bottom} - 1 - v.O.Y, s) + 1,
                                           std::int64_t{world_.RoomY} + 2);
  constexpr std::int64_t kMaxTriangles = std::int64_t{1} << 24;
  if (i1 >= i0 && j1 >= j0 && (i1 - i0 + 1) * (j1 - j0 + 1) * 2 > kMaxTriangles) return false;
  TriangleGrid grid(owner_, i0, i1, j0, j1);
  const Reach reach{s, v.O.X, v.O.Y, area};

  // First pass, backwards: what shows of each face and line, kept in drawing order reversed.
  enum class Kind : std::uint8_t { Faces, FrontLine, RightLine, CellEnd, RobotOnly };
  struct Item {
    Kind kind;
    bool front, right, top;
    std::int32_t x, y;
    std::int64_t start, end;  // bricks of a run; the brick of a line; the height of a cell
    TColor color;
  };
  std::vector<Item> items;
  std::vector<std::size_t> runStarts;
  ForEachRunBackwards(
      world_, Drawn(), fromY, reach, j0, j1, runStarts,
      [&](const Run& run, std::int32_t x, TColor color) {
        const bool top = ClaimTop(grid, run), right = ClaimRight(grid, run),
                   front = ClaimFront(grid, run);
        // Every piece of a front line borders a triangle of the front face, every right line one
        // of the right face: a face that shows nothing has all its lines covered. The faces of
        // the run itself come before its lines, so claiming them first hides none.
        if (front || right) {
          const std::int64_t lo = std::max(run.start, run.y - grid.J1());
          const std::int64_t hi = std::min(run.end - 1, run.y + 1 - grid.J0());
          for (std::int64_t k = lo; k <= hi; ++k) {
            const std::int64_t line = run.first + 3 + 2 * (k - run.start);
            if (front && FrontLineShows(grid, run, k, line)) {
              items.push_back({Kind::FrontLine, false, false, false, x,
                               static_cast<std::int32_t>(run.y), k, k, 0});
            }
            if (right && RightLineShows(grid, run, k, line + 1)) {
              items.push_back({Kind::RightLine, false, false, false, x,
                               static_cast<std::int32_t>(run.y), k, k, 0});
            }
          }
        }
        if (front || right || top) {
          items.push_back({Kind::Faces, front, right, top, x, static_cast<std::int32_t>(run.y),
                           run.start, run.end, color});
        }
      },
      [&](std::int32_t x, std::int32_t y, std::size_t n, bool shows) {
        items.push_back({shows ? Kind::CellEnd : Kind::RobotOnly, false, false, false, x, y,
                         static_cast<std::int64_t>(n), 0, 0});
      });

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

  // Second pass, in drawing order: only what shows. All lines of a run are black over black,
  // so their order among themselves does not matter.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const Item& item = *it;
    const double x0 = item.x, x1 = item.x + 1.0, y0 = item.y, y1 = item.y + 1.0;
    switch (item.kind) {
      case Kind::Faces: {
        const double zs = static_cast<double>(item.start), ze = static_cast<double>(item.end);
        c.SetPenColor(kBlack);
        c.SetPenWidth(1);
        c.SetPenStyle(PenStyle::Solid);
        c.SetBrushColor(item.color);
        if (item.front) DrawRect(view_, {x0, y1, zs}, {x1, y1, zs}, {x1, y1, ze}, {x0, y1, ze}, c);
        if (item.right) DrawRect(view_, {x1, y1, zs}, {x1, y0, zs}, {x1, y0, ze}, {x1, y1, ze}, c);
        if (item.top) DrawRect(view_, {x0, y1, ze}, {x1, y1, ze}, {x1, y0, ze}, {x0, y0, ze}, c);
        break;
      }
      case Kind::FrontLine:
      case Kind::RightLine: {
        const double zk = static_cast<double>(item.start);
        c.SetPenColor(kBlack);
        c.SetPenWidth(1);
        c.SetPenStyle(PenStyle::Solid);
        if (item.kind == Kind::FrontLine) {
          DrawLine(view_, {x0, y1, zk}, {x1, y1, zk}, c);
        } else {
          DrawLine(view_, {x1, y1, zk}, {x1, y0, zk}, c);
        }
        break;
      }
      case Kind::CellEnd:
        DrawMark(item.x, item.y, static_cast<std::size_t>(item.start));
        DrawZumloOnCell(item.x, item.y);
        break;
      case Kind::RobotOnly: DrawZumloOnCell(item.x, item.y); break;
    }
  }
  return true;
}

}  // namespace zumlo
