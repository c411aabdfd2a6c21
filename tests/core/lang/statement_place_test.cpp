// The statement that runs next, as the host is told it: where it was written, tick by tick.

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace zumlo {
namespace {

// Records every place the host is told, as "offset:words" of the line or "name@offset:words" of
// a definition's lines; "-" when nothing is to be shown.
class PlaceHost : public FakeHost {
 public:
  PlaceHost(const Globals& g, const Session& s) : FakeHost(g), s_(s) {}
  bool ShowsStatementPlace() const override { return true; }
  void ShowNextStatement(const std::optional<StatementPlace>& place) override {
    if (!place) {
      told.push_back("-");
      return;
    }
    std::string text;
    if (place->In == StatementPlace::Source::Line) {
      text = line.substr(place->Offset, place->Length);
    } else {
      const int index = s_.cmdList.IndexOf(place->Name);
      std::string joined;
      for (const std::string& l : s_.cmdList.Cmd(index).Lines) joined += l + '\n';
      text = place->Name + '@' + joined.substr(place->Offset, place->Length);
    }
    told.push_back(std::to_string(place->Offset) + ':' + text);
  }
  void AppendTypedLine(const std::string& typed) override { line = typed; }
  // The typed line as the history shows it.
  std::string line;
  std::vector<std::string> told;

 private:
  const Session& s_;
};

class StatementPlaceTest : public RunTest {
 protected:
  StatementPlaceTest() { s.interpreter.SetHost(places); }
  void RunToEnd() {
    for (int ticks = 0; places.TimerRunning() && ticks < 1000; ++ticks) Tick();
  }
  PlaceHost places{s.globals, s};
};

struct SlowCase {
  const char* name;
  const char* line;
  std::vector<std::string> told;
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class SlowRunPlaces : public StatementPlaceTest, public testing::WithParamInterface<SlowCase> {};

TEST_P(SlowRunPlaces, EachStatementThatRunsNextIsShownWhereItWasWritten) {
  Define("two", {"command two", "step", "  step", "*command"});
  Define("clear", {"condition clear", "true", "*condition"});
  s.robot.CmdOznac();
  Type(GetParam().line);
  RunToEnd();
  EXPECT_EQ(places.told, GetParam().told) << (places.history.empty() ? "" : places.history.back());
  EXPECT_TRUE(Idle());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SlowRunPlaces,
    testing::Values(
        SlowCase{"Plain", "step left  step", {"5:left", "10:step", "-"}},
        SlowCase{"Operands", "move 1 1 putc random left", {"9:putc random", "21:left", "-"}},
        // The rest of the repetitions shows as the repeat's head.
        SlowCase{"Repeat",
                 "repeat 2 times step *repeat left",
                 {"15:step", "0:repeat 2 times", "15:step", "28:left", "-"}},
        SlowCase{"NestedRepeat",
                 "repeat 2 times repeat 1 times left *repeat *repeat",
                 {"15:repeat 1 times", "30:left", "0:repeat 2 times", "15:repeat 1 times",
                  "30:left", "-"}},
        SlowCase{"While",
                 "while is marker do unmark *while left",
                 {"19:unmark", "0:while is marker do", "33:left", "-"}},
        SlowCase{"IfElse", "if is not marker then step else left *if", {"32:left", "-"}},
        // The condition's statements show in its definition, the rewritten test as the if.
        SlowCase{"UserCondition",
                 "if is clear then left *if",
                 {"16:clear@true", "0:if is clear then", "17:left", "-"}},
        SlowCase{"WhileUserCondition",
                 "while is not clear do left *while",
                 {"16:clear@true", "0:while is not clear do", "0:while is not clear do", "-"}},
        SlowCase{"UserCommand", "two left", {"12:two@step", "19:two@step", "4:left", "-"}}),
    [](const testing::TestParamInfo<SlowCase>& info) { return info.param.name; });

TEST_F(StatementPlaceTest, AFastRunShowsNothingUntilPausedAndNothingOnceItGoesOnFast) {
  Type("fast step step pause left step");
  ASSERT_TRUE(s.interpreter.Pause());
  EXPECT_EQ(places.told, (std::vector<std::string>{"21:left"}));
  s.interpreter.BStepClick();
  EXPECT_EQ(places.told.back(), "26:step");
  s.interpreter.BContinueClick();
  EXPECT_EQ(places.told.back(), "-");
  RunToEnd();
  EXPECT_EQ(places.told.size(), 3u);
}

TEST_F(StatementPlaceTest, APausedSlowRunShowsTheStatementEachStepBrings) {
  Type("pause repeat 2 times left *repeat");
  EXPECT_EQ(places.told, (std::vector<std::string>{"6:repeat 2 times"}));
  s.interpreter.BStepClick();
  s.interpreter.BStepClick();
  EXPECT_EQ(places.told.back(), "6:repeat 2 times");
  s.interpreter.BStopClick();
  EXPECT_EQ(places.told.back(), "-");
}

TEST_F(StatementPlaceTest, TextsWrittenAnewHaveNoPlace) {
  // Without the kept forms the rest of the repetitions is a new text.
  s.interpreter.SetRewriteForms(false);
  Type("pause repeat 2 times left *repeat");
  s.interpreter.BStepClick();
  s.interpreter.BStepClick();
  EXPECT_EQ(s.interpreter.NextStatementPlace(), std::nullopt);
  s.interpreter.BStopClick();
}

// The same statement asked for again reads with the words of the language now in use.
TEST_F(StatementPlaceTest, AStatementShownAgainReadsWithTheWordsOfTheLanguageNowInUse) {
  Type("pause repeat 2 times left *repeat");
  ASSERT_EQ(places.told.back(), "6:repeat 2 times");
  SetLang(TLang::LANG_SK);
  s.interpreter.BContinueClick();
  // "repeat" is no statement word in Slovak: the head is that word alone.
  EXPECT_EQ(places.told.back(), "6:repeat");
  s.interpreter.BStopClick();
}

}  // namespace
}  // namespace zumlo
