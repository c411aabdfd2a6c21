#pragma once
// Checking a pupil's solution: the current state of the task shown against its required state.
// The comparison gives the differences as data; DifferenceText words one of them.

#include <cstdint>
#include <string>
#include <vector>

#include "app/colors.h"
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

// The check after a run: a task whose required state is its start state asks for nothing
// (NoGoal); otherwise it is solved when CompareWithRequest finds no difference.
enum class TaskCheck : std::uint8_t { NoGoal, Solved, Unsolved };
TaskCheck CheckTask(const World& world);

// One difference in the current language, e.g. in English
//   cell (2, 4): bricks #FFFF00 red, required #FFFF00 red #FFFF00
//   cell (2, 3): no mark, required a mark
//   Zumlo: at (0, 0), required at (2, 3)
//   Zumlo: facing right (+x), required facing to the back (-y)
// Bricks and directions are named as the room's description names them (ColorWords,
// FacingWords): a colour by its name in `colors` when it has one, otherwise as #RRGGBB.
std::string DifferenceText(const Difference& difference, const TColorStringList& colors);
// Every difference, one text each, in order.
std::vector<std::string> DifferenceTexts(const std::vector<Difference>& differences,
                                         const TColorStringList& colors);

}  // namespace zumlo
