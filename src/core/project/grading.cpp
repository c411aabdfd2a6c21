#include "project/grading.h"

#include <string>

#include "app/text_lines.h"
#include "app/texts.h"
#include "lang/words.h"
#include "project/solution_check.h"
#include "session.h"

namespace zumlo {

namespace {

using Clock = std::chrono::steady_clock;

// The differences the message of an unsolved task names; the count tells of the rest.
constexpr std::size_t kDifferencesNamed = 5;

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

void SetAll(std::vector<TaskGrade>& grades, GradeResult result, const std::string& message) {
  for (TaskGrade& grade : grades) {
    grade.Result = result;
    grade.Message = message;
  }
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

std::vector<TaskGrade> GradeProject(const GradingTasks& tasks, const std::filesystem::path& file) {
  std::vector<TaskGrade> grades = GradesOf(tasks);
  Session pupil;
  const FileOutcome read = pupil.project.Otvor(file);
  if (read.Status != FileStatus::Ok) {
    SetAll(grades, GradeResult::Unreadable, *FileStatusMessage(read.Status).Text);
    return grades;
  }
  Session teacher;
  teacher.project.OtvorText(tasks.ProjectText, {});
  for (std::size_t i = 0; i < grades.size(); ++i) {
    const std::int32_t index = tasks.Tasks[i];
    const TLevel& wanted = teacher.project.Levels[index];
    const int found = FindTask(pupil.project, wanted.Name, Occurrence(teacher.project, index));
    if (found < 0) {
      grades[i].Result = GradeResult::Missing;
      grades[i].Message = FillIn(LGradeMissingTask, {wanted.Name});
      continue;
    }
    const TLevel& made = pupil.project.Levels[found];
    std::string size;
    if (made.RoomX != wanted.RoomX || made.RoomY != wanted.RoomY)
      size = FillIn(LGradeRoomSize, {std::to_string(made.RoomX), std::to_string(made.RoomY),
                                     std::to_string(wanted.RoomX), std::to_string(wanted.RoomY)});
    Compared(grades[i], CompareStates(made.Current, wanted.Request), teacher.DefColors, size);
  }
  return grades;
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
    for (;;) {
      if (interpreter.Pause()) interpreter.BContinueClick();
      if (!host.TimerRunning()) break;
      interpreter.Timer1Timer();
    }
    const RunOutcome outcome = host.Ended().value_or(RunOutcome{});
    if (outcome.End == RunEnd::Finished || outcome.End == RunEnd::Stopped) continue;
    grade.Result = outcome.End == RunEnd::Failed ? GradeResult::Error : GradeResult::Stopped;
    grade.Message = outcome.Message;
    finished = false;
    break;
  }
  interpreter.SetDeadline(std::nullopt);
  interpreter.SetStepLimit(0);
  grade.Statements = interpreter.Passes() - before;
  return finished;
}

std::vector<TaskGrade> GradeLines(const GradingTasks& tasks, const std::filesystem::path& file,
                                  const GradeBounds& bounds) {
  std::vector<TaskGrade> grades = GradesOf(tasks);
  const TypedLineFile read = ReadTypedLineFile(file);
  if (read.status != TypedLineFile::Status::Read) {
    SetAll(grades, GradeResult::Unreadable, LMsgReadingError);
    return grades;
  }
  const std::vector<std::string>* lines = &read.lines;
  Session s;
  GradeHost host;
  s.interpreter.SetHost(host);
  // Nobody can step back here.
  s.interpreter.SetStepBack(false);
  s.project.OtvorText(tasks.ProjectText, {});
  for (std::size_t i = 0; i < grades.size(); ++i) {
    s.project.ChooseTask(tasks.Tasks[i]);
    // The task as the teacher made it, whatever an earlier task's run left behind.
    s.project.ResetTask();
    s.random.Seed(kGradeSeed);
    if (RunLines(s, host, *lines, bounds, grades[i]))
      Compared(grades[i], CompareWithRequest(s.world), s.DefColors);
  }
  return grades;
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
  return IsProjectFileName(pupil) ? GradeProject(tasks, pupil) : GradeLines(tasks, pupil, bounds);
}

}  // namespace zumlo
