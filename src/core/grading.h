#pragma once
// Grading pupils' work against the teacher's project. A pupil's saved project is matched task by
// task (by name) with the teacher's: the program recorded with a task runs on every room of the
// teacher's task, from its start, with the teacher's limits, user commands (the pupil's own
// added) and colours; a task without a recorded program has only its room compared with the
// required state ("state only"). A file of typed lines runs the same way on every room of each
// task, with the teacher's commands. Every run is bounded in statements and time, and by the
// stack.
//
// Grading one pupil uses sessions of its own and only reads the text table, so pupils may be
// graded on several threads at once while nothing changes the language.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumlo {

struct Session;

// Statements one pupil's program may run on one task, over all its lines; also the bound that
// zumlo-cli run --check puts on a run unless told otherwise.
inline constexpr std::uint64_t kGradeMaxSteps = 10'000'000;
// The random generator starts from this seed for every run, so that grading again gives the
// same results.
inline constexpr std::uint32_t kGradeSeed = 0;

struct GradeBounds {
  // Statements over all the lines of one program on one task.
  std::uint64_t MaxSteps = kGradeMaxSteps;
  // Time for all the lines of one program on one task.
  std::chrono::milliseconds Timeout{10'000};
};

enum class GradeResult : std::uint8_t {
  Solved,      // the room agrees with the required state
  Unsolved,    // it does not
  Error,       // a statement failed (the message is the run's)
  Stopped,     // the step, time or stack bound ended the run
  Missing,     // the pupil's project has no task of that name
  Unreadable,  // the pupil's file cannot be read
  Limit,       // the program broke a limit of the task (TaskGrade::Limit says which)
};
// "solved", "unsolved", "error", "stopped", "missing", "unreadable", "limit": the same in both
// languages.
std::string_view GradeResultName(GradeResult result);

struct TaskGrade {
  std::string Task;  // the teacher's name of the task
  GradeResult Result = GradeResult::Unsolved;
  // Solved and unsolved: how many differences CompareWithRequest finds.
  std::optional<std::size_t> Differences;
  // Typed lines that ran: the statements carried out.
  std::optional<std::uint64_t> Statements;
  // In the current language: the run's error, the bound reached, why the file cannot be read,
  // the missing name, or the first differences.
  std::string Message;
  // The room (from 1) the program came out wrong in, failed or was stopped in, of how many rooms
  // the task has; 0 for a task of one room, and when no room was run.
  int Room = 0;
  int Rooms = 1;
  // The limit broken, the same in both languages: "forbidden WORD", "max-steps N",
  // "own-command"; empty when none was.
  std::string Limit;
  // A pupil's saved project without a recorded program: only its room was compared.
  bool StateOnly = false;
  friend bool operator==(const TaskGrade&, const TaskGrade&) = default;
};

// The teacher's project as every grader reads it.
struct GradingTasks {
  // The project as Project::ProjectText writes it (its colours included).
  std::string ProjectText;
  // Indexes into its tasks, in the order they are graded, and their names.
  std::vector<std::int32_t> Tasks;
  std::vector<std::string> Names;
};

// The tasks to grade of the project open in `session`: those of `tasks` (indexes from 0, each
// inside the task list), all of them when it is empty.
GradingTasks GradingTasksOf(const Session& session, const std::vector<std::int32_t>& tasks);

// True for a pupil's saved project: a name ending in .zpf in any letter case; any other file is
// read as typed lines.
bool IsProjectFileName(const std::filesystem::path& path);

// One grade for every task of `tasks`, in their order, for the pupil's file `pupil`. The file is
// read as ReadWholeFile reads what others hand in (a regular file only, never waited for, a link
// only into its own folder), a saved project within `bounds.Timeout`; each task of typed lines
// runs in a fresh session. Memory running out (std::bad_alloc, also from a bound the caller puts
// on the thread's allocations) stops the task being graded and those after it.
std::vector<TaskGrade> GradePupil(const GradingTasks& tasks, const std::filesystem::path& pupil,
                                  const GradeBounds& bounds);

}  // namespace zumlo
