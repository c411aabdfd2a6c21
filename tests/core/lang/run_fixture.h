#pragma once
// A session with a fake host for running programs tick by tick.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/texts.h"
#include "app/words.h"
#include "session.h"

namespace zumlo {

// Counts the redraws that would draw something (the scene draws nothing in fast mode).
class CountingScene : public SceneRedraw {
 public:
  explicit CountingScene(const Globals& g) : g_(g) {}
  void RedrawAll(int) override {
    if (g_.ShowGraphic) ++drawn;
  }
  int drawn = 0;

 private:
  const Globals& g_;
};

inline void PrintTo(const RunOutcome& o, std::ostream* os) {
  static const char* const kEnds[] = {"Finished",  "Failed",     "Stopped",
                                      "StepBound", "StackBound", "TimeBound"};
  *os << kEnds[static_cast<int>(o.End)] << " \"" << o.Message << '"';
}

class FakeHost : public HeadlessHost {
 public:
  explicit FakeHost(const Globals& g) : g_(g) {}
  void StartTimer() override {
    ++timerStarts;
    HeadlessHost::StartTimer();
  }
  void FocusInput() override { ++focuses; }
  void ProcessEvents() override {
    ++eventRounds;
    if (onEvents) onEvents();
  }
  void AppendHistory(const std::string& line) override { history.push_back(line); }
  void AppendTypedLine(const std::string& line) override { typed.push_back(line); }
  void ShowErrorDialog(const std::string& title, const std::string& message) override {
    dialogs.push_back(title + ": " + message);
  }
  void RedrawRoom() override {
    if (g_.ShowGraphic) ++roomDrawn;
  }
  void RunEnded(const RunOutcome& outcome) override {
    runs.push_back(outcome);
    HeadlessHost::RunEnded(outcome);
  }
  void ShowTeacherControls() override { ++teacherControls; }
  void OpenDirectWindow() override { ++directWindows; }

  int timerStarts = 0;
  int focuses = 0;
  int eventRounds = 0;
  int roomDrawn = 0;
  int teacherControls = 0;
  int directWindows = 0;
  // The history's error lines and, apart, the typed lines.
  std::vector<std::string> history;
  std::vector<std::string> typed;
  std::vector<std::string> dialogs;
  // Every run's outcome, in order.
  std::vector<RunOutcome> runs;
  std::function<void()> onEvents;

 private:
  const Globals& g_;
};

class RunTest : public testing::Test {
 protected:
  RunTest() {
    s.interpreter.SetHost(host);
    s.interpreter.SetEventInterval(std::chrono::nanoseconds(0));
    s.robot.SetScene(scene);
    s.random.Seed(1);
  }
  ~RunTest() override { SetLang(TLang::LANG_EN); }

  // As Enter in the input line does.
  void Type(const std::string& line) { s.TypeLine(line); }
  void Tick() { s.interpreter.Timer1Timer(); }
  // Ticks until the timer stops; returns the number of ticks.
  int RunToEnd(int maxTicks = 1'000'000) {
    int ticks = 0;
    while (host.TimerRunning() && ticks < maxTicks) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  void Define(const std::string& name, std::vector<std::string> lines) {
    s.cmdList.Add(name, TCmd{std::move(lines), 0});
  }
  bool Idle() const {
    return s.stack.IsEmpty() && !host.TimerRunning() && host.InputEnabled() &&
           !host.StopWindowVisible() && !host.DebugWindowVisible() && !s.interpreter.Pause();
  }
  TPoint Pos() const { return s.world.Current.Zumlo.Pos; }
  int Orientation() const { return s.world.Current.Zumlo.Orientation; }
  std::string LastError() const { return host.history.empty() ? "" : host.history.back(); }

  Session s;
  FakeHost host{s.globals};
  CountingScene scene{s.globals};
};

}  // namespace zumlo
