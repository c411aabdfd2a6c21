// Statements per second of fast runs without windows. "statements" counts every pass of the
// interpreter (a primitive statement, one unrolling of a compound statement, a call), "actions"
// only the robot's actions (step, left, ...), which are what a pupil counts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/texts.h"
#include "session.h"

namespace zumlo {
namespace {

class CountingScene : public SceneRedraw {
 public:
  void RedrawAll(int) override { ++actions; }
  long long actions = 0;
};

struct Bench {
  Bench() {
    SetLang(TLang::LANG_EN);
    s.robot.SetScene(scene);
  }
  // Runs `line` as typed, from Zumlo's start place, and checks that it ran without error.
  void Run(benchmark::State& state, const std::string& line) {
    std::uint64_t passes = s.interpreter.Passes();
    long long actions = 0;
    for (auto _ : state) {
      s.world.Current.Zumlo.Pos = {0, 0};
      s.world.Current.Zumlo.Orientation = 0;
      scene.actions = 0;
      s.globals.ShowGraphic = true;
      s.interpreter.RunCommand(line);
      actions += scene.actions;
    }
    if (s.globals.ErrorMsg.starts_with(LMsgErrorUnknownCmd.substr(0, 3)) && actions == 0)
      state.SkipWithError("the program did nothing");
    passes = s.interpreter.Passes() - passes;
    state.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["actions/s"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
    state.counters["actions/run"] =
        benchmark::Counter(static_cast<double>(actions) / static_cast<double>(state.iterations()));
  }
  Session s;
  CountingScene scene;
};

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// 1000 x 1000 x 6 actions: step, turn round, step back, turn round.
void NestedRepeats(benchmark::State& state) {
  Bench b;
  b.Run(state,
        "fast repeat 1000 times repeat 1000 times step left left step left left *repeat *repeat");
}
BENCHMARK(NestedRepeats)->Unit(benchmark::kMillisecond);

// One typed line of state.range(0) actions.
void StraightLine(benchmark::State& state) {
  Bench b;
  b.Run(state,
        "fast" + Repeated(" step left left step left left", static_cast<int>(state.range(0)) / 6));
}
BENCHMARK(StraightLine)->Arg(20'004)->Arg(40'008)->Unit(benchmark::kMillisecond);

// A command that calls itself until Zumlo reaches the wall, 2000 times there and back.
void RecursiveCommand(benchmark::State& state) {
  Bench b;
  b.s.cmdList.Add("walk", TCmd{{"command walk", "if is free then step walk *if", "*command"}, 0});
  b.Run(state, "fast repeat 2000 times walk left left *repeat");
}
BENCHMARK(RecursiveCommand)->Unit(benchmark::kMillisecond);

// A while loop over a user condition, 2000 times there and back.
void WhileUserCondition(benchmark::State& state) {
  Bench b;
  b.s.cmdList.Add("way",
                  TCmd{{"condition way", "if is free then true else false *if", "*condition"}, 0});
  b.Run(state, "fast repeat 2000 times while is way do step *while left left *repeat");
}
BENCHMARK(WhileUserCondition)->Unit(benchmark::kMillisecond);

// The cost of a statement does not grow with the length of the program or the depth of its
// repeats: a straight line of 10 k and of 1 M actions, and about 1 M turns nested 1 to 5 deep
// (each level repeats the next 1 000 000, 1000, 100, 32 or 16 times), give the same statements
// per second.
void ProgramLength(benchmark::State& state) {
  Bench b;
  b.Run(state, "fast" + Repeated(" left", static_cast<int>(state.range(0))));
}
BENCHMARK(ProgramLength)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void NestingDepth(benchmark::State& state) {
  static const int kCounts[] = {0, 1'000'000, 1000, 100, 32, 16};
  const int depth = static_cast<int>(state.range(0));
  const std::string count = std::to_string(kCounts[depth]);
  Bench b;
  b.Run(state, "fast" + Repeated(" repeat " + count + " times", depth) + " left" +
                   Repeated(" *repeat", depth));
}
BENCHMARK(NestingDepth)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// A slow run, tick by tick, through a user command of state.range(0) words (lines of ten turns)
// on a host that shows where each statement was written: the time grows with the length of the
// command, not with its square.
class PlaceHost : public HeadlessHost {
 public:
  bool ShowsStatementPlace() const override { return true; }
  void ShowNextStatement(const std::optional<StatementPlace>& place) override {
    if (place) ++shown;
  }
  long long shown = 0;
};

void SlowLongCommand(benchmark::State& state) {
  SetLang(TLang::LANG_EN);
  Session s;
  PlaceHost host;
  s.interpreter.SetHost(host);
  std::vector<std::string> lines = {"command long"};
  for (long long i = 0; i < state.range(0); i += 10) lines.push_back(Repeated("left ", 10));
  lines.push_back("*command");
  s.cmdList.Add("long", TCmd{lines, 0});
  std::uint64_t passes = s.interpreter.Passes();
  for (auto _ : state) {
    s.TypeLine("long");
    s.interpreter.RunToEnd();
  }
  if (host.shown == 0) state.SkipWithError("no place was shown");
  passes = s.interpreter.Passes() - passes;
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
}
BENCHMARK(SlowLongCommand)->Arg(40'000)->Arg(160'000)->Unit(benchmark::kMillisecond);

// A run with a deadline 100 ms away whose every statement reads a long text (a 16 MiB line of
// nested ifs, each read to its end word): the time it takes shows how far the deadline is
// overrun.
void DeadlineOnLongStatements(benchmark::State& state) {
  SetLang(TLang::LANG_EN);
  const int depth = (16 << 20) / 20;
  const std::string line =
      "fast " + Repeated("if is free then ", depth) + "left" + Repeated(" *if", depth);
  Session s;
  for (auto _ : state) {
    s.world.Current.Zumlo.Pos = {0, 0};
    s.world.Current.Zumlo.Orientation = 0;
    s.interpreter.SetDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
    s.TypeLine(line);
  }
  if (s.globals.ErrorMsg != LMsgErrorTimeBound) state.SkipWithError("the deadline was not met");
}
BENCHMARK(DeadlineOnLongStatements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zumlo
