#include "grading.h"

#include <new>
#include <string>

#include "app/text_lines.h"
#include "app/texts.h"
#include "app/words.h"
#include "project/path_text.h"
#include "project/read_limits.h"
#include "project/solution_check.h"
#include "project/task_check.h"
#include "session.h"

namespace zumlo {

namespace {

using Clock = std::chrono::steady_clock;

// The differences the message of an unsolved task names; the count tells of the rest.
constexpr std::size_t kDifferencesNamed = 5;
// The characters of a run's message a grade keeps: every message of the language with the
// 80 characters of a pupil's word it may repeat, so that no message the run makes (even one that
// repeats a word whole) grows with what the pupil wrote.
constexpr std::size_t kRunMessageCharacters = 200;

std::vector<TaskGrade> GradesOf(const GradingTasks& tasks) {
  std::vector<TaskGrade> grades;
  for (const std::string& name : tasks.Names) {
    TaskGrade grade;
    grade.Task = name;
    grades.push_back(std::move(grade));
  }
  return grades;
}

// From the task `from` on, every grade gets `result` and `message`.
void SetAll(std::vector<TaskGrade>& grades, GradeResult result, const std::string& message,
            std::size_t from = 0) {
  for (std::size_t i = from; i < grades.size(); ++i) {
    grades[i].Result = result;
    grades[i].Message = message;
  }
}

// Why the pupil's file gives no grade: unreadable with the reason, or stopped when reading it
// took longer than the time bound.
void NotRead(std::vector<TaskGrade>& grades, FileReason reason, int line = 0) {
  if (reason == FileReason::TookTooLong) {
    SetAll(grades, GradeResult::Stopped, LReasonTookTooLong);
    return;
  }
  std::string message = LMsgReadingError;
  if (const std::string& why = FileReasonText(reason); !why.empty()) message += " " + why;
  if (line > 0) message += " " + FillIn(LGradeAtLine, {std::to_string(line)});
  SetAll(grades, GradeResult::Unreadable, message);
}

// Solved or unsolved, with the count and the first differences in words.
void Compared(TaskGrade& grade, const std::vector<Difference>& differences,
              const TColorStringList& colors, std::string message = {}) {
  grade.Result =
      differences.empty() && message.empty() ? GradeResult::Solved : GradeResult::Unsolved;
  grade.Differences = differences.size();
  for (std::size_t i = 0; i < differences.size() && i < kDifferencesNamed; ++i) {
    if (!message.empty()) message += "; ";
    message += DifferenceText(differences[i], colors);
  }
  if (differences.size() > kDifferencesNamed)
    message += "; " + FillIn(LGradeMoreDifferences,
                             {std::to_string(differences.size() - kDifferencesNamed)});
  grade.Message = std::move(message);
}

// The position of task `index` among the tasks of the same name before it, from 0.
int Occurrence(const Project& project, std::int32_t index) {
  int n = 0;
  for (std::int32_t i = 0; i < index; ++i)
    if (project.Levels[i].Name == project.Levels[index].Name) ++n;
  return n;
}

// The index of the `occurrence`-th listed task named `name`, or -1.
int FindTask(const Project& project, const std::string& name, int occurrence) {
  for (int i = 0; i < project.LevelListCount(); ++i)
    if (project.LevelListItem(i) == name && occurrence-- == 0) return i;
  return -1;
}

// How many listed tasks are named `name`.
int CountTasks(const Project& project, const std::string& name) {
  int n = 0;
  for (int i = 0; i < project.LevelListCount(); ++i)
    if (project.LevelListItem(i) == name) ++n;
  return n;
}

// Where the pupil's project has another number of tasks named as the teacher's task than the
// teacher's project (a task copied, one left out), the grade says how they were matched.
void TellSameNames(TaskGrade& grade, const Project& pupil, const Project& teacher,
                   const std::string& name) {
  const int made = CountTasks(pupil, name);
  const int wanted = CountTasks(teacher, name);
  if (made == wanted || made == 0) return;
  const std::string note =
      FillIn(LGradeSameNames, {name, std::to_string(made), std::to_string(wanted)});
  grade.Message = grade.Message.empty() || grade.Result == GradeResult::Missing
                      ? note
                      : grade.Message + "; " + note;
}

// `lines` run on every room of `task`, each from its start, with the task's limits: the first
// room that comes out wrong, fails or breaks a limit gives the grade.
void GradeRooms(TaskGrade& grade, const TLevel& task, const CmdList& cmds,
                const TColorStringList& colors, const std::vector<std::string>& lines,
                const GradeBounds& bounds, bool stopAtError) {
  grade.Rooms = RoomCountOf(task);
  const TaskLimits& limits = task.Rules.Limits;
  if (limits.OwnCommand && !UsesOwnCommand(cmds, lines)) {
    grade.Result = GradeResult::Limit;
    grade.Limit = "own-command";
    grade.Message = LTaskOwnCommand;
    return;
  }
  RoomRunBounds roomBounds;
  roomBounds.MaxSteps = bounds.MaxSteps;
  roomBounds.Timeout = bounds.Timeout;
  roomBounds.StopAtError = stopAtError;
  roomBounds.Seed = kGradeSeed;
  for (int r = 0; r < grade.Rooms; ++r) {
    const RoomToRun room = RoomOf(task, r);
    // Of several rooms, one whose required state is its start asks for nothing, as in the
    // window (a task of one room is compared, as it always was).
    if (grade.Rooms > 1 && CompareStates(room.Start, room.Required).empty()) continue;
    const RoomRun run = RunInRoom(room, limits, cmds, colors, lines, roomBounds);
    if (!grade.Statements) grade.Statements = run.Statements;
    if (run.Solved()) continue;
    // A task of one room is its room.
    if (grade.Rooms > 1) grade.Room = r + 1;
    switch (run.Ended) {
      case RoomRun::End::Limit:
        grade.Result = GradeResult::Limit;
        grade.Limit = run.Limit;
        grade.Message = Clipped(run.Message, kRunMessageCharacters);
        return;
      case RoomRun::End::Error:
        grade.Result = GradeResult::Error;
        grade.Message = Clipped(run.Message, kRunMessageCharacters);
        return;
      case RoomRun::End::Bound:
        grade.Result = GradeResult::Stopped;
        grade.Message = Clipped(run.Message, kRunMessageCharacters);
        return;
      case RoomRun::End::Finished: break;
    }
    Compared(grade, run.Differences, colors);
    return;
  }
  Compared(grade, {}, colors);
}

// The teacher's commands, and the pupil's of names the teacher's table lacks.
void PupilCmds(const CmdList& teacher, const CmdList& pupil, CmdList& out) {
  CopyCmds(teacher, out);
  for (int i = 0; i < pupil.Count(); ++i)
    if (teacher.IndexOf(pupil.Name(i)) < 0) out.Add(pupil.Name(i), pupil.Cmd(i));
}

// Grades a pupil's saved project; `graded` counts the tasks graded so far.
void GradeProject(const GradingTasks& tasks, const std::filesystem::path& file,
                  const GradeBounds& bounds, std::vector<TaskGrade>& grades, std::size_t& graded) {
  const ReadDeadline deadline = Clock::now() + bounds.Timeout;
  Session pupil;
  {
    std::string bytes;
    const FileReason reason =
        ReadWholeFile(file, read_limits::kMaxFileBytes, bytes, LinkRule::InsideFolder);
    if (reason != FileReason::None) return NotRead(grades, reason);
    const FileOutcome read = pupil.project.OtvorText(bytes, PathText(file), deadline);
    if (read.Status != FileStatus::Ok) return NotRead(grades, read.Reason, read.Line);
  }
  Session teacher;
  teacher.project.OtvorText(tasks.ProjectText, {});
  for (std::size_t i = 0; i < grades.size(); ++i, ++graded) {
    const std::int32_t index = tasks.Tasks[i];
    const TLevel& wanted = teacher.project.Levels[index];
    const int found = FindTask(pupil.project, wanted.Name, Occurrence(teacher.project, index));
    if (found < 0) {
      grades[i].Result = GradeResult::Missing;
      grades[i].Message = FillIn(LGradeMissingTask, {wanted.Name});
    } else if (const TLevel& made = pupil.project.Levels[found]; !made.Program.empty()) {
      // The pupil's rooms are not trusted: the program runs on the teacher's.
      CmdList cmds;
      PupilCmds(teacher.cmdList, pupil.cmdList, cmds);
      GradeRooms(grades[i], wanted, cmds, teacher.DefColors, made.Program, bounds,
                 /*stopAtError=*/false);
    } else {
      grades[i].StateOnly = true;
      std::string size;
      if (made.RoomX != wanted.RoomX || made.RoomY != wanted.RoomY)
        size = FillIn(LGradeRoomSize, {std::to_string(made.RoomX), std::to_string(made.RoomY),
                                       std::to_string(wanted.RoomX), std::to_string(wanted.RoomY)});
      Compared(grades[i], CompareStates(made.Current, wanted.Request), teacher.DefColors, size);
    }
    TellSameNames(grades[i], pupil.project, teacher.project, wanted.Name);
  }
}

// Grades a pupil's typed lines: every room of every task in a session of its own, so nothing a
// run leaves (the result register, the colour taken last, the random generator, the pending
// texts) reaches the next room or task, and a grade does not depend on what is graded with it.
void GradeLines(const GradingTasks& tasks, const std::filesystem::path& file,
                const GradeBounds& bounds, std::vector<TaskGrade>& grades, std::size_t& graded) {
  const TypedLineFile read = ReadTypedLineFile(file, {}, LinkRule::InsideFolder);
  if (read.status != TypedLineFile::Status::Read) return NotRead(grades, read.reason);
  Session teacher;
  teacher.project.OtvorText(tasks.ProjectText, {});
  for (std::size_t i = 0; i < grades.size(); ++i, ++graded)
    GradeRooms(grades[i], teacher.project.Levels.at(tasks.Tasks[i]), teacher.cmdList,
               teacher.DefColors, read.lines, bounds, /*stopAtError=*/true);
}

}  // namespace

std::string_view GradeResultName(GradeResult result) {
  switch (result) {
    case GradeResult::Solved: return "solved";
    case GradeResult::Unsolved: return "unsolved";
    case GradeResult::Error: return "error";
    case GradeResult::Stopped: return "stopped";
    case GradeResult::Missing: return "missing";
    case GradeResult::Unreadable: return "unreadable";
    case GradeResult::Limit: return "limit";
  }
  return {};
}

GradingTasks GradingTasksOf(const Session& session, const std::vector<std::int32_t>& tasks) {
  GradingTasks out;
  out.ProjectText = session.project.ProjectText();
  if (tasks.empty())
    for (std::int32_t i = 0; i < session.project.LevelListCount(); ++i) out.Tasks.push_back(i);
  else
    out.Tasks = tasks;
  for (std::int32_t index : out.Tasks) out.Names.push_back(session.project.Levels.at(index).Name);
  return out;
}

bool IsProjectFileName(const std::filesystem::path& path) {
  const std::u8string extension = path.extension().u8string();
  return LowerAscii(std::string(extension.begin(), extension.end())) == ".zpf";
}

std::vector<TaskGrade> GradePupil(const GradingTasks& tasks, const std::filesystem::path& pupil,
                                  const GradeBounds& bounds) {
  std::vector<TaskGrade> grades = GradesOf(tasks);
  std::size_t graded = 0;
  try {
    if (IsProjectFileName(pupil))
      GradeProject(tasks, pupil, bounds, grades, graded);
    else
      GradeLines(tasks, pupil, bounds, grades, graded);
  } catch (const std::bad_alloc&) {
    // What the pupil's grading held is freed by now.
    SetAll(grades, GradeResult::Stopped, LGradeMemoryBound, graded);
  }
  return grades;
}

}  // namespace zumlo
