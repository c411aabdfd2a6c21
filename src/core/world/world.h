#pragma once
// The robot's world: the room of brick columns and marks, the robot, and the three states of a
// task (current, required, start). The grids are shared handles: a task and the live world refer
// to the same grid objects while the task is shown.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "app/colors.h"

namespace zumlo {

inline constexpr std::int32_t DefRoomX = 20;
inline constexpr std::int32_t DefRoomY = 10;
inline constexpr std::int32_t DefRoomH = 10;

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A column's bricks as a value, bottom brick first; its length is its height.
using TColumn = std::vector<TColor>;
// A column's bricks as they lie in a grid, bottom brick first: valid until the grid changes.
using TColumnView = std::span<const TColor>;

// The brick columns of a room, x by y cells, in one flat array: for each cell its height and
// where its colours begin in a pool the grid's columns share. A column grows in place up to the
// next power of two of its height and moves to the end of the pool beyond; the pool is packed
// again when more of it lies unused than columns hold. An empty cell takes no pool.
class TBricks {
 public:
  TBricks() = default;
  TBricks(std::int32_t sizeX, std::int32_t sizeY);

  std::int32_t SizeX() const { return sizeX_; }
  std::int32_t SizeY() const { return sizeY_; }
  bool Inside(TPoint p) const { return p.X >= 0 && p.Y >= 0 && p.X < sizeX_ && p.Y < sizeY_; }

  // The cell must lie inside.
  std::int32_t Height(TPoint p) const { return cells_[Index(p)].Height; }
  TColumnView Column(TPoint p) const {
    const Cell& c = cells_[Index(p)];
    return {pool_.data() + c.Start(), c.Height};
  }
  void Push(TPoint p, TColor color);
  // The column must not be empty.
  TColor Pop(TPoint p);
  void SetColumn(TPoint p, TColumnView bricks);
  // The column becomes `count` bricks of `color`.
  void Fill(TPoint p, std::int32_t count, TColor color);
  // Empties every column.
  void Clear();
  // No cell holds a brick.
  bool Empty() const;
  // Bytes the grid holds (its cells and its pool).
  std::size_t Bytes() const;
  // The same sizes and the same bricks in every column.
  friend bool operator==(const TBricks& a, const TBricks& b);

  // grid[x][y]: one column through a small handle that reads as a TColumn and changes the grid
  // (as std::vector<bool> hands out its bits), for code that speaks of single cells.
  class ColumnRef {
   public:
    ColumnRef(TBricks& grid, TPoint at) : grid_(grid), at_(at) {}
    ColumnRef(const ColumnRef&) = default;
    ColumnRef& operator=(const ColumnRef& other) { return *this = other.View(); }
    ColumnRef& operator=(TColumnView bricks) {
      grid_.SetColumn(at_, bricks);
      return *this;
    }
    ColumnRef& operator=(std::initializer_list<TColor> bricks) {
      grid_.SetColumn(at_, TColumnView(bricks.begin(), bricks.size()));
      return *this;
    }
    operator TColumn() const { return TColumn(View().begin(), View().end()); }
    TColumnView View() const { return grid_.Column(at_); }
    std::size_t size() const { return View().size(); }
    bool empty() const { return View().empty(); }
    TColor operator[](std::size_t z) const { return View()[z]; }
    TColor front() const { return View().front(); }
    TColor back() const { return View().back(); }
    void push_back(TColor c) { grid_.Push(at_, c); }
    void pop_back() { grid_.Pop(at_); }
    void clear() { grid_.SetColumn(at_, {}); }
    friend bool operator==(const ColumnRef& a, const TColumn& b) {
      const TColumnView v = a.View();
      return std::equal(v.begin(), v.end(), b.begin(), b.end());
    }

   private:
    TBricks& grid_;
    TPoint at_;
  };
  class Row {
   public:
    Row(TBricks& grid, std::int32_t x) : grid_(grid), x_(x) {}
    ColumnRef operator[](std::size_t y) const {
      return {grid_, {x_, static_cast<std::int32_t>(y)}};
    }
    std::size_t size() const { return static_cast<std::size_t>(grid_.SizeY()); }

   private:
    TBricks& grid_;
    std::int32_t x_;
  };
  class ConstRow {
   public:
    ConstRow(const TBricks& grid, std::int32_t x) : grid_(grid), x_(x) {}
    TColumn operator[](std::size_t y) const {
      const TColumnView c = grid_.Column({x_, static_cast<std::int32_t>(y)});
      return TColumn(c.begin(), c.end());
    }
    std::size_t size() const { return static_cast<std::size_t>(grid_.SizeY()); }

   private:
    const TBricks& grid_;
    std::int32_t x_;
  };
  Row operator[](std::size_t x) { return {*this, static_cast<std::int32_t>(x)}; }
  ConstRow operator[](std::size_t x) const { return {*this, static_cast<std::int32_t>(x)}; }
  std::size_t size() const { return static_cast<std::size_t>(sizeX_); }

 private:
  // Six bytes: the height and the 32-bit start of the column in the pool.
  struct Cell {
    std::uint16_t Height = 0;
    std::uint16_t StartLow = 0;
    std::uint16_t StartHigh = 0;
    std::uint32_t Start() const { return StartLow | (static_cast<std::uint32_t>(StartHigh) << 16); }
    void SetStart(std::uint32_t s) {
      StartLow = static_cast<std::uint16_t>(s);
      StartHigh = static_cast<std::uint16_t>(s >> 16);
    }
  };
  std::size_t Index(TPoint p) const {
    return static_cast<std::size_t>(p.X) * static_cast<std::size_t>(sizeY_) +
           static_cast<std::size_t>(p.Y);
  }
  // Pool space for a column of `height` bricks.
  static std::uint32_t Capacity(std::uint32_t height);
  // Gives cell `c` room for `height` bricks at the end of the pool, its bricks moved there.
  void Move(Cell& c, std::uint32_t height);
  void PackIfWasteful();

  std::int32_t sizeX_ = 0;
  std::int32_t sizeY_ = 0;
  std::vector<Cell> cells_;
  std::vector<TColor> pool_;
  // Pool space the columns hold now (the rest is unused until the pool is packed).
  std::size_t held_ = 0;
};

// The marks of a room, x by y cells, one byte each.
class TMarks {
 public:
  TMarks() = default;
  TMarks(std::int32_t sizeX, std::int32_t sizeY)
      : sizeX_(sizeX),
        sizeY_(sizeY),
        marks_(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY), 0) {}

  std::int32_t SizeX() const { return sizeX_; }
  std::int32_t SizeY() const { return sizeY_; }
  bool Inside(TPoint p) const { return p.X >= 0 && p.Y >= 0 && p.X < sizeX_ && p.Y < sizeY_; }
  // The cell must lie inside.
  bool At(TPoint p) const { return marks_[Index(p)] != 0; }
  void Set(TPoint p, bool on) { marks_[Index(p)] = on ? 1 : 0; }
  void Clear() { std::fill(marks_.begin(), marks_.end(), std::uint8_t{0}); }
  bool Empty() const;
  std::size_t Bytes() const { return marks_.capacity(); }
  friend bool operator==(const TMarks&, const TMarks&) = default;

  // marks[x][y]: one mark through a small handle, as std::vector<bool> hands out its bits.
  class MarkRef {
   public:
    MarkRef(TMarks& grid, TPoint at) : grid_(grid), at_(at) {}
    MarkRef(const MarkRef&) = default;
    MarkRef& operator=(const MarkRef& other) { return *this = static_cast<bool>(other); }
    MarkRef& operator=(bool on) {
      grid_.Set(at_, on);
      return *this;
    }
    operator bool() const { return grid_.At(at_); }

   private:
    TMarks& grid_;
    TPoint at_;
  };
  class Row {
   public:
    Row(TMarks& grid, std::int32_t x) : grid_(grid), x_(x) {}
    MarkRef operator[](std::size_t y) const { return {grid_, {x_, static_cast<std::int32_t>(y)}}; }
    std::size_t size() const { return static_cast<std::size_t>(grid_.SizeY()); }

   private:
    TMarks& grid_;
    std::int32_t x_;
  };
  class ConstRow {
   public:
    ConstRow(const TMarks& grid, std::int32_t x) : grid_(grid), x_(x) {}
    bool operator[](std::size_t y) const { return grid_.At({x_, static_cast<std::int32_t>(y)}); }
    std::size_t size() const { return static_cast<std::size_t>(grid_.SizeY()); }

   private:
    const TMarks& grid_;
    std::int32_t x_;
  };
  Row operator[](std::size_t x) { return {*this, static_cast<std::int32_t>(x)}; }
  ConstRow operator[](std::size_t x) const { return {*this, static_cast<std::int32_t>(x)}; }
  std::size_t size() const { return static_cast<std::size_t>(sizeX_); }

 private:
  std::size_t Index(TPoint p) const {
    return static_cast<std::size_t>(p.X) * static_cast<std::size_t>(sizeY_) +
           static_cast<std::size_t>(p.Y);
  }
  std::int32_t sizeX_ = 0;
  std::int32_t sizeY_ = 0;
  std::vector<std::uint8_t> marks_;
};

using BricksHandle = std::shared_ptr<TBricks>;
using MarksHandle = std::shared_ptr<TMarks>;

struct T3DPoint {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

// One filled polygon of the robot's figure.
struct TColRect {
  std::vector<T3DPoint> Points;
  TColor FgColor = 0;
  TColor BkColor = 0;
};

// The figure for each orientation, shared by every copy of a robot record.
using TGraphic = std::array<std::vector<TColRect>, 4>;
using GraphicHandle = std::shared_ptr<const TGraphic>;

struct TZumloLimit {
  // Largest number of bricks the column in front may be higher than the robot's own.
  std::int32_t Up = 1;
};

struct TZumlo {
  TPoint Pos;
  TZumloLimit Limits;
  // 0 faces +x, 1 faces -y, 2 faces -x, 3 faces +y; a left turn adds 1 modulo 4.
  std::uint8_t Orientation = 0;
  GraphicHandle Graphic;
};

// One state of a room: its bricks, its marks and the robot. The grids are shared handles, so
// copying or swapping a state copies no cell.
struct RoomState {
  BricksHandle Bricks;
  MarksHandle Marks;
  TZumlo Zumlo;
};

// The live world: room sizes and the three states of the task shown. `Current` is the room the
// robot acts in and the scene draws, `Request` the required end state, `Orig` the start state the
// reset button copies back.
struct World {
  std::int32_t RoomX = DefRoomX;
  std::int32_t RoomY = DefRoomY;
  std::int32_t RoomH = DefRoomH;
  RoomState Current, Request, Orig;
  // Teacher mode: `Current` holds the required state and `Request` the current one.
  bool EditingRequest = false;

  // The room as the pupil made it and the required state, whichever way they stand now.
  const RoomState& Made() const { return EditingRequest ? Request : Current; }
  const RoomState& Required() const { return EditingRequest ? Current : Request; }
};

BricksHandle NewBricks(std::int32_t x, std::int32_t y);
MarksHandle NewMarks(std::int32_t x, std::int32_t y);

// The live state and the required state change places (grid handles and robots; no cell copied).
void ExchangeStates(World& world);

// Gives the live world six new empty grids of its current size; whoever still refers to the
// former grids keeps them as they were.
void NewGrids(World& world);

// A fresh default room: 20 x 10 x 10, six new empty grids, Zumlo at (0, 0) facing +x; the climb
// limit becomes 1 when `resetLimit`, otherwise it stays. Required and start robot copy Zumlo.
void FreshWorld(World& world, bool resetLimit);

// New sizes: each grid is reallocated keeping the overlap (columns are never shortened) and every
// robot record outside the new room goes to (0, 0). The caller redraws and marks the change.
void ResizeRoom(World& world, std::int32_t roomX, std::int32_t roomY, std::int32_t roomH);

// True when the cell in front of `zumlo` lies outside a room of `roomX` by `roomY` cells.
inline bool FacesWall(const TZumlo& z, std::int32_t roomX, std::int32_t roomY) {
  switch (z.Orientation) {
    case 0: return z.Pos.X >= roomX - 1;
    case 1: return z.Pos.Y <= 0;
    case 2: return z.Pos.X <= 0;
    default: return z.Pos.Y >= roomY - 1;
  }
}
// The cell in front of `zumlo`; only meaningful when it does not face a wall.
inline TPoint FrontCell(const TZumlo& z) {
  switch (z.Orientation) {
    case 0: return {z.Pos.X + 1, z.Pos.Y};
    case 1: return {z.Pos.X, z.Pos.Y - 1};
    case 2: return {z.Pos.X - 1, z.Pos.Y};
    default: return {z.Pos.X, z.Pos.Y + 1};
  }
}

}  // namespace zumlo
