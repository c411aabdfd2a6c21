#pragma once
// Checking a pupil's solution: the current state of the task shown against its required state.

#include <string>
#include <vector>

#include "app/colors.h"
#include "world/world.h"

namespace zumlo {

// The differences between the current state (bricks with their colours, marks, the robot's
// position and direction) and the required state of the live world, one line each, cells in the
// order x, then y; empty when the task is solved. Works also while the required state is being
// edited (the states then stand exchanged). A brick is named by its colour's name in
// `colors` when it has one, otherwise by its value as project files write it. Lines read like
//   cell (2, 4): bricks 65535 red, required 65535 red 65535
//   cell (2, 3): no mark, required a mark
//   robot: at (0, 0), required at (2, 3)
//   robot: facing 0 (+x), required facing 1 (-y)
std::vector<std::string> CompareWithRequest(const World& world, const TColorStringList& colors);

}  // namespace zumlo
