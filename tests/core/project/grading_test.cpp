// Grading one pupil at a time, without threads: every kind of result, the bounds over all the
// lines of a program, and the check after a run that the window makes.

#include "grading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "app/texts.h"
#include "case_name.h"
#include "project/solution_check.h"
#include "project_test_util.h"
#include "session.h"

namespace zumlo {
namespace {

namespace fs = std::filesystem;
using testing_project::WriteBytes;

}  // namespace

void PrintTo(const TaskGrade& g, std::ostream* os) {
  *os << '{' << g.Task << ", " << GradeResultName(g.Result) << ", "
      << (g.Differences ? std::to_string(*g.Differences) : "-") << ", "
      << (g.Statements ? std::to_string(*g.Statements) : "-") << ", \"" << g.Message << "\", room "
      << g.Room << " of " << g.Rooms << ", limit \"" << g.Limit << "\""
      << (g.StateOnly ? ", state only" : "") << '}';
}

namespace {

TEST(TaskCheckTest, ATaskWhoseRequiredStateIsItsStartAsksForNothing) {
  Session s;
  // A fresh task: the required state is the start state, whatever the room looks like now.
  EXPECT_EQ(CheckTask(s.world), TaskCheck::NoGoal);
  (*s.world.Current.Bricks)[1][0] = {kYellow};
  EXPECT_EQ(CheckTask(s.world), TaskCheck::NoGoal);

  (*s.world.Request.Bricks)[1][0] = {kYellow};
  EXPECT_EQ(CheckTask(s.world), TaskCheck::Solved);
  s.world.Current.Zumlo.Orientation = 3;
  EXPECT_EQ(CheckTask(s.world), TaskCheck::Unsolved);
  // Only the robot's required direction differs from the start: that is a goal too.
  (*s.world.Request.Bricks)[1][0].clear();
  (*s.world.Current.Bricks)[1][0].clear();
  s.world.Request.Zumlo.Orientation = 3;
  EXPECT_EQ(CheckTask(s.world), TaskCheck::Solved);
}

TEST(TaskCheckTest, StatesOfDifferentSizesCompareCellsOutsideAsEmpty) {
  RoomState small{NewBricks(2, 2), NewMarks(2, 2), {}};
  RoomState large{NewBricks(3, 2), NewMarks(3, 2), {}};
  EXPECT_TRUE(CompareStates(small, large).empty());
  (*large.Marks)[2][1] = true;
  const std::vector<Difference> differences = CompareStates(small, large);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].What, Difference::Kind::Mark);
  EXPECT_EQ(differences[0].Cell, (TPoint{2, 1}));
}

class GradingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("zumlo-grading-" + std::string(test->name()) + "-" +
                                        std::to_string(std::random_device()()));
    fs::create_directories(dir_);
    // Task Put wants a brick in front of Zumlo, task Mark a mark under it; the command "twice"
    // puts two bricks.
    teacher_.project.AddTask("Put", 400);
    (*teacher_.world.Request.Bricks)[1][0] = {kYellow};
    teacher_.project.AddTask("Mark", 400);
    (*teacher_.world.Request.Marks)[0][0] = true;
    teacher_.cmdList.Add("twice", TCmd{{"command twice", "put put", "*command"}, 0});
    teacher_.cmdList.Add("deep", TCmd{{"command deep", "deep left", "*command"}, 0});
    teacher_.project.StoreCurrentTask();
    tasks_ = GradingTasksOf(teacher_, {});
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    WriteBytes(path, text);
    return path;
  }
  // The teacher's project as a pupil saves it after working on task `task` with `line`.
  fs::path PupilProject(const std::string& name, int task, const std::string& line) {
    Session pupil;
    pupil.project.OtvorText(tasks_.ProjectText, "tasks.zpf");
    pupil.project.ChooseTask(task);
    pupil.TypeLine(line);
    pupil.project.StoreCurrentTask();
    EXPECT_EQ(pupil.project.WriteProject(dir_ / name), FileStatus::Ok);
    return dir_ / name;
  }

  Session teacher_;
  GradingTasks tasks_;
  fs::path dir_;
};

TEST_F(GradingTest, TypedLinesRunOnEveryTaskFromItsStart) {
  const std::vector<TaskGrade> grades = GradePupil(tasks_, File("p.txt", "put\n\n  mark\n"), {});
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0], (TaskGrade{"Put", GradeResult::Unsolved, 1, 2,
                                  "cell (0, 0): a mark, required no mark", 0, 1, "", false}));
  EXPECT_EQ(grades[1], (TaskGrade{"Mark", GradeResult::Unsolved, 1, 2,
                                  "cell (1, 0): bricks #FFFF00, required none", 0, 1, "", false}));
  // A task named twice is graded twice, each time from its start state.
  tasks_ = GradingTasksOf(teacher_, {0, 0});
  for (const TaskGrade& grade : GradePupil(tasks_, File("put.txt", "put"), {}))
    EXPECT_EQ(grade, (TaskGrade{"Put", GradeResult::Solved, 0, 1, "", 0, 1, "", false}));
}

// Nothing one task's run leaves behind reaches the next: a line that reads the result register
// before anything sets it, after a line that clears it, grades each task alike alone and together.
TEST_F(GradingTest, ATasksGradeDoesNotDependOnTheTasksGradedBeforeIt) {
  const fs::path lines =
      File("register.txt", "if is result then put *if\nfalse\ntake\nif is result then put *if\n");
  tasks_ = GradingTasksOf(teacher_, {0});
  const TaskGrade alone = GradePupil(tasks_, lines, {}).at(0);
  tasks_ = GradingTasksOf(teacher_, {1, 0});
  const TaskGrade second = GradePupil(tasks_, lines, {}).at(1);
  EXPECT_EQ(alone, second);
  // The register starts true: the first line puts a brick, take takes it, the last puts none.
  // Left false by an earlier task, the first line would put none and take would fail.
  EXPECT_EQ(alone.Result, GradeResult::Unsolved);
  tasks_ = GradingTasksOf(teacher_, {0, 0, 0});
  for (const TaskGrade& grade : GradePupil(tasks_, lines, {})) EXPECT_EQ(grade, alone);
}

struct LinesCase {
  const char* name;
  const char* lines;
  GradeBounds bounds;
  TaskGrade expected;  // on task Put
};

class GradeLinesTest : public GradingTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(GradeLinesTest, GivesEachResult) {
  const LinesCase& c = GetParam();
  tasks_ = GradingTasksOf(teacher_, {0});
  const std::vector<TaskGrade> grades = GradePupil(tasks_, File("pupil.txt", c.lines), c.bounds);
  ASSERT_EQ(grades.size(), 1u);
  EXPECT_EQ(grades[0], c.expected);
}

const GradeBounds kTenSteps{10, std::chrono::seconds(10)};
// Long enough for a loaded machine (and a sanitizer build) to read the tasks and start the run.
const GradeBounds kShortTime{UINT64_MAX, std::chrono::milliseconds(400)};

INSTANTIATE_TEST_SUITE_P(
    Grading, GradeLinesTest,
    ::testing::Values(
        LinesCase{"Solved", "put", {}, {"Put", GradeResult::Solved, 0, 1, "", 0, 1, "", false}},
        // The teacher's user command runs.
        LinesCase{"Unsolved",
                  "twice",
                  {},
                  {"Put", GradeResult::Unsolved, 1, 3,
                   "cell (1, 0): bricks #FFFF00 #FFFF00, required #FFFF00", 0, 1, "", false}},
        // The first error ends the program; later lines do not run.
        LinesCase{"Error",
                  "left left\nstep\nput",
                  {},
                  {"Put", GradeResult::Error, {}, 3, LMsgErrorKrok, 0, 1, "", false}},
        LinesCase{"StepBound",
                  "while is not wall do left left left left *while",
                  kTenSteps,
                  {"Put", GradeResult::Stopped, {}, 10, LMsgErrorMaxSteps, 0, 1, "", false}},
        // The step bound counts over all the lines together, not per line.
        LinesCase{"StepBoundOverLines",
                  "left left left left\nleft left left left\nleft left left left\nput",
                  kTenSteps,
                  {"Put", GradeResult::Stopped, {}, 10, LMsgErrorMaxSteps, 0, 1, "", false}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) {
      return testing_support::CaseName(info.index, info.param.name);
    });

TEST_F(GradingTest, ARunawayIsStoppedByTheTimeOrTheStackBound) {
  tasks_ = GradingTasksOf(teacher_, {0});
  const struct {
    const char* lines;
    GradeBounds bounds;
    const std::string& message;
  } cases[] = {
      {"while is not wall do left left left left *while", kShortTime, LMsgErrorTimeBound},
      {"fast while is not wall do left left left left *while", kShortTime, LMsgErrorTimeBound},
      {"deep", {UINT64_MAX, std::chrono::minutes(10)}, LMsgErrorStackFull},
  };
  for (const auto& c : cases) {
    const TaskGrade grade = GradePupil(tasks_, File("p.txt", c.lines), c.bounds).at(0);
    EXPECT_EQ(grade.Result, GradeResult::Stopped) << c.lines;
    EXPECT_EQ(grade.Message, c.message) << c.lines;
    EXPECT_GT(grade.Statements.value_or(0), 0u) << c.lines;
  }
}

TEST_F(GradingTest, SavedProjectsAreMatchedByTaskName) {
  // Solved Put by the program recorded with it, left Mark as it was: that task has no program,
  // so only its room is compared.
  std::vector<TaskGrade> grades = GradePupil(tasks_, PupilProject("p.zpf", 0, "put"), {});
  EXPECT_EQ(grades, (std::vector<TaskGrade>{
                        {"Put", GradeResult::Solved, 0, 1, "", 0, 1, "", false},
                        {"Mark",
                         GradeResult::Unsolved,
                         1,
                         {},
                         "cell (0, 0): no mark, required a mark",
                         0,
                         1,
                         "",
                         true},
                    }));

  // A pupil's project whose tasks stand in another order, one renamed, one resized.
  Session pupil;
  pupil.project.OtvorText(tasks_.ProjectText, "tasks.zpf");
  pupil.project.Levels[0].Name = "Put it";
  pupil.project.ChooseTask(1);
  pupil.TypeLine("mark");
  ResizeRoom(pupil.world, 30, 10, 10);
  pupil.project.StoreCurrentTask();
  ASSERT_EQ(pupil.project.WriteProject(dir_ / "renamed.ZPF"), FileStatus::Ok);
  grades = GradePupil(tasks_, dir_ / "renamed.ZPF", {});
  // The program runs in the teacher's room, whatever room the pupil saved.
  EXPECT_EQ(
      grades,
      (std::vector<TaskGrade>{
          {"Put", GradeResult::Missing, {}, {}, "There is no task named “Put”", 0, 1, "", false},
          {"Mark", GradeResult::Solved, 0, 1, "", 0, 1, "", false},
      }));
  // Without its program the task is graded by the room saved, of the wrong size.
  pupil.project.Levels[1].Program.clear();
  ASSERT_EQ(pupil.project.WriteProject(dir_ / "renamed.ZPF"), FileStatus::Ok);
  EXPECT_EQ(
      GradePupil(tasks_, dir_ / "renamed.ZPF", {}).at(1),
      (TaskGrade{
          "Mark", GradeResult::Unsolved, 0, {}, "room 30 × 10, required 20 × 10", 0, 1, "", true}));

  // Tasks of the same name are matched in their order, and the grade says so where the numbers
  // differ: here the teacher's second Put has no match.
  Session twins;
  twins.project.OtvorText(tasks_.ProjectText, "tasks.zpf");
  twins.project.Levels[1].Name = "Put";
  grades = GradePupil(GradingTasksOf(twins, {}), PupilProject("once.zpf", 0, "put"), {});
  const std::string note =
      "tasks of the same name “Put”: 1 in this project, 2 in the tasks graded; matched in their "
      "order";
  EXPECT_EQ(grades, (std::vector<TaskGrade>{
                        {"Put", GradeResult::Solved, 0, 1, note, 0, 1, "", false},
                        {"Put", GradeResult::Missing, {}, {}, note, 0, 1, "", false},
                    }));
}

TEST_F(GradingTest, AFileThatCannotBeReadIsReportedOnEveryTask) {
  for (const fs::path& file : {File("broken.zpf", "ver=2.4\r\nlevel A\r\nroomx=abc\r\n"),
                               dir_ / "absent.zpf", dir_ / "absent.txt", dir_}) {
    const std::vector<TaskGrade> grades = GradePupil(tasks_, file, {});
    ASSERT_EQ(grades.size(), 2u);
    for (const TaskGrade& grade : grades) {
      EXPECT_EQ(grade.Result, GradeResult::Unreadable) << file;
      EXPECT_FALSE(grade.Message.empty());
    }
  }
}

}  // namespace
}  // namespace zumlo
