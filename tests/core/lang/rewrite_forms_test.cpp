// The interpreter keeps the texts it rewrites statements into as forms made into text on
// demand, and reads compound statements once per buffer. Run tick by tick, a program must go
// exactly as it goes when every rewritten text is written out and read again: the same stack
// texts after every statement, the same world, the same errors.

#include <memory>

#include "case_name.h"
#include "run_fixture.h"

namespace zumlo {
namespace {

constexpr TLang SK = TLang::LANG_SK;
constexpr TLang EN = TLang::LANG_EN;

struct Definition {
  const char* name;
  std::vector<std::string> lines;
};

struct Program {
  const char* name;
  TLang lang;
  std::vector<Definition> definitions;
  // Run as given, without tidying the blanks as the input line would.
  std::string line;
  // Switch to the other language before this tick (0: never); the texts pushed before keep
  // the words they were made of, which no longer read as statements.
  int switchLanguageAt = 0;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// What one tick leaves behind.
struct Snapshot {
  std::vector<std::string> items;
  std::string next;
  TPoint pos;
  int orientation;
  std::int32_t iteration;
  bool condResult;
  std::vector<std::string> history;
  bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "pos " << s.pos.X << "," << s.pos.Y << " facing " << s.orientation << " iteration "
      << s.iteration << " next \"" << s.next << "\" stack [";
  for (const std::string& item : s.items) *os << '"' << item << "\" ";
  *os << "] history [";
  for (const std::string& line : s.history) *os << line << ' ';
  *os << ']';
}

enum class Mode {
  Slow,          // a tick per statement
  FastWatched,   // fast, the host looking at the stack after every statement
  FastEvery3,    // fast, the host looking every third statement, or
  FastEvery5,    // every fifth: in the middle of what a fast run carries out in one stretch
  FastUnwatched  // fast, the host let in only every few milliseconds
};

std::vector<Snapshot> Trace(const Program& program, bool forms, Mode mode = Mode::Slow) {
  SetLang(program.lang);
  auto s = std::make_unique<Session>();
  FakeHost host(s->globals);
  s->interpreter.SetHost(host);
  s->interpreter.SetRewriteForms(forms);
  s->random.Seed(7);
  // Programs that never end stop at the same statement in every mode.
  s->interpreter.SetStepLimit(400);
  for (const Definition& d : program.definitions) s->cmdList.Add(d.name, TCmd{d.lines, 0});
  (*s->world.Current.Bricks)[6][0] = {kYellow, kYellow};
  auto snapshot = [&] {
    s->interpreter.RedrawDebug();
    return Snapshot{s->stack.Items(),
                    s->interpreter.DebugValues().NextCmd,
                    s->world.Current.Zumlo.Pos,
                    s->world.Current.Zumlo.Orientation,
                    s->interpreter.Iteracia(),
                    s->globals.CondResult,
                    host.history};
  };
  std::vector<Snapshot> trace;
  s->globals.ShowGraphic = true;
  if (mode != Mode::Slow) {
    // The language switch is left to the slow runs.
    if (mode != Mode::FastUnwatched) {
      s->interpreter.SetEventInterval(std::chrono::nanoseconds(mode == Mode::FastWatched ? 0 : 1));
      s->interpreter.SetStatementsPerClockLook(mode == Mode::FastEvery3 ? 3 : 5);
      host.onEvents = [&] { trace.push_back(snapshot()); };
    }
    s->interpreter.RunCommand((program.lang == SK ? "rychlo " : "fast ") + program.line);
    host.onEvents = nullptr;
    trace.push_back(snapshot());
    SetLang(TLang::LANG_EN);
    return trace;
  }
  s->interpreter.RunCommand(program.line);
  trace.push_back(snapshot());
  for (int tick = 1; host.TimerRunning() && tick < 1000; ++tick) {
    if (tick == program.switchLanguageAt)
      SetLang(program.lang == TLang::LANG_SK ? TLang::LANG_EN : TLang::LANG_SK);
    s->interpreter.Timer1Timer();
    trace.push_back(snapshot());
  }
  SetLang(TLang::LANG_EN);
  return trace;
}

const Definition kFree{"p", {"condition p", "if is free then true else false *if", "*condition"}};
const Definition kVolno{"p",
                        {"podmienka p", "ak je volno tak pravda inak nepravda *ak", "*podmienka"}};

// A line long enough that its end words are found once for the whole line, not by scanning
// each body: `program`, many blanks and a turn.
std::string LongLine(const std::string& program) {
  return program + std::string(4100, ' ') + "left";
}

class RewriteFormsTest : public testing::TestWithParam<Program> {};

TEST_P(RewriteFormsTest, RunsAsTheWrittenOutTextsDo) {
  const std::vector<Snapshot> plain = Trace(GetParam(), false);
  const std::vector<Snapshot> forms = Trace(GetParam(), true);
  ASSERT_EQ(forms.size(), plain.size());
  for (std::size_t tick = 0; tick < plain.size(); ++tick)
    ASSERT_EQ(forms[tick], plain[tick]) << "tick " << tick;
}

TEST_P(RewriteFormsTest, RunsFastAsTheWrittenOutTextsDo) {
  if (GetParam().switchLanguageAt != 0) GTEST_SKIP() << "the language changes between ticks";
  // The debug window keeps the next statement it showed last, which differs by mode.
  auto end = [](std::vector<Snapshot> trace) {
    Snapshot last = trace.back();
    last.next.clear();
    return last;
  };
  const Snapshot slow = end(Trace(GetParam(), false));
  for (Mode mode : {Mode::FastWatched, Mode::FastEvery3, Mode::FastEvery5, Mode::FastUnwatched}) {
    const std::vector<Snapshot> plain = Trace(GetParam(), false, mode);
    const std::vector<Snapshot> forms = Trace(GetParam(), true, mode);
    ASSERT_EQ(forms.size(), plain.size());
    for (std::size_t round = 0; round < plain.size(); ++round)
      ASSERT_EQ(forms[round], plain[round])
          << "mode " << static_cast<int>(mode) << " event round " << round;
    // A fast run takes the rest of a statement without pushing it when the host does not look;
    // it ends as the slow run does.
    EXPECT_EQ(end(forms), slow);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RewriteFormsTest,
    testing::Values(
        Program{"NestedRepeats",
                EN,
                {},
                "repeat 3 times step repeat 2 times left *repeat *repeat left"},
        Program{"RepeatWithUntidyBlanks", SK, {}, "opakuj 2 krat  krok    vlavo  *opakuj  krok"},
        Program{"RepeatInsideIfBranches",
                EN,
                {},
                "repeat 4 times if is wall then left else step *if *repeat"},
        Program{"RepeatRunsOutOfText", EN, {}, "repeat 3 times step *repeat repeat 2 times left"},
        Program{"UnknownWordInARepeatedBody", SK, {}, "opakuj 3 krat krok skok *opakuj"},
        Program{"IfOverRandomWithARest",
                EN,
                {},
                "repeat 9 times if is random then left else left left *if  left left *repeat"},
        Program{"IfWithoutTheBranchTaken",
                SK,
                {},
                "opakuj 5 krat ak je stena tak vlavo *ak krok *opakuj"},
        Program{"WhileOverBuiltInCondition", SK, {}, "kym nie je stena rob krok *kym vlavo"},
        Program{"WhileOverUserCondition", EN, {kFree}, "while is p do step *while left"},
        Program{"NegatedWhileOverUserCondition", SK, {kVolno}, "kym nie je P rob vlavo *kym krok"},
        Program{
            "WhileBodyWithUntidyBlanks", EN, {kFree}, "while is  p   do  step   left  left *while"},
        Program{"WhileBodyHoldingAnIf",
                EN,
                {kFree},
                "while is p do if is wall then left *if step *while"},
        Program{"WhileBodyHoldingAnElse", EN, {kFree}, "while is p do step else left *while"},
        Program{"NestedWhiles",
                EN,
                {kFree},
                "repeat 2 times while is p do step while is wall do left *while *while left "
                "*repeat"},
        Program{"IfOverUserCondition", SK, {kVolno}, "ak je p tak krok inak vlavo vlavo *ak krok"},
        Program{"RecursiveCommand",
                EN,
                {{"r", {"command r", "if is free then step r *if", "*command"}}, kFree},
                "r left left r"},
        Program{"UserConditionNamedResult",
                EN,
                {kFree, {"result", {"condition result", "false", "*condition"}}},
                "while is p do step *while if is p then left *if"},
        Program{"UserConditionNamedLikeABuiltIn",
                EN,
                {{"wall", {"condition wall", "if is free then false else true *if", "*condition"}}},
                "while is not wall do step *while left"},
        Program{"WhileBodyHoldingAWholeIfElse", EN, {kFree},
                "while is p do if is wall then left else step *if *while right"},
        Program{"WhileBodyHoldingNestedIfsAndAWhile", SK, {kVolno},
                "kym je p rob ak je volno tak kym nie je stena rob vlavo *kym ak je stena tak "
                "vlavo inak krok *ak *ak krok *kym vlavo"},
        Program{"WhileBodyHoldingAnEndIfFirst", EN, {kFree},
                "while is p do step *if if is free then left *while"},
        Program{"LongLineOfNestedStatements", EN, {kFree},
                LongLine("repeat 2 times if is free then step while is p do step *while else "
                         "left *if repeat 1 times  if is wall then left *if *repeat *repeat")},
        Program{"LongLineEndWordBeyondTheBranch", SK, {},
                LongLine("opakuj 2 krat ak je volno tak opakuj 2 krat vlavo *ak krok *opakuj")},
        Program{"LongLineWhileBodyHoldingAnIf", EN, {kFree},
                LongLine("repeat 2 times while is p do step if is free then left *if *while "
                         "*repeat")},
        Program{"LanguageChangedInARepeat", SK, {}, "opakuj 5 krat krok *opakuj", 2},
        Program{"LanguageChangedInAWhile", EN, {kFree}, "while is p do step *while", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zumlo
