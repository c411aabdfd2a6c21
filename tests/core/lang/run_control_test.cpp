#include "lang/interpreter.h"

#include <tuple>
#include "run_fixture.h"

namespace zumlo {
namespace {

using Items = std::vector<std::string>;

class RunControlTest : public RunTest {};

TEST_F(RunControlTest, PauseShowsTheDebugWindowAndStepRunsOneStatement) {
  SetLang(TLang::LANG_SK);
  s.world.Current.Zumlo.Pos = {0, 5};
  Type("krok krok pozastav vlavo krok");
  Tick();
  Tick();
  EXPECT_TRUE(s.interpreter.Pause());
  EXPECT_FALSE(host.TimerRunning());
  EXPECT_TRUE(host.DebugWindowVisible());
  EXPECT_FALSE(host.StopWindowVisible());
  EXPECT_FALSE(host.InputEnabled());
  EXPECT_EQ(host.DebugValues(),
            (TDebugValues{"pozastav", "vlavo", "0", "nepravda", "nepravda", "nepravda", "pravda"}));
  s.interpreter.BStepClick();
  EXPECT_EQ(Orientation(), 1);
  EXPECT_EQ(host.DebugValues().LastCmd, "vlavo");
  EXPECT_EQ(host.DebugValues().NextCmd, "krok");
  EXPECT_TRUE(host.DebugWindowVisible());
  s.interpreter.BStepClick();
  EXPECT_EQ(Pos(), (TPoint{2, 4}));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(host.DebugValues().NextCmd, "krok");  // nothing was pending to show instead
}

TEST_F(RunControlTest, DebugWindowShowsTheSensorsInTheCurrentLanguage) {
  (*s.world.Current.Marks)[0][0] = true;
  (*s.world.Current.Bricks)[1][0] = {kYellow, kYellow};
  Type("repeat 4 times pause *repeat");
  Tick();
  EXPECT_EQ(host.DebugValues(),
            (TDebugValues{"pause", "repeat", "4", "false", "true", "true", "false"}));
  SetLang(TLang::LANG_SK);
  s.interpreter.RedrawDebug();
  EXPECT_EQ(host.DebugValues(),
            (TDebugValues{"pause", "repeat", "4", "nepravda", "pravda", "pravda", "nepravda"}));
}

TEST_F(RunControlTest, ContinueAndClosingTheDebugWindowResume) {
  Type("step pause step pause step");
  Tick();
  ASSERT_TRUE(s.interpreter.Pause());
  s.interpreter.BContinueClick();
  EXPECT_FALSE(s.interpreter.Pause());
  EXPECT_TRUE(host.TimerRunning());
  EXPECT_TRUE(host.StopWindowVisible());
  EXPECT_FALSE(host.DebugWindowVisible());
  Tick();
  Tick();
  ASSERT_TRUE(s.interpreter.Pause());
  s.interpreter.BDebugCloseWrapper();
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{3, 0}));
  EXPECT_TRUE(Idle());
}

TEST_F(RunControlTest, PauseWithNothingPendingEndsTheRunAtOnce) {
  Type("step pause");
  Tick();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(host.DebugValues().LastCmd, "pause");
}

// A line whose first statement is slow or pause is a run like any other: the window is in the
// running (or paused) state, and a slow statement stepped while paused does not resume the run.
TEST_F(RunControlTest, ALineBeginningWithSlowOrPauseStillBeginsARun) {
  Type("slowly step step");
  EXPECT_TRUE(host.TimerRunning());
  EXPECT_TRUE(host.StopWindowVisible());
  EXPECT_FALSE(host.InputEnabled());
  RunToEnd();
  EXPECT_TRUE(Idle());

  Type("pause step slowly step step");
  EXPECT_TRUE(s.interpreter.Pause());
  EXPECT_TRUE(host.DebugWindowVisible());
  EXPECT_FALSE(host.StopWindowVisible());
  EXPECT_FALSE(host.InputEnabled());
  s.interpreter.BStepClick();  // step
  s.interpreter.BStepClick();  // slowly
  EXPECT_TRUE(s.interpreter.Pause());
  EXPECT_FALSE(host.TimerRunning());
  EXPECT_FALSE(host.StopWindowVisible());
  EXPECT_EQ(Pos(), (TPoint{3, 0}));
  s.interpreter.BContinueClick();
  RunToEnd();
  EXPECT_EQ(Pos(), (TPoint{5, 0}));
  EXPECT_TRUE(Idle());
}

TEST_F(RunControlTest, PausedFastRunGoesOnFastAndStepsWithoutDrawing) {
  Type("fast repeat 3 times step pause *repeat step");
  EXPECT_TRUE(s.interpreter.Pause());
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  EXPECT_EQ(s.stack.Items(), (Items{"step", "repeat 2 times step pause  *repeat"}));
  EXPECT_EQ(host.DebugValues().LastCmd, "fast");
  s.interpreter.BStepClick();  // the repeat
  s.interpreter.BStepClick();  // a step
  EXPECT_EQ(Pos(), (TPoint{2, 0}));
  EXPECT_EQ(scene.drawn, 0);
  EXPECT_EQ(host.roomDrawn, 0);
  s.interpreter.BContinueClick();
  EXPECT_TRUE(host.TimerRunning());
  Tick();  // the pause that followed the step
  EXPECT_TRUE(s.interpreter.Pause());
  s.interpreter.BContinueClick();
  Tick();  // the first tick resumes the fast loop: repeat, step and pause within it
  EXPECT_TRUE(s.interpreter.Pause());
  EXPECT_EQ(Pos(), (TPoint{3, 0}));
  s.interpreter.BContinueClick();
  Tick();
  EXPECT_EQ(Pos(), (TPoint{4, 0}));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(scene.drawn, 0);
  EXPECT_EQ(host.roomDrawn, 1);
}

TEST_F(RunControlTest, StopAndPauseButtonsReachAFastRunThroughItsEvents) {
  int rounds = 0;
  host.onEvents = [&] {
    if (++rounds == 10) s.interpreter.BStopClick();
  };
  Type("fast repeat 1000 times left *repeat");
  EXPECT_TRUE(Idle());
  EXPECT_EQ(rounds, 10);
  EXPECT_TRUE(host.history.empty());

  rounds = 0;
  host.onEvents = [&] {
    if (++rounds == 4) s.interpreter.BPauseClick();
  };
  Type("fast left left left left left");
  EXPECT_TRUE(s.interpreter.Pause());
  // The pause came with the events after the third turn: the next text stays pending.
  EXPECT_EQ(s.stack.Items(), Items{"left left"});
  EXPECT_EQ(Orientation(), 3);
  EXPECT_EQ(host.DebugValues().NextCmd, "left");
}

TEST_F(RunControlTest, TicksDuringAFastRunKeepTheOrderOfStatements) {
  Type("fast left left left pause step step step left step");
  ASSERT_TRUE(s.interpreter.Pause());
  s.interpreter.BContinueClick();
  // The timer keeps running during the resumed fast run; its ticks arrive with the events.
  host.onEvents = [&] { Tick(); };
  Tick();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Pos(), (TPoint{1, 3}));
  EXPECT_EQ(Orientation(), 0);
  EXPECT_TRUE(host.history.empty());
}

TEST_F(RunControlTest, ThrottledEventsStillLetAStopThrough) {
  s.interpreter.SetEventInterval(std::chrono::milliseconds(1));
  host.onEvents = [&] { s.interpreter.BStopClick(); };
  Type("fast repeat 2000000000 times left *repeat");
  EXPECT_TRUE(Idle());
  EXPECT_EQ(host.eventRounds, 1);
}

TEST_F(RunControlTest, StepLimitEndsARunThatGoesOnTooLong) {
  s.interpreter.SetStepLimit(4);
  Type("left left left left");
  RunToEnd();
  EXPECT_TRUE(host.history.empty());
  Type("repeat 2 times left *repeat");  // repeat, left, repeat, left
  RunToEnd();
  EXPECT_TRUE(host.history.empty());
  Type("fast repeat 10 times left *repeat");
  EXPECT_EQ(LastError(),
            "!!! The program reached the allowed number of statements and was stopped. !!!");
  EXPECT_TRUE(Idle());
}

TEST_F(RunControlTest, TheStepLimitStopsExactlyAfterTheAllowedStatements) {
  s.interpreter.SetStepLimit(3);
  Type("left left left");
  RunToEnd();
  EXPECT_EQ(Orientation(), 3);
  EXPECT_EQ(host.runs, std::vector<RunOutcome>{RunOutcome{}});
  Type("left left left left");
  RunToEnd();
  EXPECT_EQ(Orientation(), 2);  // three more turns, not four
  EXPECT_EQ(host.runs.back(), (RunOutcome{RunEnd::StepBound, LMsgErrorMaxSteps}));
  EXPECT_TRUE(Idle());
}

// A fast run carries out its statements in stretches between its looks at the step limit and
// at the host's events; wherever the limit falls, it stops where the slow run stops.
TEST_F(RunControlTest, AFastRunStopsAtTheStepLimitWhereASlowRunDoes) {
  Define("r", {"command r", "if is free then step r *if", "*command"});
  Define("p", {"condition p", "if is free then true else false *if", "*condition"});
  const std::string program = " repeat 40 times r left while is p do step *while left left *repeat";
  s.interpreter.SetEventInterval(std::chrono::hours(1));
  for (std::uint64_t limit : {0, 1, 2, 3, 17, 254, 255, 256, 257, 258, 511, 512, 513, 2000}) {
    auto run = [&](const std::string& first) {
      s.world.Current.Zumlo.Pos = {0, 0};
      s.world.Current.Zumlo.Orientation = 0;
      s.interpreter.SetStepLimit(limit);
      const std::uint64_t before = s.interpreter.Passes();
      Type(first + program);
      RunToEnd();
      EXPECT_TRUE(Idle());
      return std::tuple(Pos(), Orientation(), s.interpreter.Passes() - before, host.runs.back());
    };
    const auto slow = run("slowly");
    EXPECT_EQ(run("fast"), slow) << "limit " << limit;
    if (limit == 0) {
      EXPECT_GT(std::get<2>(slow), 2000u);
    }
  }
}

// Each run tells the host once how it ended, whichever way it ends.
TEST_F(RunControlTest, EveryRunEndsWithOneOutcome) {
  Define("r", {"command r", "r step", "*command"});
  struct Case {
    const char* line;
    int stopAfterTicks;  // the stop button after this many ticks; -1: never
    RunOutcome outcome;
  };
  const Case cases[] = {
      {"step", -1, {}},
      {"left left left left", -1, {}},
      {"left stop left", -1, {}},
      {"fast left left", -1, {}},
      {"left left left left", 1, {RunEnd::Stopped, ""}},
      {"pause left", 0, {RunEnd::Stopped, ""}},
      {"step take", -1, {RunEnd::Failed, LMsgErrorZoberNietCo}},
      {"fast r", -1, {RunEnd::StackBound, LMsgErrorStackFull}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    host.runs.clear();
    s.world.Current.Zumlo.Pos = {0, 0};
    s.world.Current.Zumlo.Orientation = 0;
    Type(c.line);
    for (int tick = 0; host.TimerRunning() || s.interpreter.Pause(); ++tick) {
      if (tick == c.stopAfterTicks)
        s.interpreter.BStopClick();
      else
        Tick();
    }
    EXPECT_EQ(host.runs, std::vector<RunOutcome>{c.outcome});
    EXPECT_TRUE(Idle());
  }
}

TEST_F(RunControlTest, TeacherModeOpensOneDirectWindowPerKeyPress) {
  EXPECT_FALSE(s.interpreter.Admin());
  s.interpreter.StartAdmin();
  s.interpreter.StartAdmin();
  EXPECT_TRUE(s.interpreter.Admin());
  EXPECT_EQ(host.teacherControls, 2);
  EXPECT_EQ(host.directWindows, 2);
  s.world.Current.Zumlo.Orientation = 2;
  s.interpreter.WrapperPoloz();
  s.interpreter.WrapperZober();
  EXPECT_TRUE(host.history.empty());
  EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(RunControlTest, LanguageSwitchChangesTheWordsUnderstood) {
  Type("krok");
  EXPECT_EQ(LastError(), "!!! Unknown command krok. !!!");
  SetLang(TLang::LANG_SK);
  Type("krok");
  EXPECT_EQ(Pos(), (TPoint{1, 0}));
  Type("step");
  EXPECT_EQ(LastError(), "!!! Nepoznám príkaz step. !!!");
}

// The deadline is looked at every few statements, and before the next one after a statement that
// read a long text: with a deadline already passed, short statements run on until the look, a
// long one (an if that reads half a megabyte to its end word) is the last. The host's events
// come after it as well. Slowly and fast alike.
TEST_F(RunControlTest, AfterALongStatementTheDeadlineAndTheEventsAreLookedAtBeforeTheNext) {
  std::string nested;
  const int depth = 30'000;
  for (int i = 0; i < depth; ++i) nested += "if is free then ";
  nested += "left";
  for (int i = 0; i < depth; ++i) nested += " *if";
  s.interpreter.SetEventInterval(std::chrono::nanoseconds(1));
  s.interpreter.SetStatementsPerClockLook(1000);
  for (const char* way : {"slowly ", "fast "}) {
    for (bool longFirst : {false, true}) {
      SCOPED_TRACE(std::string(way) + (longFirst ? "long" : "short"));
      s.world.Current.Zumlo.Orientation = 0;
      s.interpreter.SetDeadline(std::chrono::steady_clock::now() - std::chrono::seconds(1));
      const std::uint64_t before = s.interpreter.Passes();
      Type(way + (longFirst ? nested : std::string("repeat 1000 times left *repeat")));
      RunToEnd();
      ASSERT_FALSE(host.runs.empty());
      EXPECT_EQ(host.runs.back().End, RunEnd::TimeBound);
      // With the long if: the slow or fast statement, then the if.
      if (longFirst) {
        EXPECT_EQ(s.interpreter.Passes() - before, 2u);
      } else {
        EXPECT_GT(s.interpreter.Passes() - before, 10u);
      }
    }
  }
  s.interpreter.SetDeadline(std::nullopt);
  s.world.Current.Zumlo.Orientation = 0;
  std::uint64_t atEvents = 0;
  const std::uint64_t before = s.interpreter.Passes();
  // The first look after the long if stops the run.
  host.onEvents = [&] {
    const std::uint64_t passes = s.interpreter.Passes() - before;
    if (atEvents != 0 || passes < 2) return;
    atEvents = passes;
    s.interpreter.BStopClick();
  };
  Type("fast " + nested);
  EXPECT_EQ(host.runs.back().End, RunEnd::Stopped);
  EXPECT_LE(atEvents, 3u);
  host.onEvents = nullptr;
}

}  // namespace
}  // namespace zumlo
