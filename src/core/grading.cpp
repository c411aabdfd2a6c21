#include "grading.h"

#include <new>
#include <string>

#include "app/text_lines.h"
#include "app/texts.h"
#include "app/words.h"
#include "project/path_text.h"
#include "project/read_limits.h"
#include "project/solution_check.h"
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

// A host that only remembers how the last run ended.
class GradeHost final : public HeadlessHost {
 public:
  void Forget() { ended_.reset(); }
  void RunEnded(const RunOutcome& outcome) override { ended_ = outcome; }
  const std::optional<RunOutcome>& Ended() const { return ended_; }

 private:
  std::optional<RunOutcome> ended_;
};

std::vector<TaskGrade> GradesOf(const GradingTasks& tasks) {
  std::vector<TaskGrade> grades;
  for (const std::string& name : tasks.Names) grades.push_back({name, {}, {}, {}, {}});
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
    } else {
      const TLevel& made = pupil.project.Levels[found];
      std::string size;
      if (made.RoomX != wanted.RoomX || made.RoomY != wanted.RoomY)
        size = FillIn(LGradeRoomSize, {std::to_string(made.RoomX), std::to_string(made.RoomY),
                                       std::to_string(wanted.RoomX), std::to_string(wanted.RoomY)});
      Compared(grades[i], CompareStates(made.Current, wanted.Request), teacher.DefColors, size);
    }
    TellSameNames(grades[i], pupil.project, teacher.project, wanted.Name);
  }
}

// Runs `lines` on the task shown, as typed one after another, within `bounds`; false when a
// run ended otherwise than by finishing (`grade` then says how).
bool RunLines(Session& s, GradeHost& host, const std::vector<std::string>& lines,
              const GradeBounds& bounds, TaskGrade& grade) {
  Interpreter& interpreter = s.interpreter;
  const std::uint64_t before = interpreter.Passes();
  const Clock::time_point deadline = Clock::now() + bounds.Timeout;
  interpreter.SetDeadline(deadline);
  bool finished = true;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    const std::uint64_t used = interpreter.Passes() - before;
    if (used >= bounds.MaxSteps || Clock::now() >= deadline) {
      grade.Result = GradeResult::Stopped;
      grade.Message = used >= bounds.MaxSteps ? LMsgErrorMaxSteps : LMsgErrorTimeBound;
      finished = false;
      break;
    }
    interpreter.SetStepLimit(bounds.MaxSteps - used);
    host.Forget();
    s.TypeLine(line);
    interpreter.RunToEnd();
    const RunOutcome outcome = host.Ended().value_or(RunOutcome{});
    if (outcome.End == RunEnd::Finished || outcome.End == RunEnd::Stopped) continue;
    grade.Result = outcome.End == RunEnd::Failed ? GradeResult::Error : GradeResult::Stopped;
    grade.Message = Clipped(outcome.Message, kRunMessageCharacters);
    finished = false;
    break;
  }
  interpreter.SetDeadline(std::nullopt);
  interpreter.SetStepLimit(0);
  grade.Statements = interpreter.Passes() - before;
  return finished;
}

// Grades a pupil's typed lines, every task in a session of its own: nothing a run leaves (the
// result register, the colour taken last, the random generator, the pending texts) reaches the
// next task, so a task's grade does not depend on which tasks are graded with it.
void GradeLines(const GradingTasks& tasks, const std::filesystem::path& file,
                const GradeBounds& bounds, std::vector<TaskGrade>& grades, std::size_t& graded) {
  const TypedLineFile read = ReadTypedLineFile(file, {}, LinkRule::InsideFolder);
  if (read.status != TypedLineFile::Status::Read) return NotRead(grades, read.reason);
  for (std::size_t i = 0; i < grades.size(); ++i, ++graded) {
    Session s;
    GradeHost host;
    s.interpreter.SetHost(host);
    // Nobody can step back here.
    s.interpreter.SetStepBack(false);
    s.project.OtvorText(tasks.ProjectText, {});
    s.project.ChooseTask(tasks.Tasks[i]);
    // The task's start state, as the reset button gives it.
    s.project.ResetTask();
    s.random.Seed(kGradeSeed);
    if (RunLines(s, host, read.lines, bounds, grades[i]))
      Compared(grades[i], CompareWithRequest(s.world), s.DefColors);
  }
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
