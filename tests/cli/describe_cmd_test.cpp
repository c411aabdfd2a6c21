// zumlo-cli describe: the room in words after the lines, of a task or its required state.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli.h"
#include "run_fixture.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class DescribeTest : public RunFixture {
 protected:
  int Describe(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), "describe");
    return Main(args, out, err);
  }
  static std::string Veza() {
    return (fs::path(ZUMLO_TEST_DATA) / "project" / "veza.zpf").string();
  }
  // The lines of the rows from `first` on, `count` of them.
  static std::string EmptyRows(int first, int count,
                               const std::string& word = "Row y = %: empty.") {
    std::string rows;
    for (int y = first; y < first + count; ++y) {
      std::string row = word;
      row.replace(row.find('%'), 1, std::to_string(y));
      rows += row + "\n";
    }
    return rows;
  }
};

TEST_F(DescribeTest, DescribesTheRoomAfterTheLinesInTheLanguageAsked) {
  const fs::path program =
      WriteFile("program.txt", "opakuj 2 krat poloz *opakuj\nvlavo vlavo vlavo\n");
  ASSERT_EQ(Describe({"--lang", "sk", "-e", "presun 3 0", "-f", program.string(), "-e", "oznac"}),
            kExitOk)
      << err.str();
  EXPECT_EQ(out.str(),
            "Miestnosť: dĺžka 20, šírka 10, výška 10.\n"
            "Zumlo stojí na políčku (3, 0) vo výške 0 a je otočený dopredu (+y).\n"
            "Pred ním je políčko (3, 1): bez tehál, bez značky.\n"
            "Pod ním: bez tehál, so značkou.\n"
            "Riadok y = 0: x = 3: Zumlo, so značkou; x = 4: výška 2 (2× #FFFF00).\n" +
                EmptyRows(1, 9, "Riadok y = %: prázdny."));
  EXPECT_EQ(err.str(), "");

  ASSERT_EQ(Describe({"-e", "left"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(),
            "Room of 20 by 10 cells, height 10.\n"
            "Zumlo stands on cell (0, 0) at height 0, facing to the back (-y).\n"
            "In front of him is the wall.\n"
            "Under him: no bricks, not marked.\n"
            "Row y = 0: x = 0: Zumlo.\n" +
                EmptyRows(1, 9));
}

TEST_F(DescribeTest, DescribesATaskOrItsRequiredStateWithTheProjectsColours) {
  ASSERT_EQ(Describe({Veza(), "--lang", "en", "-e", "move 2 3 left"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(),
            "Room of 20 by 10 cells, height 10.\n"
            "Zumlo stands on cell (2, 3) at height 0, facing to the back (-y).\n"
            "In front of him is cell (2, 2): no bricks, not marked.\n"
            "Under him: no bricks, not marked.\n" +
                EmptyRows(0, 3) +
                "Row y = 3: x = 2: Zumlo.\nRow y = 4: x = 2: height 2 (#FFFF00, cervena).\n" +
                EmptyRows(5, 5));

  ASSERT_EQ(Describe({Veza(), "--task", "1", "--required"}), kExitOk) << err.str();
  EXPECT_EQ(out.str(),
            "Room of 20 by 10 cells, height 10.\n"
            "Zumlo stands on cell (2, 3) at height 0, facing to the back (-y).\n"
            "In front of him is cell (2, 2): no bricks, not marked.\n"
            "Under him: no bricks, marked.\n" +
                EmptyRows(0, 3) +
                "Row y = 3: x = 2: Zumlo, marked.\n"
                "Row y = 4: x = 2: height 3 (#FFFF00, cervena, #FFFF00).\n" +
                EmptyRows(5, 5));
}

TEST_F(DescribeTest, AFailedLineIsToldOnTheErrorOutputAndTheRoomStillDescribed) {
  EXPECT_EQ(Describe({"-e", "put", "-e", "take take", "-e", "step"}), kExitRunFailed);
  EXPECT_EQ(err.str(), "zumlo-cli describe: !!! " + LMsgErrorZoberNietCo + ". !!!\n");
  EXPECT_EQ(out.str().substr(0, out.str().find("Row")),
            "Room of 20 by 10 cells, height 10.\n"
            "Zumlo stands on cell (1, 0) at height 0, facing right (+x).\n"
            "In front of him is cell (2, 0): no bricks, not marked.\n"
            "Under him: no bricks, not marked.\n");
}

TEST_F(DescribeTest, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--task", "1"}, "zumlo-cli describe: --task needs a project file (PROJECT.zpf)\n"},
      {{"--lang", "de"}, "zumlo-cli describe: "},
      {{"-f", (dir / "missing.txt").string()}, "zumlo-cli describe: cannot read '"},
      {{(dir / "missing.zpf").string()}, "zumlo-cli describe: "},
      {{Veza(), "--task", "2"}, "zumlo-cli describe: --task 2: the project has 1 task\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(c.args), kExitUsage) << c.args.front();
    EXPECT_EQ(err.str().substr(0, c.message.size()), c.message) << c.args.front();
    EXPECT_EQ(out.str(), "") << c.args.front();
  }
  EXPECT_EQ(Describe({"--help"}), kExitOk);
  EXPECT_NE(out.str().find("--required"), std::string::npos);
}

// A colour's name comes from the project: its control characters are written out, so that it
// cannot move the cursor or forge a line, and bytes that are not UTF-8 show as U+FFFD.
TEST_F(DescribeTest, WritesControlCharactersOfNamesOut) {
  const fs::path project = WriteFile(
      "colours.zpf",
      "ver=2.4\r\nlevel a\r\nroomx=3\r\nroomy=1\r\nbricks\r\n1 0 200\r\n*bricks\r\n*level\r\n"
      "colors\r\nred\x1b[2K\x01\xff 200 0 0\r\n*colors\r\n");
  ASSERT_EQ(Describe({project.string()}), kExitOk) << err.str();
  EXPECT_NE(out.str().find("top brick red\\e[2K\\x01\xEF\xBF\xBD, not marked."), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace zumlo::cli
