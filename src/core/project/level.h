#pragma once
// One task of a project: its name, its room and view, its description and the three states of
// its room (current, required, start). The six grids are handles shared with the live world
// while the task is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "project/task_rules.h"
#include "world/world.h"

namespace zumlo {

struct TLevel {
  std::string Name;
  std::int32_t RoomX = DefRoomX;
  std::int32_t RoomY = DefRoomY;
  std::int32_t RoomH = DefRoomH;
  // Screen origin of the room for this task.
  TPoint O;
  std::int32_t Zoom = 3;
  // The task's text, one string per line.
  std::vector<std::string> Description;
  // The room as last stored, the required end state and the start state.
  RoomState Current, Request, Orig;
  // More rooms, the reference solution and the limits of the task.
  TaskRules Rules;
  // The pupil's program: every line typed in pupil mode since the task was chosen or reset, in
  // order, as typed.
  std::vector<std::string> Program;
};

}  // namespace zumlo
