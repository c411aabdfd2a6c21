// Grading a class: 30 pupils and 5 tasks through zumlo-cli grade, on one thread and on as many
// as the machine has cores. Twenty pupils hand in typed lines that walk the room marking and
// unmarking cells, some fast and some slow, and then build a tower (some thousands of
// statements on every task); ten hand in saved projects.

#include <benchmark/benchmark.h>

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

constexpr int kPupils = 30;
constexpr int kTasks = 5;

// The class folder, made once: tasks.zpf wants towers of 1 to 5 bricks in front of Zumlo and a
// mark under it.
struct Class {
  Class() {
    SetLang(TLang::LANG_EN);
    dir = fs::temp_directory_path() / "zumlo-grade-bench";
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
    for (int p = 0; p < kPupils; ++p) {
      const int height = p % kTasks + 1;
      if (p % 3 == 2) {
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
          << (p % 2 == 1 ? "fast " : "") << "repeat " << 150 + p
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

void BM_GradeClass(benchmark::State& state) {
  static const Class kClass;
  std::vector<std::string> args = {"grade", kClass.tasks};
  args.insert(args.end(), kClass.pupils.begin(), kClass.pupils.end());
  args.push_back("--jobs");
  args.push_back(std::to_string(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out, err;
    if (cli::Main(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str());
  }
  state.counters["pupil_tasks"] =
      benchmark::Counter(kPupils * kTasks * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GradeClass)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zumlo
