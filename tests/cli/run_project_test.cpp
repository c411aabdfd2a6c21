// zumlo-cli run with a project: loading a task, checking a solution, saving the project.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli.h"
#include "run_fixture.h"
#include "session.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class RunProjectTest : public RunFixture {
 protected:
  static fs::path Data(const char* name) { return fs::path(ZUMLO_TEST_DATA) / "project" / name; }

  // A teacher's project as the window saves it: task 1 asks for a mark, task 2 for a tower of
  // three bricks in front of Zumlo and Zumlo turned to face -y.
  fs::path TeacherProject() {
    Session s;
    s.project.AddTask("Znacka", 400);
    (*s.world.Request.Marks)[0][0] = true;
    s.project.AddTask("Veza", 400);
    (*s.world.Request.Bricks)[1][0] = {kYellow, kYellow, kYellow};
    s.world.Request.Zumlo.Orientation = 1;
    s.project.StoreCurrentTask();
    fs::path path = dir / "project.zpf";
    EXPECT_EQ(s.project.WriteProject(path), FileStatus::Ok);
    return path;
  }
};

TEST_F(RunProjectTest, ChecksAPupilsSolutionOfATask) {
  const fs::path project = TeacherProject();
  const fs::path good = WriteFile("good.txt", "opakuj 3 krat poloz *opakuj\r\nvlavo\r\n");
  EXPECT_EQ(Run({project.string(), "--task", "2", "-f", good.string(), "--check", "--lang", "sk"}),
            kExitOk);
  EXPECT_EQ(out.str(), "opakuj 3 krat poloz *opakuj\nvlavo\nsolved\n");
  EXPECT_EQ(err.str(), "");

  const fs::path wrong = WriteFile("wrong.txt", "poloz poloz\n");
  EXPECT_EQ(Run({project.string(), "--task", "2", "-f", wrong.string(), "--check", "--lang", "sk"}),
            kExitUnsolved);
  EXPECT_EQ(out.str(),
            "poloz poloz\n"
            "políčko (1, 0): tehly #FFFF00 #FFFF00, požadované: #FFFF00 #FFFF00 #FFFF00\n"
            "Zumlo: otočený doprava (+x), má byť otočený dozadu (-y)\n");

  // Task 1 is the default; a run that fails reports the failure, not the check.
  EXPECT_EQ(Run({project.string(), "-e", "mark", "--check"}), kExitOk);
  EXPECT_EQ(out.str(), "mark\nsolved\n");
  EXPECT_EQ(Run({project.string(), "-e", "skok", "--check"}), kExitRunFailed);
  EXPECT_NE(out.str().find("cell (0, 0): no mark, required a mark\n"), std::string::npos);
}

TEST_F(RunProjectTest, RefusesATaskBeyondTheList) {
  const fs::path project = TeacherProject();
  EXPECT_EQ(Run({project.string(), "--task", "3", "-e", "step"}), kExitUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("--task 3: the project has 2 tasks"), std::string::npos) << err.str();
  // An old project has no task list: its room is used, and no task can be chosen.
  EXPECT_EQ(Run({Data("room21.zpf").string(), "--task", "1", "-e", "step"}), kExitUsage);
  EXPECT_NE(err.str().find("no task list"), std::string::npos) << err.str();
  EXPECT_EQ(Run({Data("room21.zpf").string(), "--lang", "sk", "-e", "tam", "--check"}),
            kExitUnsolved);
  // The room read: Zumlo at (3, 2) facing -x, a column on (1, 1) and a mark on (4, 5).
  EXPECT_EQ(out.str(),
            "tam\n"
            "políčko (1, 1): tehly #FF0000 #00FF00, požadované: žiadne\n"
            "políčko (4, 5): značka, nemá tam byť žiadna\n"
            "Zumlo: na (3, 2), má byť na (0, 0)\n"
            "Zumlo: otočený doľava (-x), má byť otočený doprava (+x)\n");
}

TEST_F(RunProjectTest, AProjectThatCannotBeReadEndsWithItsMessage) {
  const fs::path broken =
      WriteFile("broken.zpf", "ver=2.4\r\nlevel a\r\nroomx=5\r\nzumlox=7\r\n*level\r\n");
  EXPECT_EQ(Run({broken.string(), "-e", "step"}), kExitUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "zumlo-cli run: " + broken.string() +
                           ": Error has occurred while opening file. (line 4)\n");
  EXPECT_EQ(Run({broken.string(), "--lang", "sk", "-e", "krok"}), kExitUsage);
  EXPECT_NE(err.str().find("Problém s otvorením súboru"), std::string::npos);
  // A format error shows its message, and what was read is used.
  EXPECT_EQ(Run({Data("room20.zpf").string(), "--lang", "sk", "-e", "vlavo hop"}), kExitOk);
  EXPECT_NE(err.str().find("Chybný formát súboru. (line 20)"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "vlavo hop\n");
}

TEST_F(RunProjectTest, SavesTheSameBytesTheWindowWrites) {
  const fs::path saved = dir / "saved.zpf";
  EXPECT_EQ(Run({Data("veza.zpf").string(), "--save", saved.string()}), kExitOk);
  EXPECT_EQ(ReadFile(saved), ReadFile(Data("veza.zpf")));

  EXPECT_EQ(Run({Data("veza.zpf").string(), "--lang", "sk", "-e", "vpravo krok", "--save",
                 saved.string()}),
            kExitOk);
  Session s;
  ASSERT_EQ(s.project.Otvor(saved).Status, FileStatus::Ok);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{0, 1}));
  EXPECT_EQ(s.world.Current.Zumlo.Orientation, 3);
  EXPECT_EQ(s.cmdList.Name(0), "vpravo");

  const std::string before = ReadFile(saved);
  EXPECT_EQ(Run({Data("veza.zpf").string(), "--save", (dir / "no" / "x.zpf").string()}),
            kExitUsage);
  EXPECT_NE(err.str().find("Error has occurred while saving file. The folder does not exist."),
            std::string::npos)
      << err.str();
  EXPECT_EQ(ReadFile(saved), before);
}

// A project read only in part is never saved over the file it came from.
TEST_F(RunProjectTest, AFileReadInPartIsNotSavedOver) {
  const std::string bytes = "ver=2.4\r\nlevel a\r\n*level\r\nlevel b\r\n*bricks\r\n";
  const fs::path part =
      WriteFile("part.zpf", "ver=2.0\r\nroomx=3\r\ncolors\r\nred 1 2 3\r\n" + bytes);
  EXPECT_EQ(Run({part.string(), "--save", part.string()}), kExitUsage);
  EXPECT_NE(err.str().find("saving file. The project was not read completely from this file"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(ReadFile(part), "ver=2.0\r\nroomx=3\r\ncolors\r\nred 1 2 3\r\n" + bytes);
  // Another name takes what was read.
  EXPECT_EQ(Run({part.string(), "--save", (dir / "other.zpf").string()}), kExitOk);
}

TEST_F(RunProjectTest, HelpNamesTheProjectOptions) {
  EXPECT_EQ(Run({"--help"}), kExitOk);
  for (const char* word : {"PROJECT.zpf", "--save OUT.zpf", "--check", "solved", "3 when"})
    EXPECT_NE(out.str().find(word), std::string::npos) << word;
  EXPECT_EQ(Run({"--save"}), kExitUsage);
  EXPECT_NE(err.str().find("needs a value"), std::string::npos);
}

}  // namespace
}  // namespace zumlo::cli

namespace zumlo::cli {
namespace {

TEST(RunSaveTest, WithoutAProjectTheRoomIsWhereTheWindowPutsIt) {
  const auto path = std::filesystem::temp_directory_path() / "zumlo-cli-run-save-origin.zpf";
  std::ostringstream out, err;
  ASSERT_EQ(Main({"run", "-e", "step", "--save", path.string()}, out, err), kExitOk) << err.str();
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(path);
  EXPECT_NE(text.find("\r\nOX=150\r\nOY=262\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nzumlox=1\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zumlo::cli
