#pragma once
// Checking a pupil's solution: the current state of the task shown against its required state.
// The comparison (world/difference.h) gives the differences as data; DifferenceText words one of
// them.

#include <cstdint>
#include <string>
#include <vector>

#include "app/colors.h"
#include "world/difference.h"
#include "world/world.h"

namespace zumlo {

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
