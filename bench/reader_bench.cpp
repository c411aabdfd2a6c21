// Reading project files: one of 1,000 room size lines (roomx and roomy at 1000 x 1000, the largest
// room), and, for comparison, the same task with its two size lines once.

#include <benchmark/benchmark.h>

#include <string>

#include "session.h"

namespace {

std::string Project(int sizeLines) {
  std::string text = "ver=2.4\r\nlevel T1\r\n";
  for (int i = 0; i < sizeLines; i += 2) text += "roomx=1000\r\nroomy=1000\r\n";
  return text + "*level\r\n";
}

void ReadProject(benchmark::State& state) {
  const std::string text = Project(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zumlo::Session s;
    benchmark::DoNotOptimize(s.project.OtvorText(text, "bench.zpf"));
  }
  state.SetLabel(std::to_string(state.range(0)) + " size lines");
}
BENCHMARK(ReadProject)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
