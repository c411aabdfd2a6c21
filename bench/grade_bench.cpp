// Grading a class through zumlo-cli grade, on one thread and on as many as the machine has
// cores, side by side in one run: a mixed class of 30 pupils and 5 tasks, and an all-fast class of
// 300 pupils and 5 tasks (some thousands of statements on every task).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/texts.h"
#include "cli.h"
#include "session.h"

namespace zumlo {
namespace {

namespace fs = std::filesystem;

constexpr int kTasks = 5;

// A class folder, made once: tasks.zpf wants towers of 1 to 5 bricks in front of Zumlo and a
// mark under it. The mixed class: 30 pupils, twenty hand in typed lines that walk the room
// marking and unmarking cells, some fast and some slow, and then build a tower, ten hand in
// saved projects. The fast class: 300 pupils, all of them typed lines that say "fast".
struct Class {
  explicit Class(bool allFast) {
    SetLang(TLang::LANG_EN);
    dir = fs::temp_directory_path() / (allFast ? "zumlo-grade-bench-fast" : "zumlo-grade-bench");
    fs::create_directories(dir);
    Session teacher;
    for (int t = 0; t < kTasks; ++t) {
      teacher.project.AddTask("Tower " + std::to_string(t + 1), 400);
      (*teacher.world.Request.Bricks)[1][0] = TColumn(t + 1, kYellow);
      (*teacher.world.Request.Marks)[0][0] = true;
    }
    teacher.project.StoreCurrentTask();
    tasks = (dir / "tasks.zpf").string();
    teacher.project.WriteProject(tasks);
    const int pupilCount = allFast ? 300 : 30;
    for (int p = 0; p < pupilCount; ++p) {
      const int height = p % kTasks + 1;
      if (!allFast && p % 3 == 2) {
        Session pupil;
        pupil.project.Otvor(tasks);
        pupil.project.ChooseTask(height - 1);
        pupil.TypeLine("mark repeat " + std::to_string(height) + " times put *repeat");
        pupil.project.StoreCurrentTask();
        pupils.push_back((dir / ("pupil" + std::to_string(p) + ".zpf")).string());
        pupil.project.WriteProject(pupils.back());
        continue;
      }
      pupils.push_back((dir / ("pupil" + std::to_string(p) + ".txt")).string());
      std::ofstream(pupils.back())
          << (allFast || p % 2 == 1 ? "fast " : "") << "repeat " << 150 + p % 30
          << " times while is free do mark step *while left left while is free do unmark step "
             "*while left left *repeat\nrepeat "
          << height << " times put *repeat\n";
    }
  }
  ~Class() { fs::remove_all(dir); }

  fs::path dir;
  std::string tasks;
  std::vector<std::string> pupils;
};

// The CPU time of all the process's threads.
double ProcessCpuSeconds() {
#ifdef CLOCK_PROCESS_CPUTIME_ID
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// One grading of `c` on `jobs` threads: its seconds and the process's CPU seconds.
std::pair<double, double> Grade(benchmark::State& state, const Class& c, unsigned jobs) {
  std::vector<std::string> args = {"grade", c.tasks, "--jobs", std::to_string(jobs), "--"};
  args.insert(args.end(), c.pupils.begin(), c.pupils.end());
  std::ostringstream out, err;
  const double cpu = ProcessCpuSeconds();
  const auto begin = std::chrono::steady_clock::now();
  if (cli::Main(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  benchmark::DoNotOptimize(out.str());
  return {seconds, ProcessCpuSeconds() - cpu};
}

// Each iteration grades the class with one job and then with one a core; the time is the
// latter's. `speedup` is one job's time over the many jobs' time, `cpu_ms/pupil` the CPU time a
// pupil takes with one job and with many, and `cpu_growth` their ratio (1 when nothing the
// threads share costs more when they run side by side).
void BM_GradeClass(benchmark::State& state) {
  static const Class kMixed(false);
  static const Class kFast(true);
  const Class& c = state.range(0) == 0 ? kMixed : kFast;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  double one = 0, oneCpu = 0, many = 0, manyCpu = 0;
  for (auto _ : state) {
    const auto [s1, c1] = Grade(state, c, 1);
    const auto [sn, cn] = Grade(state, c, cores);
    state.SetIterationTime(sn);
    one += s1;
    oneCpu += c1;
    many += sn;
    manyCpu += cn;
  }
  const double pupils = static_cast<double>(c.pupils.size()) * static_cast<double>(state.iterations());
  state.counters["jobs"] = cores;
  state.counters["one_job_ms"] = one * 1000 / static_cast<double>(state.iterations());
  state.counters["speedup"] = one / many;
  state.counters["cpu_ms/pupil_1"] = oneCpu * 1000 / pupils;
  state.counters["cpu_ms/pupil_n"] = manyCpu * 1000 / pupils;
  state.counters["cpu_growth"] = manyCpu / oneCpu;
}

BENCHMARK(BM_GradeClass)
    ->ArgName("all_fast")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zumlo
