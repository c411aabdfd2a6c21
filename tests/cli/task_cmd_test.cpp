// zumlo-cli task authoring a task of two rooms with a solution and a forbidden word, then grade
// and run --check running pupils' programs on both rooms: a move solver, a state copier, a
// fixed list of steps and a real solver.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli.h"
#include "run_fixture.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

// A project of one task "Wall": a room `length` cells long and 3 wide, Zumlo at (0, 1) facing +x
// and a wall of two red bricks at (wall, 1); required as the start.
std::string WallProject(int length, int wall) {
  return "ver=2.4\r\nlevel Wall\r\nroomx=" + std::to_string(length) +
         "\r\nroomy=3\r\nroomh=10\r\nOX=150\r\nOY=180\r\nzumlox=0\r\nzumloy=1\r\nzumloo=0\r\n"
         "zlimitup=1\r\nzoom=3\r\nreqzumlox=0\r\nreqzumloy=1\r\nreqzumloo=0\r\nbricks\r\n" +
         std::to_string(wall) + " 1 255 255\r\n*bricks\r\n*level\r\n";
}

class TaskCommandTest : public FolderFixture {
 protected:
  // The teacher's task: rooms of 10 and 12 cells, the walls at 6 and 9, made by the solution.
  void MakeTask() {
    WriteFile("tasks.zpf", WallProject(10, 6));
    WriteFile("room2.zpf", WallProject(12, 9));
    WriteFile("wall.txt", "while is free do step *while put\n");
    ASSERT_EQ(Cli({"task", "tasks.zpf", "--task", "1", "--add-room", "room2.zpf", "--solution",
                   "wall.txt", "--forbid", "presun"}),
              kExitOk)
        << err.str();
    EXPECT_EQ(out.str(), "task 1 \"Wall\": 2 rooms, a solution of 1 line, forbids presun\n");
  }
};

TEST_F(TaskCommandTest, GradeAndRunCheckRunTheProgramOnEveryRoom) {
  MakeTask();
  // Saved projects with their programs, typed as in the window.
  const struct {
    const char* name;
    const char* line;
  } pupils[] = {
      {"move.zpf", "move 5 1 put"},
      {"fixed.zpf", "repeat 5 times step *repeat put"},
      {"loop.zpf", "while is free do step *while put"},
  };
  for (const auto& p : pupils)
    Cli({"run", "tasks.zpf", "--task", "1", "-e", p.line, "--save", p.name});
  // A project saved without a program, its room made as required by hand.
  std::string copier = WallProject(10, 6);
  copier.replace(copier.find("6 1 255 255"), 11, "6 1 255 255 65535");
  copier.replace(copier.find("reqzumlox=0"), 11, "reqzumlox=5");
  copier.replace(copier.find("zumlox=0"), 8, "zumlox=5");
  WriteFile("copier.zpf", copier);
  WriteFile("fixed.txt", "repeat 5 times step *repeat put\n");
  WriteFile("loop.txt", "while is free do step *while put\n");

  ASSERT_EQ(Cli({"grade", "tasks.zpf", "move.zpf", "copier.zpf", "fixed.zpf", "loop.zpf",
                 "fixed.txt", "loop.txt", "--jobs", "2", "--csv", "out.csv"}),
            kExitOk)
      << err.str();
  EXPECT_EQ(out.str(),
            "pupil       task  result      differences  note\n"
            "move.zpf    Wall  limit       -            room 1 of 2: forbidden move\n"
            "copier.zpf  Wall  solved      0            state only\n"
            "fixed.zpf   Wall  unsolved    3            room 2 of 2\n"
            "loop.zpf    Wall  solved      0\n"
            "fixed.txt   Wall  unsolved    3            room 2 of 2\n"
            "loop.txt    Wall  solved      0\n"
            "Solved per task: Wall 3 of 6\n");
  const std::string csv = ReadFile("out.csv");
  EXPECT_NE(csv.find("move.zpf,Wall,limit,,0,This task forbids the statement move,1,2,forbidden "
                     "move,program\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("copier.zpf,Wall,solved,0,,,,,,state only\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",2,2,,program\r\n"), std::string::npos) << csv;

  // run --check: every room, each line naming its room.
  EXPECT_EQ(Cli({"run", "tasks.zpf", "--task", "1", "-f", "fixed.txt", "--check"}), kExitUnsolved);
  EXPECT_EQ(out.str(),
            "repeat 5 times step *repeat put\n"
            "room 1 of 2: solved\n"
            "room 2 of 2: cell (6, 1): bricks #FFFF00, required none\n"
            "room 2 of 2: cell (9, 1): bricks #FF0000 #FF0000, required #FF0000 #FF0000 #FFFF00\n"
            "room 2 of 2: Zumlo: at (5, 1), required at (8, 1)\n");
  EXPECT_EQ(Cli({"run", "tasks.zpf", "--task", "1", "-f", "loop.txt", "--check"}), kExitOk);
  EXPECT_EQ(out.str(),
            "while is free do step *while put\nroom 1 of 2: solved\nroom 2 of 2: solved\n");
  EXPECT_EQ(Cli({"run", "tasks.zpf", "--task", "1", "-e", "move 5 1 put", "--check"}),
            kExitRunFailed);
  EXPECT_NE(out.str().find("room 2 of 2: This task forbids the statement move\n"),
            std::string::npos)
      << out.str();
}

TEST_F(TaskCommandTest, RoomsAndLimitsChangeAndBadOptionsAreRefused) {
  MakeTask();
  ASSERT_EQ(Cli({"task", "tasks.zpf", "--task", "1", "--hide-room", "2", "--max-steps", "500",
                 "--own-command", "-o", "copy.zpf"}),
            kExitOk)
      << err.str();
  EXPECT_EQ(out.str(),
            "task 1 \"Wall\": 2 rooms (hidden: 2), a solution of 1 line, forbids presun, at most "
            "500 statements a run, a command of its own\n");
  // Written to the copy; the original stays.
  EXPECT_EQ(ReadFile("tasks.zpf").find("taskhidden"), std::string::npos);
  EXPECT_NE(ReadFile("copy.zpf").find("taskhidden=>1\r\n"), std::string::npos);
  ASSERT_EQ(Cli({"task", "copy.zpf", "--task", "1", "--remove-room", "2", "--clear-limits"}),
            kExitOk);
  EXPECT_EQ(out.str(), "task 1 \"Wall\": 1 room, a solution of 1 line\n");

  const struct {
    std::vector<std::string> args;
    const char* message;
  } refused[] = {
      {{"task", "tasks.zpf", "--task", "1", "--forbid", "jump"},
       "--forbid needs a statement word of Zumlo's language such as presun or move, not 'jump'"},
      {{"task", "--task", "1"}, "the project (TASKS.zpf) is missing"},
      {{"task", "tasks.zpf", "--task", "2"}, "the project has 1 task"},
      {{"task", "tasks.zpf", "--task", "1", "--remove-room", "3"}, "the task has 2 rooms"},
      {{"task", "tasks.zpf", "--task", "1", "--hide-room", "1"}, "room 1 is the task's own"},
      {{"task", "absent.zpf", "--task", "1"}, "absent.zpf"},
  };
  const std::string before = ReadFile("tasks.zpf");
  for (const auto& r : refused) {
    EXPECT_EQ(Cli(r.args), kExitUsage) << r.message;
    EXPECT_NE(err.str().find(r.message), std::string::npos) << err.str();
  }
  // A solution that fails in a room writes nothing.
  WriteFile("bad.txt", "step step step step step step step step put\n");
  EXPECT_EQ(Cli({"task", "tasks.zpf", "--task", "1", "--solution", "bad.txt"}), kExitRunFailed);
  EXPECT_NE(err.str().find("The solution did not end well in room 1 of 2"), std::string::npos)
      << err.str();
  EXPECT_EQ(ReadFile("tasks.zpf"), before);
}

}  // namespace
}  // namespace zumlo::cli
