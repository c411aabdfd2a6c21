// A class graded in parts (grade --shard K/N) and the parts joined (grade --merge): the joined
// CSV file and table equal one grading of the whole class byte for byte, whatever the number of
// parts and the order they are given in; parts that cannot be joined are refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli.h"
#include "run_fixture.h"
#include "session.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class GradePartsTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    MakeClass();
  }

  // The teacher's tasks Put and Mark; seven pupils, among them names the CSV file quotes or
  // guards.
  void MakeClass() {
    WritePutAndMarkTasks();
    WriteFile("solved.txt", "put\n");
    WriteFile("marks.txt", "mark\n");
    WriteFile("error.txt", "left step\n");
    WriteFile("with, comma \"quoted\".txt", "put mark\n");
    WriteFile("=sum.txt", "fast repeat 3 times put *repeat\n");
    WriteFile("runaway.txt", "while is not wall do left left left left *while\n");
    pupils = {"solved.txt", "marks.txt",  "error.txt",  "with, comma \"quoted\".txt",
              "=sum.txt",   "absent.txt", "runaway.txt"};
  }

  // The arguments of a grading of `pupils` with `options`.
  std::vector<std::string> Args(std::vector<std::string> options) const {
    std::vector<std::string> args = {"tasks.zpf", "--max-steps", "1000", "--jobs", "3"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("--");
    args.insert(args.end(), pupils.begin(), pupils.end());
    return args;
  }

  // Grades the class in `n` parts, part1.csv ... partN.csv; the parts' names, the last first.
  std::vector<std::string> GradeInParts(int n) {
    std::vector<std::string> parts;
    for (int k = 1; k <= n; ++k) {
      const std::string part = "part" + std::to_string(k) + ".csv";
      EXPECT_EQ(
          Grade(Args({"--shard", std::to_string(k) + "/" + std::to_string(n), "--csv", part})),
          kExitOk)
          << err.str();
      parts.insert(parts.begin(), part);
    }
    return parts;
  }

  int Merge(const std::vector<std::string>& parts, const std::string& csv = "all.csv") {
    std::vector<std::string> args = {"--merge", "--csv", csv, "--"};
    args.insert(args.end(), parts.begin(), parts.end());
    return Grade(args);
  }

  std::vector<std::string> pupils;
};

// One part, several, one a pupil, and more parts than pupils (two of nine grade nobody).
TEST_F(GradePartsTest, MergedPartsEqualOneGradingOfTheWholeClassByteForByte) {
  ASSERT_EQ(Grade(Args({"--csv", "whole.csv"})), kExitOk) << err.str();
  const std::string table = out.str();
  const std::string csv = ReadFile("whole.csv");
  ASSERT_NE(csv.find("\"with, comma \"\"quoted\"\".txt\""), std::string::npos);
  ASSERT_NE(csv.find("'=sum.txt"), std::string::npos);
  for (const int n : {1, 2, 3, 7, 9}) {
    SCOPED_TRACE(std::to_string(n) + " parts");
    const std::vector<std::string> parts = GradeInParts(n);
    ASSERT_EQ(Merge(parts), kExitOk) << err.str();
    EXPECT_EQ(ReadFile("all.csv"), csv);
    EXPECT_EQ(out.str(), table);
    EXPECT_EQ(err.str(), "");
  }
}

TEST_F(GradePartsTest, APartGradesEveryNthPupilAndGivesTheirPlacesInTheClass) {
  ASSERT_EQ(Grade(Args({"--shard", "2/3", "--csv", "part.csv"})), kExitOk) << err.str();
  EXPECT_EQ(
      ReadFile("part.csv"),
      "number,of,pupil,task,result,differences,statements,message,room,rooms,limit,"
      "checked\r\n"
      "2,7,marks.txt,Put,unsolved,2,1,\"cell (0, 0): a mark, required no mark; cell (1, 0): "
      "bricks none, required #FFFF00\",,,,lines\r\n"
      "2,7,marks.txt,Mark,solved,0,1,,,,,lines\r\n"
      "5,7,'=sum.txt,Put,unsolved,1,7,\"cell (1, 0): bricks #FFFF00 #FFFF00 #FFFF00, required "
      "#FFFF00\",,,,lines\r\n"
      "5,7,'=sum.txt,Mark,unsolved,2,7,\"cell (0, 0): no mark, required a mark; cell (1, 0): "
      "bricks #FFFF00 #FFFF00 #FFFF00, required none\",,,,lines\r\n");
  EXPECT_EQ(out.str().find("solved.txt "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Solved per task: Put 0 of 2, Mark 1 of 2"), std::string::npos)
      << out.str();
}

TEST_F(GradePartsTest, PartsThatCannotBeJoinedAreRefusedAndNothingIsWritten) {
  const std::vector<std::string> parts = GradeInParts(3);
  ASSERT_EQ(Grade(Args({"--csv", "whole.csv"})), kExitOk);
  WriteFile("all.csv", "as it was");
  struct Case {
    std::vector<std::string> parts;
    std::string says;
  };
  const Case cases[] = {
      {{"part1.csv", "part3.csv"}, "no part holds pupils 2, 5 of 7: is a part missing?"},
      {{"part1.csv", "part2.csv", "part3.csv", "part2.csv"}, "is in both 'part2.csv' and"},
      {{"part1.csv", "whole.csv"}, "'whole.csv' is not the CSV file of a part"},
      {{"part1.csv", "nowhere.csv"}, "cannot read 'nowhere.csv'"},
      {{}, "no part's CSV file given"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Merge(c.parts), kExitUsage) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(ReadFile("all.csv"), "as it was");
  }
  // A part of another class.
  WriteFile("other.csv",
            "number,of,pupil,task,result,differences,statements,message,room,rooms,limit,"
            "checked\r\n"
            "1,3,x.txt,Put,solved,0,1,,,,,lines\r\n");
  EXPECT_EQ(Merge({"part1.csv", "other.csv"}), kExitUsage);
  EXPECT_NE(err.str().find("classes of 7 and of 3 pupils"), std::string::npos) << err.str();
  // A row cut short.
  WriteFile("cut.csv", ReadFile("part2.csv").substr(0, ReadFile("part2.csv").size() - 1));
  EXPECT_EQ(Merge({"part1.csv", "cut.csv", "part3.csv"}), kExitUsage);
  EXPECT_NE(err.str().find("a row does not end as a CSV row does"), std::string::npos);
  EXPECT_EQ(ReadFile("all.csv"), "as it was");
}

TEST_F(GradePartsTest, AShardIsKOfN) {
  for (const char* bad : {"0/3", "4/3", "3", "a/b", "1/0", "1/2/3", "-1/2", "2/1000001"}) {
    EXPECT_EQ(Grade(Args({"--shard", bad})), kExitUsage) << bad;
    EXPECT_NE(err.str().find("--shard needs K/N"), std::string::npos) << bad << ": " << err.str();
  }
  EXPECT_EQ(Grade({"--merge", "--shard", "1/2", "part1.csv"}), kExitUsage);
  EXPECT_NE(err.str().find("--shard does not go with it"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace zumlo::cli
