// zumlo-cli grade on a class folder the test makes: the table, the summary and the CSV file
// byte for byte, whatever the threads' timing; and the options it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli.h"
#include "project/grading.h"
#include "run_cmd.h"
#include "run_fixture.h"
#include "session.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class GradeCommandTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // The pupils are named as a teacher types them, from inside the class folder; no zumlo.ini
    // there.
    former_ = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(former_);
    RunFixture::TearDown();
  }

  int Grade(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), "grade");
    return Main(args, out, err);
  }

  // Task Put asks for a brick in front of Zumlo, task Mark for a mark under it.
  void MakeClass() {
    Session teacher;
    teacher.project.AddTask("Put", 400);
    (*teacher.world.Request.Bricks)[1][0] = {kYellow};
    teacher.project.AddTask("Mark", 400);
    (*teacher.world.Request.Marks)[0][0] = true;
    teacher.project.StoreCurrentTask();
    ASSERT_EQ(teacher.project.WriteProject("tasks.zpf"), FileStatus::Ok);

    WriteFile("solved.txt", "put\n");
    WriteFile("error.txt", "left step\n");
    WriteFile("runaway.txt", "while is not wall do left left left left *while\n");
    WriteFile("unreadable.zpf", "ver=2.4\r\nlevel Put\r\nroomx=abc\r\n");
    // A saved project whose first task has another name; its Mark task is left undone.
    Session pupil;
    pupil.project.Otvor("tasks.zpf");
    pupil.project.Levels[0].Name = "Put it";
    pupil.project.StoreCurrentTask();
    ASSERT_EQ(pupil.project.WriteProject("missing.zpf"), FileStatus::Ok);
  }

  fs::path former_;
};

TEST_F(GradeCommandTest, GradesAClassIntoATableAndACsvFile) {
  MakeClass();
  ASSERT_EQ(
      Grade({"tasks.zpf", "solved.txt", "error.txt", "runaway.txt", "unreadable.zpf", "absent.txt",
             "missing.zpf", "--max-steps", "1000", "--jobs", "4", "--csv", "results.csv"}),
      kExitOk)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "pupil           task  result      differences  note\n"
            "solved.txt      Put   solved      0\n"
            "solved.txt      Mark  unsolved    2\n"
            "error.txt       Put   error       -\n"
            "error.txt       Mark  error       -\n"
            "runaway.txt     Put   stopped     -\n"
            "runaway.txt     Mark  stopped     -\n"
            "unreadable.zpf  Put   unreadable  -\n"
            "unreadable.zpf  Mark  unreadable  -\n"
            "absent.txt      Put   unreadable  -\n"
            "absent.txt      Mark  unreadable  -\n"
            "missing.zpf     Put   missing     -\n"
            "missing.zpf     Mark  unsolved    1            state only\n"
            "Solved per task: Put 1 of 6, Mark 0 of 6\n");
  EXPECT_EQ(ReadFile("results.csv"),
            "pupil,task,result,differences,statements,message,room,limit,checked\r\n"
            "solved.txt,Put,solved,0,1,,,,lines\r\n"
            "solved.txt,Mark,unsolved,2,1,\"cell (0, 0): no mark, required a mark; cell (1, 0): "
            "bricks 65535, required none\",,,lines\r\n"
            "error.txt,Put,error,,2,Zumlo does not have free space to step forwared.,,,lines\r\n"
            "error.txt,Mark,error,,2,Zumlo does not have free space to step forwared.,,,lines\r\n"
            "runaway.txt,Put,stopped,,1000,The program reached the allowed number of statements "
            "and was stopped,,,lines\r\n"
            "runaway.txt,Mark,stopped,,1000,The program reached the allowed number of statements "
            "and was stopped,,,lines\r\n"
            "unreadable.zpf,Put,unreadable,,,Error has occurred while opening file.,,,\r\n"
            "unreadable.zpf,Mark,unreadable,,,Error has occurred while opening file.,,,\r\n"
            "absent.txt,Put,unreadable,,,Error has occurred while opening file.,,,\r\n"
            "absent.txt,Mark,unreadable,,,Error has occurred while opening file.,,,\r\n"
            "missing.zpf,Put,missing,,,There is no task named “Put”,,,\r\n"
            "missing.zpf,Mark,unsolved,1,,\"cell (0, 0): no mark, required a mark\",,,state only\r\n");

  // One task, in Slovak, on one thread; a field with a double quote is quoted and the quote
  // doubled.
  WriteFile("quote.txt", "kym nie stena rob vlavo *kym\n");
  ASSERT_EQ(Grade({"tasks.zpf", "quote.txt", "--task", "2", "--lang", "sk", "--jobs", "1", "--csv",
                   "results.csv"}),
            kExitOk);
  EXPECT_EQ(ReadFile("results.csv"),
            "pupil,task,result,differences,statements,message,room,limit,checked\r\n"
            "quote.txt,Mark,error,,1,\"za slovom nie musí nasledovať \"\"je\"\"\",,,lines\r\n");
}

TEST_F(GradeCommandTest, RefusesWrongOptionsAndAnUnreadableProject) {
  MakeClass();
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"tasks.zpf"},
      {"tasks.zpf", "solved.txt", "--task", "0"},
      {"tasks.zpf", "solved.txt", "--task", "3"},
      {"tasks.zpf", "solved.txt", "--timeout", "0"},
      {"tasks.zpf", "solved.txt", "--timeout", "1.5s"},
      {"tasks.zpf", "solved.txt", "--jobs", "0"},
      {"tasks.zpf", "solved.txt", "--max-steps", "0"},
      {"tasks.zpf", "solved.txt", "--lang", "de"},
      {"unreadable.zpf", "solved.txt"},
      {"absent.zpf", "solved.txt"},
      {"tasks.zpf", "solved.txt", "--csv", "no-such-folder/results.csv"},
  };
  for (const std::vector<std::string>& args : refused) {
    EXPECT_EQ(Grade(args), kExitUsage) << testing::PrintToString(args);
    EXPECT_NE(err.str(), "") << testing::PrintToString(args);
  }
  // Fractions of a second are a timeout too.
  EXPECT_EQ(Grade({"tasks.zpf", "solved.txt", "--timeout", "0.5"}), kExitOk);
}

TEST(RunCheckTest, ChecksWithTheGradingStepBoundUnlessToldOtherwise) {
  std::ostringstream err;
  EXPECT_EQ(ParseRunOptions({"--check"}, err)->maxSteps, kGradeMaxSteps);
  EXPECT_EQ(ParseRunOptions({"--check", "--max-steps", "5"}, err)->maxSteps, 5u);
  EXPECT_EQ(ParseRunOptions({}, err)->maxSteps, 0u);
  EXPECT_NE(RunHelp().find("with --check 10000000"), std::string::npos);
}

}  // namespace
}  // namespace zumlo::cli
