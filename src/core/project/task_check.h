#pragma once
// Checking a program against a whole task: the limits of the task (forbidden statement words,
// also inside the user commands and conditions a line names; a command of one's own), and the
// program run on every room of the task, each from its start, to be compared with the room's
// required state. The window's solved check, zumlo-cli grade and run --check, and making the
// required rooms from the teacher's solution all run rooms this way.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/colors.h"
#include "lang/cmd_list.h"
#include "project/level.h"
#include "project/solution_check.h"

namespace zumlo {

struct Session;

// One room of a task as a program runs on it. Room 0 is the task's own, its start its start
// state; the others are its Rules.Rooms.
struct RoomToRun {
  std::int32_t RoomX = DefRoomX, RoomY = DefRoomY, RoomH = DefRoomH;
  RoomState Start, Required;
  bool Hidden = false;
};
int RoomCountOf(const TLevel& level);
RoomToRun RoomOf(const TLevel& level, int room);

// The first word of `line` that the task forbids, as the line or a definition wrote it: the
// line's words, and the words of every user command or condition they name, and of those these
// name. Empty when none is.
std::string ForbiddenWordIn(const TaskLimits& limits, const CmdList& cmds, std::string_view line);
// True when a word of `lines` names a user command (not a condition) with a statement in it.
bool UsesOwnCommand(const CmdList& cmds, const std::vector<std::string>& lines);
// The messages of the limits: LTaskForbidden with the word, LTaskMaxSteps with the number.
std::string ForbiddenMessage(std::string_view word);
std::string MaxStepsMessage(const TaskLimits& limits);

// The fields of the solution and limits dialog read as a task keeps them: the solution's lines
// with blanks tidied and empty ones left out, the most statements, the forbidden statement words
// (blank separated, lower-cased, each once) and the own-command flag. False with `refusal`
// (LTaskNotStatementWord) when a forbidden word is no statement word.
bool ReadTaskRules(const std::vector<std::string>& solutionLines, std::uint64_t maxSteps,
                   std::string forbidden, bool ownCommand, std::vector<std::string>& solution,
                   TaskLimits& limits, std::string& refusal);

// A copy of every user command and condition of `from` into `to`, which is emptied first.
void CopyCmds(const CmdList& from, CmdList& to);

struct RoomRunBounds {
  // Statements over all the lines in one room, and the time for them.
  std::uint64_t MaxSteps = 10'000'000;
  std::chrono::milliseconds Timeout{10'000};
  // True: a line whose program fails ends the program there (a file of typed lines); false:
  // the next line runs, as after a failure in the window (a recorded program).
  bool StopAtError = false;
  std::uint32_t Seed = 0;
};

// How a program came out in one room.
struct RoomRun {
  enum class End : std::uint8_t {
    Finished,  // every line ran (some may have failed, see Failures)
    Error,     // a line failed and StopAtError ended the program
    Limit,     // a line broke a limit of the task; Message names it
    Bound,     // the step, time or stack bound ended it; Message says which
  };
  End Ended = End::Finished;
  std::string Message;
  // The limit broken, the same in both languages: "forbidden WORD" or "max-steps N".
  std::string Limit;
  // The room as the program left it (grids of its own), and how it differs from the required.
  RoomState Made;
  std::vector<Difference> Differences;
  std::uint64_t Statements = 0;
  int Failures = 0;

  bool Solved() const { return Ended == End::Finished && Differences.empty(); }
};

// Runs `lines` as typed one after another (blank ones skipped) in `room`, from its start, with
// the task's limits, fast and without drawing, within `bounds`.
RoomRun RunInRoom(const RoomToRun& room, const TaskLimits& limits, const CmdList& cmds,
                  const TColorStringList& colors, const std::vector<std::string>& lines,
                  const RoomRunBounds& bounds);

// The pupil's recorded program against every room of the task shown in `live` (pupil mode,
// after a finished run that left the room as required).
struct ProgramCheck {
  bool Solved = false;
  // The message to tell when not solved (LTaskWrongInRoom, LTaskRoomFailed, ...).
  std::string Message;
  // The room that came out wrong (from 0), -1 for none; what the program made of it, when the
  // pupil may see it (not hidden, not the task's own).
  int Room = -1;
  int Rooms = 1;
  bool CanShow = false;
  RoomToRun Shown;
  RoomRun Run;
};
// A task without more rooms and limits is solved when its room is (nothing more is run); a room
// whose required state is its start asks for nothing and is not run. The
// window waits for the check, so each room's run is bounded more tightly than grading's: a
// program that runs on there is told so (LTaskRoomFailed with the bound's message).
inline constexpr std::uint64_t kCheckMaxSteps = 2'000'000;
inline constexpr std::chrono::milliseconds kCheckTimeout{3'000};
ProgramCheck CheckProgram(const Session& live);
// The room a check found wrong (one the pupil may see), as show-task draws it: `world` takes its
// size, what the program made of it, its required state and its start; and show-task's title.
void PutFailedRoom(const ProgramCheck& check, World& world);
std::string FailedRoomTitle(const ProgramCheck& check);

// The teacher's solution run from the start of every room of the current task of `session`
// makes each room's required state; the room shown is stored first and shown again. False, with
// `message` saying where and why, when the solution did not end well in a room (the rooms before
// keep their new required states); true with LTaskRoomsMade otherwise.
bool MakeRequiredRooms(Session& session, std::string& message);

}  // namespace zumlo
