#pragma once
// The lines of a task's rooms, solution, limits and the pupil's program in a project file.
//
// They stand inside the task block, after its sections and before "*level", and each is a key
// line: a key beginning with "task" that no other reader knows, "=", and a value beginning with
// ">", so that the value can never be a section word ("bricks", "*level", ...). A reader that
// knows only the older lines passes over every one of them, whatever program text follows the
// ">", and reads the task as it reads it without them. A task that uses none of this gets none
// of these lines, so such a project is written exactly as before.
//
//   taskmaxsteps=>500            the most statements of one run
//   taskforbid=>presun           a forbidden statement word (one line each)
//   taskowncommand=>1            a command of one's own must be defined and used
//   tasksolution=>LINE           a line of the reference solution (one line each, in order)
//   taskroom=>X Y H              a room after the task's own begins: its size
//   taskhidden=>1                the room is hidden from the pupil
//   taskzumlo=>X Y O UP          the room's start robot: cell, direction, climb limit
//   taskreqzumlo=>X Y O          the room's required robot
//   taskbricks=>X Y C0 C1 ...    a column of the room's start state, bottom brick first
//   taskmarks=>X Y               a mark of the room's start state
//   taskreqbricks=>X Y C0 ...    a column of its required state
//   taskreqmarks=>X Y            a mark of its required state
//   taskstart=>                  the task's own start state follows (written with a program,
//                                when the room may no longer be its start): taskzumlo,
//                                taskbricks and taskmarks lines
//   taskprogram=>LINE            a line of the pupil's program (one line each, in order)

#include <cstdint>
#include <string>
#include <string_view>

#include "project/level.h"

namespace zumlo {

// The lines above for `level` (nothing when it has no rules and no program), CR LF ended.
void WriteTaskLines(std::string& out, const TLevel& level);

// What one line read inside a task came to.
struct TaskLineRead {
  bool Known = false;   // a line of the table above
  bool Failed = false;  // a number is not an integer, a cell lies outside the room, ...
  std::int64_t TextLines = 0;
  std::int64_t Bricks = 0;
  std::int64_t Cells = 0;  // a room begun
  bool TooManyRooms = false;
};

// Reads the lines above into the task being read. Room 0's start goes into the live world's
// start state (the task's current and required states are those of its sections).
class TaskLineReader {
 public:
  // A new task begins.
  void BeginTask() { target_ = Target::None; }
  // `key` and `value` are the line split at its first "=".
  TaskLineRead Read(std::string_view key, std::string_view value, TLevel& level, World& live);

 private:
  enum class Target : std::uint8_t { None, Own, Room };
  Target target_ = Target::None;
};

}  // namespace zumlo
