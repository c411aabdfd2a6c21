#include "lang/interpreter.h"

#include "case_name.h"
#include "run_fixture.h"

namespace zumlo {
namespace {

using Items = std::vector<std::string>;

class InterpreterTest : public RunTest {};

TEST_F(InterpreterTest, SlowRunTakesOneStatementPerTick) {
  SetLang(TLang::LANG_SK);
  Type("  krok   krok vlavo ");
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  EXPECT_EQ(s.stack.Items(), Items{"krok vlavo"});
  EXPECT_TRUE(host.TimerRunning());
  EXPECT_TRUE(host.StopWindowVisible());
  EXPECT_FALSE(host.InputEnabled());
  Tick();
  EXPECT_EQ(Pos(), (TPoint{2, 0}));
  EXPECT_EQ(Orientation(), 0);
  Tick();
  EXPECT_EQ(Orientation(), 1);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(scene.drawn, 3);
  EXPECT_EQ(host.roomDrawn, 1);  // the end of the run
}

TEST_F(InterpreterTest, ATypedLineIsTidiedShownAndMarksTheProjectChanged) {
  s.globals.WasChanged = false;
  EXPECT_FALSE(s.TypeLine("   "));
  EXPECT_FALSE(s.globals.WasChanged);
  EXPECT_TRUE(host.typed.empty());
  std::vector<std::string> before;
  s.globals.ShowGraphic = false;
  EXPECT_TRUE(s.TypeLine("  step    left ", [&](const std::string& line) {
    before.push_back(line);
    EXPECT_EQ(Pos(), (TPoint{0, 0}));  // called before the line runs
  }));
  EXPECT_EQ(host.typed, Items{"step left"});
  EXPECT_EQ(before, Items{"step left"});
  EXPECT_TRUE(s.globals.WasChanged);
  EXPECT_TRUE(host.TimerRunning());  // slow mode, whatever the mode before
  RunToEnd();
  EXPECT_EQ(Orientation(), 1);
}

TEST_F(InterpreterTest, SingleStatementNeverBeginsARun) {
  Type("step");
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  EXPECT_EQ(host.timerStarts, 0);
  EXPECT_FALSE(host.StopWindowVisible());
  EXPECT_EQ(host.focuses, 1);  // EndProgram ran all the same
  EXPECT_TRUE(Idle());
}

TEST_F(InterpreterTest, RepeatPushesItselfWithOneRepetitionLess) {
  SetLang(TLang::LANG_SK);
  Type("opakuj 3 krat krok *opakuj vlavo");
  EXPECT_EQ(s.stack.Items(), (Items{"vlavo", "opakuj 2 krat krok  *opakuj", "krok "}));
  std::vector<int> iterations{s.interpreter.Iteracia()};
  while (host.TimerRunning()) {
    Tick();
    iterations.push_back(s.interpreter.Iteracia());
  }
  EXPECT_EQ(iterations, (std::vector<int>{3, 3, 2, 2, 1, 1, 1}));
  EXPECT_EQ(Pos(), (TPoint{3, 0}));
  EXPECT_EQ(Orientation(), 1);
}

struct CountCase {
  const char* line;
  int steps;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class RepeatCountTest : public RunTest, public testing::WithParamInterface<CountCase> {};

TEST_P(RepeatCountTest, StepsAsOftenAsTheCountSays) {
  Type(GetParam().line);
  RunToEnd();
  EXPECT_EQ(Pos().X, GetParam().steps);
  EXPECT_TRUE(host.history.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatCountTest,
                         testing::Values(CountCase{"repeat 0 times step *repeat", 0},
                                         CountCase{"repeat 1 times step *repeat", 1},
                                         CountCase{"repeat -2 times step *repeat", 1},
                                         CountCase{"repeat 3 times *repeat step", 1},
                                         CountCase{"REPEAT 2 TIMES Step *Repeat", 2},
                                         CountCase{"repeat 2 times repeat 3 times step *repeat "
                                                   "*repeat",
                                                   6}),
                         [](const auto& info) {
                           return testing_support::CaseName(info.index, info.param.line);
                         });

TEST_F(InterpreterTest, MoveChecksTheRoom) {
  SetLang(TLang::LANG_SK);
  Type("presun 2 3 krok");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{3, 3}));
  Type("presun 20 0");
  EXPECT_EQ(LastError(), "!!! Nesprávne súradnice za príkazom presun. !!!");
  Type("presun 1");
  EXPECT_EQ(LastError(), "!!! Za príkazom presun očakávam dve čísla. !!!");
  EXPECT_EQ(Pos(), (TPoint{3, 3}));
}

TEST_F(InterpreterTest, WhileRunsUntilTheConditionFails) {
  SetLang(TLang::LANG_SK);
  (*s.world.Current.Bricks)[5][0] = {kYellow, kYellow};
  Type("kym je volno rob krok *kym");
  EXPECT_EQ(s.stack.Items(), (Items{"kym je volno rob krok  *kym", "krok "}));
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{4, 0}));
  EXPECT_TRUE(host.history.empty());
  SetLang(TLang::LANG_EN);
  Type("left left left while is not wall do step *while");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{4, 9}));
  EXPECT_TRUE(host.history.empty());
}

TEST_F(InterpreterTest, IfTakesOneBranch) {
  SetLang(TLang::LANG_SK);
  Type("ak je stena tak vlavo inak krok *ak");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  s.world.Current.Zumlo.Pos = {0, 0};
  s.world.Current.Zumlo.Orientation = 2;
  Type("ak je stena tak vlavo inak krok *ak");
  RunToEnd();
  EXPECT_EQ(Orientation(), 3);
  Type("ak nie je stena tak krok *ak");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{0, 1}));
}

TEST_F(InterpreterTest, UserConditionsRunBeforeTheirTest) {
  SetLang(TLang::LANG_SK);
  Define("p", {"podmienka p", "pravda", "*podmienka"});
  Type("ak je p tak krok inak vlavo *ak");
  EXPECT_EQ(s.stack.Items(), (Items{"ak je vysledok tak krok  inak vlavo  *ak", "pravda"}));
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  Type("kym je P rob krok *kym");
  EXPECT_EQ(s.stack.Items(), (Items{"ak je vysledok tak kym je p rob krok  *kym *ak",
                                    "ak je vysledok tak krok  *ak", "pravda"}));
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{19, 0}));
  EXPECT_EQ(LastError(), "!!! Zumlo nemá voľno, nemôže urobiť krok.. !!!");
}

TEST_F(InterpreterTest, NegatedUserConditionInEnglishWordOrder) {
  Define("p", {"condition p", "if is wall then true else false *if", "*condition"});
  Type("while is not p do step *while");
  EXPECT_EQ(s.stack.Items(),
            (Items{"if is not result then while is not p do step  *while *if",
                   "if is not result then step  *if", "if is wall then true else false *if"}));
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{19, 0}));
  EXPECT_TRUE(host.history.empty());
}

TEST_F(InterpreterTest, EmptyDefinitionsDoNothing) {
  Define("q", {"condition q", "*condition"});
  Define("e", {"command e", "  ", "*command"});
  s.globals.CondResult = false;
  Type("e if is q then step else left *if");
  RunToEnd();
  EXPECT_EQ(Orientation(), 1);
  EXPECT_EQ(Pos(), (TPoint{0, 0}));
  EXPECT_TRUE(host.history.empty());
}

TEST_F(InterpreterTest, UserCommandsAreFoundWhateverTheCase) {
  Define("Chod", {"command Chod", "step step", "*command"});
  Type("CHOD left left left chod");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{2, 2}));
}

// Words are read eight characters at a time: a word as long as that or longer, one that ends
// its text, and one that only begins like a statement word must read as they are written.
TEST_F(InterpreterTest, WordsOfAnyLengthReadWhereverTheyStand) {
  Define("lefter", {"command lefter", "left", "*command"});
  Define("stepstep", {"command stepstep", "step step", "*command"});
  Define("stepsteps", {"command stepsteps", "step step step", "*command"});
  Define("wide", {"command wide", "step  left         left   left step ", "*command"});
  struct Case {
    const char* name;
    const char* line;
    TPoint pos;
    int orientation;
  };
  const Case cases[] = {
      {"EightLettersLast", "left left left stepstep", {0, 2}, 3},
      {"EightLettersFirst", "stepstep left", {2, 0}, 1},
      {"NineLetters", "stepsteps", {3, 0}, 0},
      {"NineLettersBeforeAWord", "STEPSTEPS left", {3, 0}, 1},
      {"PrefixOfAStatementWord", "lefter lefter lefter step", {0, 1}, 3},
      {"SixLettersLast", "stepstep Lefter", {2, 0}, 1},
      {"ShortWordsLast", "step left", {1, 0}, 1},
      {"BlanksBetweenWords", "wide", {1, 1}, 3},
      {"LetterCase", "StEp LEFT LeFt left step", {1, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.world.Current.Zumlo.Pos = {0, 0};
    s.world.Current.Zumlo.Orientation = 0;
    Type(std::string("fast ") + c.line);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(host.history.empty()) << LastError();
    EXPECT_EQ(Pos(), c.pos);
    EXPECT_EQ(Orientation(), c.orientation);
  }
  // A word that only begins like one is unknown.
  Type("fast stepx");
  EXPECT_EQ(LastError(), "!!! " + LMsgErrorUnknownCmd + "stepx. !!!");
}

// A run reads each definition once, but one changed between two of its statements (in the
// dictionary while the run is paused) counts from the next call on.
TEST_F(InterpreterTest, ADefinitionChangedDuringARunCountsAtItsNextCall) {
  Define("hop", {"command hop", "step", "*command"});
  Type("fast hop pause hop hop");
  ASSERT_TRUE(s.interpreter.Pause());
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  s.cmdList.Cmd(0).Lines = {"command hop", "left", "*command"};
  s.interpreter.BContinueClick();
  RunToEnd();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  EXPECT_EQ(Orientation(), 2);
  Type("fast hop pause hop");
  ASSERT_TRUE(s.interpreter.Pause());
  s.cmdList.Rename(0, "jump");
  s.interpreter.BContinueClick();
  RunToEnd();
  EXPECT_EQ(Orientation(), 3);
  EXPECT_EQ(LastError(), "!!! " + LMsgErrorUnknownCmd + "hop. !!!");
}

// Which definition a condition word calls: a user condition wins over a built-in one of its
// name; a loop's word that is no built-in condition calls a definition named with a mark (%) in
// front first (names read from a project file are not checked); an if strips a typed mark.
TEST_F(InterpreterTest, AConditionWordCallsTheDefinitionItNames) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> definitions;  // name, statements
    const char* line;
    TPoint pos;
  };
  const Case cases[] = {
      {"UserOverBuiltInInAWhile", {{"free", "false"}}, "while is free do step *while", {0, 0}},
      {"UserOverBuiltInInAnIf", {{"free", "false"}}, "if is FREE then step *if", {0, 0}},
      {"MarkedNameFirstInAWhile",
       {{"p", "true"}, {"%p", "false"}},
       "while is P do step *while",
       {0, 0}},
      {"UnmarkedNameInAWhile",
       {{"p", "false"}, {"q", "true"}},
       "while is q do stop *while",
       {0, 0}},
      {"TypedMarkInAnIf", {{"p", "true"}}, "if is %P then step *if", {1, 0}},
      {"MarkedNameInAnIf", {{"p", "false"}, {"%p", "true"}}, "if is %p then step *if", {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.cmdList.Clear();
    for (const auto& [name, statements] : c.definitions)
      Define(name, {"condition " + name, statements, "*condition"});
    s.world.Current.Zumlo.Pos = {0, 0};
    s.world.Current.Zumlo.Orientation = 0;
    Type(std::string("fast ") + c.line + " left");
    EXPECT_TRUE(Idle());
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Pos(), c.pos);
  }
}

// A project file may bring a command named like a statement word (the dictionary takes move,
// stop, putc and pause, and the other language's words): the word runs the statement, then calls
// the command, which pushes the rest after the statement once more; not after a statement that
// failed or ended the run. Slowly and fast alike, also where the word begins a rewritten text.
TEST_F(InterpreterTest, AStatementWordThatNamesACommandRunsTheStatementThenTheCommand) {
  struct Case {
    const char* name;
    const char* line;
    TPoint pos;
    int orientation;
    bool marked;  // the cell (0, 0)
    const char* error;
  };
  const Case cases[] = {
      // move to (3, 2); left, mark; step; step.
      {"move", "move 3 2 step", {3, 0}, 1, false, ""},
      // left, mark; left; then the repetition: left, mark; left.
      {"repeat", "repeat 2 times left *repeat", {0, 0}, 0, true, ""},
      {"stop", "stop left", {0, 0}, 0, false, ""},
      {"take", "take left", {0, 0}, 0, false, "!!! There is no brick to take in front of Zumlo.. !!!"},
  };
  for (const Case& c : cases) {
    for (const char* way : {"slowly ", "fast "}) {
      s.cmdList.Clear();
      Define(c.name, {std::string("command ") + c.name, "left mark", "*command"});
      s.world.Current.Zumlo.Pos = {0, 0};
      s.world.Current.Zumlo.Orientation = 0;
      (*s.world.Current.Marks)[0][0] = false;
      host.history.clear();
      Type(way + std::string(c.line));
      RunToEnd();
      SCOPED_TRACE(way + std::string(c.line));
      EXPECT_TRUE(Idle());
      EXPECT_EQ(Pos(), c.pos);
      EXPECT_EQ(Orientation(), c.orientation);
      EXPECT_EQ((*s.world.Current.Marks)[0][0], c.marked);
      EXPECT_EQ(LastError(), c.error);
    }
  }
}

TEST_F(InterpreterTest, ATailCallingCommandRunsUntilAStatementFails) {
  Define("r", {"command r", "step r", "*command"});
  Type("fast r");
  EXPECT_EQ(Pos(), (TPoint{19, 0}));
  EXPECT_EQ(LastError(), "!!! Zumlo does not have free space to step forwared.. !!!");
  EXPECT_TRUE(Idle());
}

struct Failure {
  TLang lang;
  const char* line;
  const char* history;
};

void PrintTo(const Failure& c, std::ostream* os) {
  *os << (c.lang == TLang::LANG_SK ? "sk \"" : "en \"") << c.line << '"';
}

class FailureTest : public RunTest, public testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, EndsTheRunWithTheMessage) {
  SetLang(GetParam().lang);
  Define("zly", {"prikaz zly krok"});
  Define("zlap", {"podmienka zlap pravda"});
  Type(GetParam().line);
  RunToEnd();
  EXPECT_EQ(host.history, std::vector<std::string>{GetParam().history});
  std::string message = GetParam().history;
  message = message.substr(4, message.size() - 9);
  EXPECT_EQ(host.dialogs, std::vector<std::string>{LErrorMsgRuntime + ": " + message});
  EXPECT_EQ(host.runs, (std::vector<RunOutcome>{RunOutcome{RunEnd::Failed, message}}));
  EXPECT_TRUE(Idle());
}

constexpr TLang SK = TLang::LANG_SK;
constexpr TLang EN = TLang::LANG_EN;

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureTest,
    testing::Values(
        Failure{SK, "krok skok krok", "!!! Nepoznám príkaz skok. !!!"},
        Failure{SK, "pokracuj", "!!! Nepoznám príkaz pokracuj. !!!"},
        Failure{SK, "step", "!!! Nepoznám príkaz step. !!!"},
        Failure{EN, "krok", "!!! Unknown command krok. !!!"},
        Failure{EN, "STEP Jump", "!!! Unknown command jump. !!!"},
        Failure{SK, "stena", "!!! stena je podmienka a je pouzita na nespravnom mieste.. !!!"},
        Failure{EN, "wall", "!!! wall je podmienka a je pouzita na nespravnom mieste.. !!!"},
        Failure{SK, "ak je xyz tak krok *ak", "!!! Nepoznám podmienku xyz. !!!"},
        Failure{EN, "if is xyz then step *if", "!!! Unknown condition xyz. !!!"},
        Failure{SK, "ak je %xyz tak krok *ak", "!!! Nepoznám podmienku %xyz. !!!"},
        Failure{SK, "kym je xyz rob krok *kym",
                "!!! Problém so spracovaním podmienky \"xyz\".. !!!"},
        Failure{EN, "while is xyz do step *while",
                "!!! Problem with condition processing \"xyz\".. !!!"},
        Failure{SK, "kym je zlap rob krok *kym",
                "!!! Problém so spracovaním podmienky \"zlap\".. !!!"},
        Failure{SK, "ak je zlap tak krok *ak", "!!! Chybna štruktúra podmienky. !!!"},
        Failure{SK, "krok zly", "!!! Nesprávny formát príkazu \"zly\".. !!!"},
        Failure{EN, "Zly", "!!! Bad command format \"zly\".. !!!"},
        Failure{SK, "opakuj tri krat krok *opakuj",
                "!!! za slovom opakuj by malo nasledovať číslo. !!!"},
        Failure{EN, "repeat 2 times step",
                "!!! Bad structure of the command repeat - could not "
                "find termination statement. !!!"},
        Failure{SK, "kym nie stena rob krok *kym", "!!! za slovom nie musí nasledovať \"je\". !!!"},
        Failure{EN, "if is wall step *if", "!!! The word 'then' was expected. !!!"},
        Failure{SK, "vlavo vlavo poloz",
                "!!! Zumlo stojí pred stenou, nemá kam položiť tehlu.. !!!"},
        Failure{EN, "take", "!!! There is no brick to take in front of Zumlo.. !!!"},
        Failure{EN, "putc red", "!!! Colour expected after the command putc.. !!!"}),
    [](const auto& info) {
      return testing_support::CaseName(info.index, info.param.lang, info.param.line);
    });

TEST_F(InterpreterTest, AFailedStatementChangesNothingAndDropsWhatIsPending) {
  Type("step put put step step");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  EXPECT_EQ((*s.world.Current.Bricks)[2][0].size(), 2u);
  s.world.RoomH = 2;
  Type("put step");
  RunToEnd();
  EXPECT_EQ((*s.world.Current.Bricks)[2][0].size(), 2u);
  EXPECT_EQ(LastError(), "!!! Zumlo can't place brick higher than is the height of the room.. !!!");
  EXPECT_TRUE(Idle());
}

TEST_F(InterpreterTest, PutColourUsesTheColourTable) {
  s.DefColors.AddColor("red", MakeColor(255, 0, 0));
  Type("putc RED take putc lastc left left left putc random");
  RunToEnd();
  EXPECT_EQ((*s.world.Current.Bricks)[1][0], (TColumn{MakeColor(255, 0, 0)}));
  EXPECT_EQ((*s.world.Current.Bricks)[0][1], (TColumn{MakeColor(255, 0, 0)}));
}

TEST_F(InterpreterTest, StopDropsTheRestOfTheLine) {
  SetLang(TLang::LANG_SK);
  Type("stoj krok");
  EXPECT_EQ(Pos(), (TPoint{0, 0}));
  EXPECT_TRUE(Idle());
  Type("krok opakuj 5 krat krok stoj *opakuj krok");
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{2, 0}));
  EXPECT_TRUE(Idle());
}

TEST_F(InterpreterTest, TrueAndFalseSetTheResult) {
  Type("false if is result then left *if true if is result then step *if");
  RunToEnd();
  EXPECT_EQ(Orientation(), 0);
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  EXPECT_TRUE(s.globals.CondResult);
}

TEST_F(InterpreterTest, FastRunDrawsOnlyAtItsEnd) {
  SetLang(TLang::LANG_SK);
  Type("rychlo opakuj 100 krat vlavo *opakuj");
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Orientation(), 0);
  EXPECT_EQ(scene.drawn, 0);
  EXPECT_EQ(host.roomDrawn, 1);
  EXPECT_EQ(host.timerStarts, 0);
}

TEST_F(InterpreterTest, SlowAfterFastGoesBackToTheTimer) {
  Type("step fast step step slowly step step");
  EXPECT_TRUE(host.TimerRunning());
  Tick();  // the fast part runs within this tick, up to the slow statement
  EXPECT_EQ(Pos(), (TPoint{3, 0}));
  EXPECT_EQ(scene.drawn, 1);
  EXPECT_TRUE(host.TimerRunning());
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{5, 0}));
  EXPECT_EQ(scene.drawn, 3);
  EXPECT_TRUE(Idle());
}

TEST_F(InterpreterTest, ARunawayRecursionFillsTheStackAndStops) {
  SetLang(TLang::LANG_SK);
  Define("r", {"prikaz r", "r krok", "*prikaz"});
  Type("rychlo r");
  EXPECT_EQ(LastError(), "!!! Príliš veľa čakajúcich príkazov, program sa asi zacyklil. !!!");
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Pos(), (TPoint{0, 0}));
  SetLang(TLang::LANG_EN);
  Define("s", {"command s", "s step", "*command"});
  Type("fast s");
  EXPECT_EQ(LastError(), "!!! Too many pending commands, the program probably never ends. !!!");
}

}  // namespace
}  // namespace zumlo
