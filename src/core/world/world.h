#pragma once
// The robot's world: the room of brick columns and marks, the robot, and the three states of a
// task (current, required, start). The grids are shared handles: a task and the live world refer
// to the same grid objects while the task is shown.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/colors.h"

namespace zumlo {

inline constexpr std::int32_t DefRoomX = 20;
inline constexpr std::int32_t DefRoomY = 10;
inline constexpr std::int32_t DefRoomH = 10;

// Brick colours by x, then y; each column is bottom brick first and its length is its height.
using TColumn = std::vector<TColor>;
using TBricks = std::vector<std::vector<TColumn>>;
// Mark flags by x, then y.
using TMarks = std::vector<std::vector<bool>>;
using BricksHandle = std::shared_ptr<TBricks>;
using MarksHandle = std::shared_ptr<TMarks>;

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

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
