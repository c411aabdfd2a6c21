// Opening a project whose one task is a room of 1000 x 1000 cells: the milliseconds the reader
// takes and the bytes a cell the opened project holds on the heap (its three states' grids, which
// the live world and the task share). The room is empty, or one cell in a hundred holds a stack of
// one to four bricks and one in a hundred is marked, in the start state and the required one.

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <filesystem>
#include <memory>
#include <random>

#include "app/texts.h"
#include "session.h"

namespace zumlo {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kSide = 1000;

// Bytes the heap holds; 0 where the C library does not tell.
std::size_t HeapBytes() {
#if defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

fs::path MakeRoomFile(bool filled) {
  {
    SetLang(TLang::LANG_EN);
    Session s;
    s.project.ResizeRoom(kSide, kSide, 10);
    std::mt19937 rng(5);
    const TColor colours[] = {kYellow, MakeColor(230, 40, 40), MakeColor(40, 90, 230)};
    for (RoomState* state : {&s.world.Current, &s.world.Request}) {
      s.robot.SetScene(s.noRedraw);
      for (std::int32_t x = 0; x < kSide; ++x)
        for (std::int32_t y = 0; y < kSide; ++y) {
          if (!filled) continue;
          if (rng() % 100 == 0)
            for (int z = static_cast<int>(rng() % 4); z >= 0; --z)
              state->Bricks->Push({x, y}, colours[rng() % 3]);
          if (rng() % 100 == 0) state->Marks->Set({x, y}, true);
        }
    }
    s.project.StoreCurrentTask();
    fs::path file = fs::temp_directory_path() /
                    (filled ? "zumlo-room-bench-filled.zpf" : "zumlo-room-bench-empty.zpf");
    s.project.WriteProject(file);
    return file;
  }
}

void OpenBigRoom(benchmark::State& state) {
  const bool filled = state.range(0) != 0;
  static const fs::path kFiles[] = {MakeRoomFile(false), MakeRoomFile(true)};
  const fs::path& file = kFiles[filled ? 1 : 0];
  double heapBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>();
    const std::size_t before = HeapBytes();
    state.ResumeTiming();
    const FileOutcome opened = s->project.Otvor(file);
    state.PauseTiming();
    if (opened.Status != FileStatus::Ok) state.SkipWithError("the project was not read");
    heapBytes = static_cast<double>(HeapBytes() - before);
    s.reset();
    state.ResumeTiming();
  }
  state.counters["bytes/cell"] = heapBytes / (static_cast<double>(kSide) * kSide);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}
BENCHMARK(OpenBigRoom)->ArgName("filled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zumlo
