#include "run_cmd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli.h"
#include "run_fixture.h"
#include "session.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

using RunCmdTest = RunFixture;

TEST_F(RunCmdTest, PrintsEachTypedLineAsTheHistoryShowsIt) {
  EXPECT_EQ(Run({"-e", "opakuj 3 krat krok *opakuj vlavo", "--lang", "sk"}), kExitOk);
  EXPECT_EQ(out.str(), "opakuj 3 krat krok *opakuj vlavo\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Run({"-e", "   ", "-e", "  step   left ", "-e", ""}), kExitOk);
  EXPECT_EQ(out.str(), "step left\n");
}

TEST_F(RunCmdTest, AFailedRunPrintsItsErrorAndLaterLinesStillRun) {
  EXPECT_EQ(Run({"--lang", "sk", "-e", "krok skok krok", "-e", "krok", "-e", "vlavo vlavo krok"}),
            kExitRunFailed);
  EXPECT_EQ(out.str(), "krok skok krok\n!!! Nepoznám príkaz skok. !!!\nkrok\nvlavo vlavo krok\n");
}

// A pupil's file of typed lines cannot erase the terminal, move its cursor or forge a line:
// the history, the error repeating a word and the debug line write control characters out.
TEST_F(RunCmdTest, ControlCharactersOfTypedLinesAreWrittenOut) {
  WriteFile("lines.txt", "step\x1b[2J\rsolved\nleft \x07pause\xC2\x9B step\n\xff");
  EXPECT_EQ(Run({"-f", (dir / "lines.txt").string(), "-e", "pause x\x1b[1A"}),
            kExitRunFailed);
  EXPECT_EQ(out.str(),
            "step\\e[2J\n!!! Unknown command step\\e[2j. !!!\n"
            "solved\n!!! Unknown command solved. !!!\n"
            "left \\x07pause\\u{009B} step\n!!! Unknown command \\x07pause\\u{009B}. !!!\n"
            "\xEF\xBF\xBD\n!!! Unknown command \xEF\xBF\xBD. !!!\n"
            "pause x\\e[1A\n"
            "debug: last=pause next=x\\e[1A iteration=0 wall=true free=false brick=false "
            "marker=false\n"
            "!!! Unknown command x\\e[1a. !!!\n");
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

TEST_F(RunCmdTest, EachPausePrintsTheDebugWindowAndTheRunGoesOn) {
  EXPECT_EQ(Run({"--lang", "sk", "-e", "krok krok pozastav vlavo krok pozastav"}), kExitRunFailed);
  EXPECT_EQ(out.str(),
            "krok krok pozastav vlavo krok pozastav\n"
            "debug: last=pozastav next=vlavo iteration=0 wall=nepravda free=pravda brick=nepravda "
            "marker=nepravda\n"
            "!!! Zumlo nemá voľno, nemôže urobiť krok.. !!!\n");
  EXPECT_EQ(Run({"-e", "fast repeat 2 times left left pause *repeat step"}), kExitOk);
  EXPECT_EQ(out.str(),
            "fast repeat 2 times left left pause *repeat step\n"
            "debug: last=fast next=repeat iteration=2 wall=true free=false brick=false "
            "marker=false\n"
            "debug: last=repeat next=step iteration=1 wall=false free=true brick=false "
            "marker=false\n");
  // A pause with nothing after it ends the run in the same pass; the window still showed.
  EXPECT_EQ(Run({"-e", "step step pause"}), kExitOk);
  EXPECT_EQ(out.str(),
            "step step pause\n"
            "debug: last=pause next= iteration=0 wall=false free=true brick=false "
            "marker=false\n");
}

TEST_F(RunCmdTest, UserCommandsComeFromTheSession) {
  Session session;
  SetLang(TLang::LANG_SK);
  session.cmdList.Add("Chod", TCmd{{"prikaz Chod", "krok krok", "*prikaz"}, 0});
  session.cmdList.Add("r", TCmd{{"prikaz r", "r krok", "*prikaz"}, 0});
  EXPECT_EQ(RunTypedLines(session, {"chod vlavo vlavo vlavo CHOD", "ak je chod tak krok *ak"}, out),
            kExitRunFailed);
  EXPECT_EQ(session.world.Current.Zumlo.Pos, (TPoint{2, 2}));
  EXPECT_EQ(out.str(),
            "chod vlavo vlavo vlavo CHOD\nak je chod tak krok *ak\n"
            "!!! Chybna štruktúra podmienky. !!!\n");
  out.str("");
  EXPECT_EQ(RunTypedLines(session, {"rychlo r"}, out), kExitRunFailed);
  EXPECT_EQ(out.str(),
            "rychlo r\n!!! Príliš veľa čakajúcich príkazov, program sa asi zacyklil. !!!\n");
  // Without a project there are no user commands.
  EXPECT_EQ(Run({"--lang", "sk", "-e", "chod"}), kExitRunFailed);
  EXPECT_EQ(out.str(), "chod\n!!! Nepoznám príkaz chod. !!!\n");
}

TEST_F(RunCmdTest, ReadsLinesFromFilesWithAnyLineEnd) {
  // Tabs indent a solution file as blanks would; an input line cannot hold a tab.
  fs::path file =
      WriteFile("lines.txt", "\xEF\xBB\xBFstep\r\n\r\nleft  left\rstep\n\tstep\tleft\n\t\n");
  EXPECT_EQ(Run({"-e", "step", "-f", file.string(), "-e", "left"}), kExitOk);
  EXPECT_EQ(out.str(), "step\nstep\nleft left\nstep\nstep left\nleft\n");
  EXPECT_EQ(Run({"-f", (dir / "missing.txt").string()}), kExitUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("cannot read"), std::string::npos);
  EXPECT_EQ(Run({"-f", dir.string()}), kExitUsage);
}

// The -f files are bounded in bytes and in lines, all together, before anything runs.
TEST_F(RunCmdTest, LineFilesBeyondTheBoundsAreRefused) {
  const std::string kRefused = "too large: the -f files together may hold at most 16 MiB";
  const fs::path atBound = WriteFile("bound.txt", std::string(999'999, '\n') + "step");
  EXPECT_EQ(Run({"-f", atBound.string()}), kExitOk);
  EXPECT_EQ(out.str(), "step\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const fs::path lines = WriteFile("lines.txt", std::string(1'000'001, '\n'));
  const fs::path half = WriteFile("half.txt", std::string(600'000, '\n'));
  const fs::path bytes = WriteFile("bytes.txt", std::string((16u << 20) + 1, 'a'));
  const std::vector<Case> cases = {
      {"one line too many", {"-f", lines.string()}},
      {"two files too many lines together", {"-f", half.string(), "-f", half.string()}},
      {"one byte too many", {"-f", bytes.string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.args), kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(kRefused), std::string::npos) << err.str();
  }
  EXPECT_EQ(Run({"--help"}), kExitOk);
  EXPECT_NE(out.str().find("at most 16 MiB and 1,000,000 lines"), std::string::npos);
#if defined(__unix__)
  // An endless device is not even read.
  EXPECT_EQ(Run({"-f", "/dev/zero"}), kExitUsage);
  EXPECT_EQ(err.str(), "zumlo-cli run: cannot read '/dev/zero': It is not a regular file.\n");
#endif
}

TEST_F(RunCmdTest, StepLimitAndSeed) {
  EXPECT_EQ(Run({"--max-steps", "3", "-e", "left left left", "-e", "repeat 5 times left *repeat"}),
            kExitRunFailed);
  EXPECT_EQ(out.str(),
            "left left left\nrepeat 5 times left *repeat\n"
            "!!! The program reached the allowed number of statements and was stopped. !!!\n");
  const std::vector<std::string> random = {
      "--seed", "12345", "-e", "repeat 12 times if is random then left *if pause *repeat"};
  EXPECT_EQ(Run(random), kExitOk);
  std::string first = out.str();
  EXPECT_EQ(Run(random), kExitOk);
  EXPECT_EQ(out.str(), first);
}

TEST_F(RunCmdTest, ReadsZumloIniOfTheWorkingDirectory) {
  WriteFile("zumlo.ini", "lang\r\nsk\r\ncolors\r\ncervena 255 0 0\r\n*colors\r\n");
  fs::path before = fs::current_path();
  fs::current_path(dir);
  int slovak = Run({"-e", "polozf cervena krok"});
  std::string slovakOut = out.str();
  int english = Run({"--lang", "en", "-e", "putc cervena step"});
  std::string englishOut = out.str();
  fs::current_path(before);
  EXPECT_EQ(slovak, kExitOk);
  EXPECT_EQ(slovakOut, "polozf cervena krok\n");
  EXPECT_EQ(english, kExitOk);
  EXPECT_EQ(englishOut, "putc cervena step\n");
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

// A failure names its row.
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class RunUsageTest : public RunCmdTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(RunUsageTest, RefusesWithAMessage) {
  EXPECT_EQ(Run(GetParam().args), kExitUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Options, RunUsageTest,
    testing::Values(
        UsageCase{"Language", {"--lang", "de", "-e", "step"}, "--lang must be sk or en"},
        UsageCase{"MissingValue", {"-e"}, "needs a value"},
        UsageCase{"Unknown", {"--bogus"}, "unknown option '--bogus'"},
        UsageCase{"TaskWithoutProject", {"--task", "2", "-e", "step"}, "--task needs a project"},
        UsageCase{"TaskZero", {"a.zpf", "--task", "0"}, "--task needs a task number"},
        UsageCase{"NegativeSeed", {"--seed", "-1"}, "--seed needs a number"},
        UsageCase{"NoSteps", {"--max-steps", "0"}, "--max-steps needs a positive number"},
        UsageCase{"TwoProjects", {"a.zpf", "b.zpf"}, "more than one project"},
        UsageCase{
            "SecondSave", {"--save", "a.zpf", "--save", "b.zpf"}, "--save given more than once"},
        UsageCase{"MissingProject",
                  {"missing.zpf", "--task", "2", "-e", "step"},
                  "missing.zpf: Error has occurred while opening file."}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(RunCmdTest, HelpExplainsTheOptions) {
  EXPECT_EQ(Run({"--help"}), kExitOk);
  for (const char* word : {"-e LINE", "-f FILE", "--lang", "--task", "--seed", "--max-steps",
                           "debug: last=", "Exit status"})
    EXPECT_NE(out.str().find(word), std::string::npos) << word;
  out.str("");
  EXPECT_EQ(Main({"help"}, out, err), kExitOk);
  EXPECT_NE(out.str().find("run "), std::string::npos);
}

}  // namespace
}  // namespace zumlo::cli
