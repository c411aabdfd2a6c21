// Going back through the statements of a paused run: each kind of statement undone leaves the
// world, the robot, the pending texts and the registers as they were before it.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "run_fixture.h"

namespace zumlo {
namespace {

// Everything a statement may change.
struct RunState {
  TBricks bricks;
  TMarks marks;
  TPoint pos;
  int orientation = 0;
  std::vector<std::string> pending;
  std::int32_t iteration = 0;
  bool wasChanged = false;
  bool condResult = false;
  bool showGraphic = false;
  TColor lastTaken = 0;
  std::string nextDraw;
  friend bool operator==(const RunState&, const RunState&) = default;
};

void PrintTo(const RunState& st, std::ostream* os) {
  *os << "at " << st.pos.X << "," << st.pos.Y << " facing " << st.orientation << ", iteration "
      << st.iteration << ", pending [";
  for (const std::string& text : st.pending) *os << '"' << text << "\" ";
  *os << "]";
}

class UndoTest : public RunTest {
 protected:
  RunState State() {
    RunState st{*s.world.Current.Bricks,
                *s.world.Current.Marks,
                Pos(),
                Orientation(),
                s.stack.Items(),
                s.interpreter.Iteracia(),
                s.globals.WasChanged,
                s.globals.CondResult,
                s.globals.ShowGraphic,
                s.globals.LastTakenColor,
                {}};
    // The random generator goes on as it would have: a copy draws the next number.
    Random copy = s.random;
    st.nextDraw = std::to_string(copy.Below(1000));
    return st;
  }
  void Step() { s.interpreter.BStepClick(); }
  void Back() { s.interpreter.BBackClick(); }
};

struct UndoCase {
  const char* name;
  // Typed; it pauses, and `steps` steps later the statement to undo is next.
  const char* line;
  int steps;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class EachStatementUndone : public UndoTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(EachStatementUndone, BackRestoresTheStateBeforeItAndStepRunsItAgain) {
  Define("turn", {"command turn", "left", "*command"});
  // One more statement after it, so that the run goes on.
  Type(GetParam().line + std::string(" left"));
  while (!s.interpreter.Pause() && host.TimerRunning()) Tick();
  ASSERT_TRUE(s.interpreter.Pause()) << LastError();
  for (int i = 0; i < GetParam().steps; ++i) Step();
  const RunState before = State();
  ASSERT_TRUE(s.interpreter.CanStepBack());
  const std::size_t undoable = s.interpreter.Undo().Size();

  Step();
  const RunState after = State();
  ASSERT_NE(after, before);
  ASSERT_TRUE(s.interpreter.CanStepBack());
  Back();
  EXPECT_EQ(State(), before);
  EXPECT_EQ(s.interpreter.Undo().Size(), undoable);
  EXPECT_EQ(host.DebugValues().NextCmd, s.stack.Top().FirstWord());

  Step();
  EXPECT_EQ(State(), after);
  s.interpreter.BStopClick();
}

INSTANTIATE_TEST_SUITE_P(
    Statements, EachStatementUndone,
    testing::Values(
        UndoCase{"Step", "pause step step", 0}, UndoCase{"Turn", "pause left", 0},
        UndoCase{"Put", "pause put put", 1}, UndoCase{"PutColour", "pause putc random", 0},
        UndoCase{"Take", "put put pause take", 0}, UndoCase{"Mark", "pause mark", 0},
        UndoCase{"Unmark", "mark pause unmark", 0}, UndoCase{"Move", "pause move 5 3", 0},
        UndoCase{"Clear", "put mark step put pause clear", 0}, UndoCase{"Result", "pause false", 0},
        UndoCase{"Fast", "pause fast left", 0}, UndoCase{"UserCommand", "pause turn", 0},
        // The first repetition's pass, then the last repetition, which leaves no repeat behind.
        UndoCase{"RepeatBegins", "pause repeat 2 times left *repeat step", 0},
        UndoCase{"RepeatEnds", "pause repeat 2 times left *repeat step", 2},
        UndoCase{"RandomWhile", "pause while is random do left *while", 0}),
    [](const testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

TEST_F(UndoTest, BackGoesToTheStartOfTheLineThroughThePauseAndTheRunStaysPaused) {
  Type("left pause mark");
  Tick();
  ASSERT_TRUE(s.interpreter.Pause());
  Back();
  EXPECT_EQ(s.stack.Items(), (std::vector<std::string>{"pause mark"}));
  EXPECT_EQ(Orientation(), 1);
  Back();
  EXPECT_EQ(s.stack.Items(), (std::vector<std::string>{"left pause mark"}));
  EXPECT_EQ(Orientation(), 0);
  EXPECT_FALSE(s.interpreter.CanStepBack());
  EXPECT_TRUE(s.interpreter.Pause());
  EXPECT_TRUE(host.DebugWindowVisible());
  Step();
  Step();
  Step();
  EXPECT_EQ(Orientation(), 1);
  EXPECT_TRUE((*s.world.Current.Marks)[0][0]);
  EXPECT_TRUE(Idle());
}

TEST_F(UndoTest, BackGoesThroughTheLastThousandStatementsAndNoFurther) {
  Type("pause repeat 700 times left *repeat");
  for (int i = 0; i < 200; ++i) Step();
  const RunState early = State();
  for (int i = 0; i < 1000; ++i) Step();
  EXPECT_EQ(s.interpreter.Undo().Size(), UndoLog::kMaxRecords);
  int backs = 0;
  while (s.interpreter.CanStepBack()) {
    Back();
    ++backs;
  }
  EXPECT_EQ(backs, 1000);
  EXPECT_EQ(State(), early);
  // Nothing more to undo: the button does nothing.
  Back();
  EXPECT_EQ(State(), early);
  s.interpreter.BStopClick();
}

TEST_F(UndoTest, OnlyAPausedRunGoesBack) {
  Type("pause left");
  EXPECT_TRUE(s.interpreter.CanStepBack());
  s.interpreter.BContinueClick();
  EXPECT_FALSE(s.interpreter.CanStepBack());
  RunToEnd();
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(s.interpreter.CanStepBack());
  EXPECT_TRUE(s.interpreter.Undo().Empty());
}

TEST_F(UndoTest, AFastRunKeepsNothingBeforeItsPause) {
  Type("fast left left pause left left");
  EXPECT_FALSE(s.interpreter.CanStepBack());
  Step();
  EXPECT_TRUE(s.interpreter.CanStepBack());
  Back();
  EXPECT_EQ(Orientation(), 2);
  EXPECT_FALSE(s.interpreter.CanStepBack());
  s.interpreter.BStopClick();
}

TEST_F(UndoTest, AFailedStatementEndsTheRunWithNothingToGoBackTo) {
  Type("pause left left step");
  Step();
  Step();
  const TPoint pos = Pos();
  Step();
  EXPECT_EQ(host.runs.back().End, RunEnd::Failed);
  EXPECT_EQ(Pos(), pos);
  EXPECT_FALSE(s.interpreter.CanStepBack());
  EXPECT_TRUE(Idle());
}

// Statements undone are no longer counted: the step bound lets them run again.
TEST_F(UndoTest, TheStepBoundDoesNotCountStatementsUndone) {
  s.interpreter.SetStepLimit(7);
  Type("pause left left left left left left");
  for (int i = 0; i < 3; ++i) Step();
  for (int i = 0; i < 3; ++i) Back();
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(host.runs.back().End, RunEnd::Finished);
  EXPECT_EQ(Orientation(), 2);
}

// The debug window's last command after going back is the one it showed before that statement,
// also when the statement was the first kept after a fast run's pause.
TEST_F(UndoTest, BackShowsTheLastCommandBeforeTheStatementUndone) {
  Type("fast mark pause mark step left");
  ASSERT_EQ(host.DebugValues().LastCmd, "fast");
  Step();
  Step();
  EXPECT_EQ(host.DebugValues().LastCmd, "step");
  Back();
  EXPECT_EQ(host.DebugValues().LastCmd, "mark");
  Back();
  EXPECT_EQ(host.DebugValues().LastCmd, "fast");
  EXPECT_EQ(host.DebugValues().NextCmd, "mark");
  s.interpreter.BStopClick();
}

// A run a statement ended leaves nothing the next run could go back into.
TEST_F(UndoTest, BackStaysWithinTheRun) {
  Type("pause left stop");
  Step();
  Step();
  ASSERT_TRUE(Idle());
  Type("pause mark");
  EXPECT_EQ(s.interpreter.Undo().Size(), 1u);
  Back();
  Back();
  EXPECT_EQ(s.stack.Items(), (std::vector<std::string>{"pause mark"}));
  EXPECT_EQ(Orientation(), 1);
  EXPECT_FALSE(s.interpreter.CanStepBack());
  s.interpreter.BStopClick();
}

TEST_F(UndoTest, OnlyAStatementThatDrawsKeepsTheRandomEngine) {
  Type("pause left if is random then left else left *if left");
  Step();
  ASSERT_FALSE(s.interpreter.Undo().Empty());
  EXPECT_EQ(s.interpreter.Undo().Last().Engine, nullptr);
  Step();
  EXPECT_NE(s.interpreter.Undo().Last().Engine, nullptr);
  Step();
  EXPECT_EQ(s.interpreter.Undo().Last().Engine, nullptr);
  s.interpreter.BStopClick();
}

TEST_F(UndoTest, ASessionWithoutStepBackKeepsNoRecordAndRunsAlike) {
  s.interpreter.SetStepBack(false);
  Type("pause left mark put");
  Step();
  Step();
  EXPECT_TRUE(s.interpreter.Undo().Empty());
  EXPECT_FALSE(s.interpreter.CanStepBack());
  Back();
  EXPECT_EQ(Orientation(), 1);
  EXPECT_TRUE((*s.world.Current.Marks)[0][0]);
  s.interpreter.BContinueClick();
  RunToEnd();
  EXPECT_TRUE(Idle());
  EXPECT_EQ((*s.world.Current.Bricks)[0][0].size(), 0u);
  EXPECT_TRUE(s.interpreter.Undo().Empty());
}

}  // namespace
}  // namespace zumlo
