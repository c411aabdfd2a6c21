#pragma once
// What a task asks of a pupil's program beyond its own room: more start rooms, each with its
// required state; the teacher's reference solution that can make those required states; and the
// limits a run must keep (the most statements, statement words it may not use, a command of
// its own).

#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"

namespace zumlo {

// One more start room of a task, with its own size.
struct TaskRoom {
  std::int32_t RoomX = DefRoomX;
  std::int32_t RoomY = DefRoomY;
  std::int32_t RoomH = DefRoomH;
  // The start state (what the teacher builds) and the required end state.
  RoomState Start, Required;
  // The pupil is never shown this room, nor what a program made of it.
  bool Hidden = false;
};

struct TaskLimits {
  // The most statements one run (one typed line) may carry out; 0: no limit.
  std::uint64_t MaxSteps = 0;
  // Statement words a program may not use, lower-cased; each forbids the statement in both
  // languages' spellings (presun forbids move too).
  std::vector<std::string> Forbidden;
  // The program must define a command of its own and use it.
  bool OwnCommand = false;

  bool Any() const { return MaxSteps != 0 || !Forbidden.empty() || OwnCommand; }
  friend bool operator==(const TaskLimits&, const TaskLimits&) = default;
};

struct TaskRules {
  // The rooms after the task's own (room 2, 3, ...).
  std::vector<TaskRoom> Rooms;
  // The teacher's reference solution: lines as typed, run from each room's start to make its
  // required state.
  std::vector<std::string> Solution;
  TaskLimits Limits;

  bool Any() const { return !Rooms.empty() || !Solution.empty() || Limits.Any(); }
};

// A copy of `state` with grids of its own.
RoomState DeepCopy(const RoomState& state);

}  // namespace zumlo
