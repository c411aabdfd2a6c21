// Statements per second of fast runs without windows, each against its floor. "statements" counts
// every pass of the interpreter (a primitive statement, one unrolling of a compound statement, a
// call), "actions" only the robot's actions (step, left, ...), which are what a pupil counts.
//
// Every benchmark first walks the same program as a pre-parsed tree calling the real robot
// actions (the floor, floor.h) and then times the interpreter on the typed text: `x_floor` is the
// interpreter's time for one run over the floor's, both measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/texts.h"
#include "floor.h"
#include "session.h"

namespace zumlo {
namespace {

namespace fl = floor;
using Clock = std::chrono::steady_clock;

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
  void Reset() {
    s.world.Current.Zumlo.Pos = {0, 0};
    s.world.Current.Zumlo.Orientation = 0;
    scene.actions = 0;
    s.globals.ShowGraphic = true;
  }
  // Nanoseconds of one walk of `program` on the same robot, walked for at least 0.2 s.
  double FloorNs(benchmark::State& state, const fl::Body& program, double& statements) {
    fl::Walker walker(s.robot);
    long long runs = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration spent{};
    while (runs == 0 || spent < std::chrono::milliseconds(200)) {
      Reset();
      if (!walker.Run(program)) state.SkipWithError("the floor program failed");
      ++runs;
      spent = Clock::now() - start;
    }
    statements = static_cast<double>(walker.Statements()) / static_cast<double>(runs);
    return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(runs);
  }
  // Runs `line` as typed, from Zumlo's start place, checks that it ran without error and sets the
  // counters, with the ratio to `floor`.
  void Run(benchmark::State& state, const std::string& line, const fl::Body& floor) {
    double floorStatements = 0;
    const double floorNs = FloorNs(state, floor, floorStatements);
    std::uint64_t passes = s.interpreter.Passes();
    long long actions = 0;
    Clock::duration spent{};
    for (auto _ : state) {
      Reset();
      const Clock::time_point start = Clock::now();
      s.interpreter.RunCommand(line);
      spent += Clock::now() - start;
      actions += scene.actions;
    }
    if (s.globals.ErrorMsg.starts_with(LMsgErrorUnknownCmd.substr(0, 3)) && actions == 0)
      state.SkipWithError("the program did nothing");
    passes = s.interpreter.Passes() - passes;
    const double runs = static_cast<double>(state.iterations());
    const double runNs = std::chrono::duration<double, std::nano>(spent).count() / runs;
    state.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["actions/run"] = benchmark::Counter(static_cast<double>(actions) / runs);
    state.counters["ns/stmt"] = benchmark::Counter(runNs / (static_cast<double>(passes) / runs));
    state.counters["floor_ns/stmt"] = benchmark::Counter(floorNs / floorStatements);
    state.counters["x_floor"] = benchmark::Counter(runNs / floorNs);
  }
  Session s;
  CountingScene scene;
};

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

fl::Body Repeated(const fl::Body& piece, int times) {
  fl::Body body;
  for (int i = 0; i < times; ++i) body.insert(body.end(), piece.begin(), piece.end());
  return body;
}

// step, turn round, step back, turn round
const fl::Body kThereAndBack = {fl::Step(), fl::Left(), fl::Left(), fl::Step(), fl::Left(),
                                fl::Left()};

// "condition way": if is free then true else false *if
const fl::Body kWay = {fl::If(fl::Is(fl::Test::Free), {fl::True()}, {fl::False()})};
void AddWay(Session& s) {
  s.cmdList.Add("way",
                TCmd{{"condition way", "if is free then true else false *if", "*condition"}, 0});
}

// 1000 x 1000 x 6 actions: step, turn round, step back, turn round.
void NestedRepeats(benchmark::State& state) {
  Bench b;
  b.Run(state,
        "fast repeat 1000 times repeat 1000 times step left left step left left *repeat *repeat",
        {fl::Repeat(1000, {fl::Repeat(1000, kThereAndBack)})});
}
BENCHMARK(NestedRepeats)->Unit(benchmark::kMillisecond);

// One typed line of state.range(0) actions.
void StraightLine(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0)) / 6;
  Bench b;
  b.Run(state, "fast" + Repeated(" step left left step left left", pieces),
        Repeated(kThereAndBack, pieces));
}
BENCHMARK(StraightLine)->Arg(20'004)->Arg(40'008)->Unit(benchmark::kMillisecond);

// A command that calls itself until Zumlo reaches the wall, 2000 times there and back.
void RecursiveCommand(benchmark::State& state) {
  Bench b;
  b.s.cmdList.Add("walk", TCmd{{"command walk", "if is free then step walk *if", "*command"}, 0});
  fl::Body walk;
  walk = {fl::If(fl::Is(fl::Test::Free), {fl::Step(), fl::Call(walk)})};
  b.Run(state, "fast repeat 2000 times walk left left *repeat",
        {fl::Repeat(2000, {fl::Call(walk), fl::Left(), fl::Left()})});
}
BENCHMARK(RecursiveCommand)->Unit(benchmark::kMillisecond);

// A while loop over a user condition, 2000 times there and back.
void WhileUserCondition(benchmark::State& state) {
  Bench b;
  AddWay(b.s);
  b.Run(state, "fast repeat 2000 times while is way do step *while left left *repeat",
        {fl::Repeat(2000, {fl::While(fl::IsUser(kWay), {fl::Step()}), fl::Left(), fl::Left()})});
}
BENCHMARK(WhileUserCondition)->Unit(benchmark::kMillisecond);

// The same loop whose body holds an if: every cell on the way is marked or unmarked.
void WhileUserConditionIf(benchmark::State& state) {
  Bench b;
  AddWay(b.s);
  b.Run(state,
        "fast repeat 2000 times while is way do if is marker then unmark else mark *if step "
        "*while left left *repeat",
        {fl::Repeat(2000, {fl::While(fl::IsUser(kWay),
                                     {fl::If(fl::Is(fl::Test::Mark), {fl::Unmark()}, {fl::Mark()}),
                                      fl::Step()}),
                           fl::Left(), fl::Left()})});
}
BENCHMARK(WhileUserConditionIf)->Unit(benchmark::kMillisecond);

// A while loop over a built-in condition, 2000 times there and back.
void WhileBuiltInCondition(benchmark::State& state) {
  Bench b;
  b.Run(state, "fast repeat 2000 times while is free do step *while left left *repeat",
        {fl::Repeat(2000, {fl::While(fl::Is(fl::Test::Free), {fl::Step()}), fl::Left(),
                           fl::Left()})});
}
BENCHMARK(WhileBuiltInCondition)->Unit(benchmark::kMillisecond);

// An if over a user condition inside a repeat: 200,000 turns.
void IfUserCondition(benchmark::State& state) {
  Bench b;
  AddWay(b.s);
  b.Run(state, "fast repeat 200000 times if is way then left else left *if *repeat",
        {fl::Repeat(200'000, {fl::If(fl::IsUser(kWay), {fl::Left()}, {fl::Left()})})});
}
BENCHMARK(IfUserCondition)->Unit(benchmark::kMillisecond);

// What a pupil writes: a command and a condition of their own and a while over that condition
// whose body holds an if, 1000 times there and back.
void PupilProgram(benchmark::State& state) {
  Bench b;
  AddWay(b.s);
  b.s.cmdList.Add("turnback", TCmd{{"command turnback", "left left", "*command"}, 0});
  const fl::Body turnback = {fl::Left(), fl::Left()};
  b.Run(state,
        "fast repeat 1000 times while is way do if is marker then unmark else mark *if step "
        "*while turnback *repeat",
        {fl::Repeat(1000, {fl::While(fl::IsUser(kWay),
                                     {fl::If(fl::Is(fl::Test::Mark), {fl::Unmark()}, {fl::Mark()}),
                                      fl::Step()}),
                           fl::Call(turnback)})});
}
BENCHMARK(PupilProgram)->Unit(benchmark::kMillisecond);

// The cost of a statement does not grow with the length of the program or the depth of its
// repeats: a straight line of 10 k and of 1 M actions, and about 1 M turns nested 1 to 5 deep
// (each level repeats the next 1 000 000, 1000, 100, 32 or 16 times), give the same statements
// per second.
void ProgramLength(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Bench b;
  b.Run(state, "fast" + Repeated(" left", n), fl::Body(n, fl::Left()));
}
BENCHMARK(ProgramLength)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void NestingDepth(benchmark::State& state) {
  static const int kCounts[] = {0, 1'000'000, 1000, 100, 32, 16};
  const int depth = static_cast<int>(state.range(0));
  const std::string count = std::to_string(kCounts[depth]);
  fl::Body tree = {fl::Left()};
  for (int i = 0; i < depth; ++i) tree = {fl::Repeat(kCounts[depth], std::move(tree))};
  Bench b;
  b.Run(state,
        "fast" + Repeated(" repeat " + count + " times", depth) + " left" +
            Repeated(" *repeat", depth),
        tree);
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

// Deep nesting: `repeat 1 times` state.range(0) deep around one turn. The cost a level stays the
// same at every depth when `ns/stmt` does.
void DeepNesting(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  fl::Body tree = {fl::Left()};
  for (int i = 0; i < depth; ++i) tree = {fl::Repeat(1, std::move(tree))};
  Bench b;
  b.Run(state, "fast" + Repeated(" repeat 1 times", depth) + " left" + Repeated(" *repeat", depth),
        tree);
}
BENCHMARK(DeepNesting)->Arg(1000)->Arg(3000)->Arg(10'000)->Arg(30'000)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Deep nesting of whiles whose bodies begin with an if: `while is not wall do if is wall then
// left *if` state.range(0) deep around one step, a long line whose loops keep their forms. The
// cost a level stays the same at every depth when `ns/stmt` does.
void DeepWhileIf(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  fl::Body tree = {fl::Step()};
  for (int i = 0; i < depth; ++i) {
    fl::Body body = {fl::If(fl::Is(fl::Test::Wall), {fl::Left()})};
    for (fl::Node& node : tree) body.push_back(std::move(node));
    tree = {fl::While(fl::IsNot(fl::Test::Wall), std::move(body))};
  }
  Bench b;
  b.Run(state,
        "fast" + Repeated(" while is not wall do if is wall then left *if", depth) + " step" +
            Repeated(" *while", depth),
        tree);
}
BENCHMARK(DeepWhileIf)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zumlo
