#pragma once
// The differences between two states of a room, as data: what a solution check reports, the
// show-task window outlines and grading counts.

#include <cstdint>
#include <vector>

#include "world/world.h"

namespace zumlo {

struct Difference {
  enum class Kind : std::uint8_t {
    Bricks,     // the stack of `Cell` differs: `Bricks` against `RequiredBricks`
    Mark,       // the mark of `Cell` differs: `Mark` against its opposite
    Place,      // the robot stands on `Cell` and should stand on `RequiredCell`
    Direction,  // the robot faces `Facing` and should face `RequiredFacing`
  };
  Kind What = Kind::Bricks;
  TPoint Cell;
  TPoint RequiredCell;
  TColumn Bricks, RequiredBricks;
  bool Mark = false;
  std::uint8_t Facing = 0, RequiredFacing = 0;
  friend bool operator==(const Difference&, const Difference&) = default;
};

// The differences between the current state (bricks with their colours, marks, the robot's
// position and direction) and the required state of the live world: the cells in the order x,
// then y (a cell's bricks before its mark), then the robot's place and direction; empty when
// the task is solved. Works also while the required state is being edited (the states then
// stand exchanged). The climb limit is no part of a task.
std::vector<Difference> CompareWithRequest(const World& world);
// The same for any two states: `made` against `wanted`, over the cells of both grids (a cell that
// lies outside one of them has no bricks and no mark there).
std::vector<Difference> CompareStates(const RoomState& made, const RoomState& wanted);

}  // namespace zumlo
