// The option reader every subcommand of zumlo-cli shares, on a small command line of its own.
#include "options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli.h"

namespace zumlo::cli {
namespace {

struct Toy {
  RunOptions run;
  bool flag = false;
  std::string output;
};

CommandLine ToyLine(Toy& toy) {
  CommandLine line{"toy", "[PROJECT.zpf] [options]", "Plays.\n", {}, "Exit status: 0.\n", {}, {}};
  AddRunLineOptions(line, toy.run);
  line.options.push_back(FlagOption("--flag", "a flag", toy.flag));
  line.options.push_back({{"-o", "--output"},
                          "OUT.png",
                          "a long explanation that goes on and on so that the help has to wrap "
                          "it onto a second line and a third one, beneath itself",
                          [&toy](const std::string& value) {
                            toy.output = value;
                            return std::optional<std::string>();
                          }});
  return line;
}

TEST(OptionsTest, ReadsValuesFromTheNextArgumentOrAfterAnEqualsSign) {
  Toy toy;
  std::ostringstream err;
  ASSERT_EQ(ReadCommandLine(ToyLine(toy),
                            {"p.zpf", "--lang=SK", "-e", "--flag", "--max-steps", "5000000000",
                             "--output=a=b.png", "--flag", "-f", "x.txt", "--task", "2"},
                            err),
            CommandLineRead::Go)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(toy.run.project, "p.zpf");
  EXPECT_EQ(toy.run.lang, TLang::LANG_SK);
  // A value is taken as it is, even one that looks like an option.
  ASSERT_EQ(toy.run.sources.size(), 2u);
  EXPECT_EQ(toy.run.sources[0].text, "--flag");
  EXPECT_EQ(toy.run.sources[1].kind, LineSource::Kind::File);
  EXPECT_EQ(toy.run.maxSteps, 5000000000u);
  EXPECT_EQ(toy.output, "a=b.png");
  EXPECT_TRUE(toy.flag);
  EXPECT_EQ(toy.run.task, 2u);
}

TEST(OptionsTest, DoubleDashEndsTheOptions) {
  Toy toy;
  std::ostringstream err;
  ASSERT_EQ(ReadCommandLine(ToyLine(toy), {"--flag", "--", "--help"}, err), CommandLineRead::Go)
      << err.str();
  EXPECT_EQ(toy.run.project, "--help");
  Toy second;
  EXPECT_EQ(ReadCommandLine(ToyLine(second), {"--", "a.zpf", "--", "b.zpf"}, err),
            CommandLineRead::Refused)
      << "only the first -- ends the options; the second is an argument";
  EXPECT_NE(err.str().find("more than one project given: '--'"), std::string::npos) << err.str();
}

TEST(OptionsTest, HelpEndsTheReadingBeforeLaterMistakes) {
  Toy toy;
  std::ostringstream err;
  EXPECT_EQ(ReadCommandLine(ToyLine(toy), {"--flag", "-h", "--bogus"}, err), CommandLineRead::Help);
  EXPECT_EQ(ReadCommandLine(ToyLine(toy), {"--bogus", "--help"}, err), CommandLineRead::Refused);
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

// A failure names its row.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class OptionsRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(OptionsRefusalTest, NamesTheMistakeAndPointsToTheHelp) {
  Toy toy;
  std::ostringstream err;
  EXPECT_EQ(ReadCommandLine(ToyLine(toy), GetParam().args, err), CommandLineRead::Refused);
  EXPECT_EQ(err.str(), std::string("zumlo-cli toy: ") + GetParam().message +
                           "\nRun 'zumlo-cli toy --help' for the options.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, OptionsRefusalTest,
    testing::Values(
        Refusal{"Unknown", {"--bogus=1"}, "unknown option '--bogus'"},
        Refusal{"MissingValue", {"-o"}, "option '-o' needs a value (OUT.png)"},
        Refusal{"ValueOfAFlag", {"--flag=yes"}, "option '--flag' takes no value"},
        Refusal{"SecondProject", {"a.zpf", "-", "b.zpf"}, "more than one project given: '-'"},
        Refusal{"Language", {"--lang", "de"}, "--lang must be sk or en, not 'de'"},
        Refusal{"TaskZero", {"--task", "0"}, "--task needs a task number from 1, not '0'"},
        Refusal{"SeedTooLarge",
                {"--seed", "4294967296"},
                "--seed needs a number from 0 to 4294967295, not '4294967296'"},
        Refusal{"NoSteps", {"--max-steps=0"}, "--max-steps needs a positive number, not '0'"},
        Refusal{"EmptyValue", {"--max-steps="}, "--max-steps needs a positive number, not ''"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(OptionsTest, AnArgumentThatIsNoOptionIsRefusedWithoutAPositionalReader) {
  bool flag = false;
  CommandLine line{"toy", "", "", {FlagOption("--flag", "", flag)}, "", {}, {}};
  std::ostringstream err;
  EXPECT_EQ(ReadCommandLine(line, {"p.zpf"}, err), CommandLineRead::Refused);
  EXPECT_NE(err.str().find("unexpected argument 'p.zpf'"), std::string::npos) << err.str();
}

TEST(OptionsTest, HelpListsEveryOptionInOneColumnWithinTheWidth) {
  Toy toy;
  const std::string help = HelpText(ToyLine(toy));
  EXPECT_TRUE(help.starts_with("Usage: zumlo-cli toy [PROJECT.zpf] [options]\n\nPlays.\n"));
  EXPECT_TRUE(help.ends_with("  -h, --help            show this text\n\nExit status: 0.\n"));
  // Explanations begin in one column and wrap beneath it.
  EXPECT_NE(help.find("\n  -o, --output OUT.png  a long explanation"), std::string::npos) << help;
  EXPECT_NE(help.find("\n                        wrap it onto"), std::string::npos) << help;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;
}

}  // namespace
}  // namespace zumlo::cli
