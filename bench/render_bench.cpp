// Full redraws of the room (RedrawAll from row 0) onto a QImage through the Qt canvas, in
// milliseconds per frame: the default room, a 50 x 50 room of height 50 with every column full
// and the colours alternating brick by brick, and a half-filled random room; at zoom 3 and 10,
// on the default window's picture (968 x 524, origin (150, 262)) and, at zoom 3, on a picture
// large enough to hold the whole room. "plain" draws every face in order, for comparison.
// A 1000 x 1000 room, empty and with low random stacks on half the cells, on the default
// picture. SlowRunStatement: the CPU time of one statement of a slow run (an action and the
// redraw it asks for) in the full room on a 1900 x 1000 picture, cycling through step, turns,
// take, put, mark and unmark.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <memory>
#include <random>

#include "qt_canvas.h"
#include "render/figure.h"
#include "render/scene.h"
#include "world/robot.h"

namespace zumlo {
namespace {

enum RoomKind { kDefault, kFull, kRandom, kHuge, kHugeRandom };

World MakeHugeRoom(bool filled) {
  World w;
  FreshWorld(w, true);
  ResizeRoom(w, 1000, 1000, 10);
  std::mt19937 rng(11);
  const TColor colours[] = {MakeColor(230, 40, 40), MakeColor(250, 220, 0)};
  for (int x = 0; filled && x < 1000; ++x) {
    for (int y = 0; y < 1000; ++y) {
      if (rng() % 2) continue;
      auto column = (*w.Current.Bricks)[x][y];
      for (int z = static_cast<int>(rng() % 6); z > 0; --z) column.push_back(colours[rng() % 2]);
      (*w.Current.Marks)[x][y] = rng() % 7 == 0;
    }
  }
  w.Current.Zumlo.Pos = {3, 4};
  return w;
}

World MakeRoom(RoomKind kind) {
  if (kind == kHuge || kind == kHugeRandom) return MakeHugeRoom(kind == kHugeRandom);
  World w;
  FreshWorld(w, true);
  if (kind == kDefault) return w;
  ResizeRoom(w, 50, 50, 50);
  std::mt19937 rng(7);
  const TColor a = MakeColor(230, 40, 40), b = MakeColor(250, 220, 0), c = MakeColor(40, 90, 230);
  for (int x = 0; x < 50; ++x) {
    for (int y = 0; y < 50; ++y) {
      auto column = (*w.Current.Bricks)[x][y];
      if (kind == kFull) {
        for (int z = 0; z < 50; ++z) column.push_back((x + y + z) % 2 ? a : b);
      } else if (rng() % 2) {
        const int n = static_cast<int>(rng() % 51);
        const TColor colours[] = {a, b, c};
        for (int z = 0; z < n; ++z) column.push_back(colours[rng() % 3]);
        (*w.Current.Marks)[x][y] = rng() % 5 == 0;
      }
    }
  }
  w.Current.Zumlo.Pos = {25, 25};
  return w;
}

void Redraw(benchmark::State& state, RoomKind kind, int zoom, bool fit, bool skipHidden) {
  World world = MakeRoom(kind);
  Globals globals;
  View view;
  view.SetZoom(zoom);
  int width = 968, height = 524;
  view.O = {150, height / 2};
  if (fit) {
    // Room corners: x runs right, y down-left by half a cell, z up.
    const int s = 5 * zoom;
    width = (2 * world.RoomX + world.RoomY) * s + 20;
    height = (world.RoomY + 2 * 50) * s + 20;
    view.O = {world.RoomY * s + 10, 2 * 50 * s + 10};
  }
  QImage image(width, height, QImage::Format_RGB32);
  QtCanvas canvas(image);
  RoomScene scene(world, globals, view);
  scene.SetCanvas(&canvas);
  scene.SetSkipHidden(skipHidden);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene.RedrawAll(0);
    benchmark::DoNotOptimize(image.constBits());
  }
  const std::chrono::duration<double, std::milli> total = std::chrono::steady_clock::now() - begin;
  state.counters["ms_per_frame"] = total.count() / static_cast<double>(state.iterations());
  state.counters["pixels"] = static_cast<double>(width) * height;
}

#define ZUMLO_REDRAW(name, kind, zoom, fit, skip) \
  void name(benchmark::State& state) {            \
    Redraw(state, kind, zoom, fit, skip);         \
  }                                               \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)

ZUMLO_REDRAW(DefaultRoom_Zoom3, kDefault, 3, false, true);
ZUMLO_REDRAW(DefaultRoom_Zoom10, kDefault, 10, false, true);
ZUMLO_REDRAW(FullRoom_Zoom3, kFull, 3, false, true);
ZUMLO_REDRAW(FullRoom_Zoom10, kFull, 10, false, true);
ZUMLO_REDRAW(FullRoom_Zoom3_WholeRoomVisible, kFull, 3, true, true);
ZUMLO_REDRAW(FullRoom_Zoom3_WholeRoomVisible_plain, kFull, 3, true, false);
ZUMLO_REDRAW(RandomRoom_Zoom3, kRandom, 3, false, true);
ZUMLO_REDRAW(RandomRoom_Zoom10, kRandom, 10, false, true);
ZUMLO_REDRAW(RandomRoom_Zoom3_WholeRoomVisible, kRandom, 3, true, true);
ZUMLO_REDRAW(RandomRoom_Zoom3_WholeRoomVisible_plain, kRandom, 3, true, false);
ZUMLO_REDRAW(Room1000x1000_Empty_Zoom3, kHuge, 3, false, true);
ZUMLO_REDRAW(Room1000x1000_Random_Zoom3, kHugeRandom, 3, false, true);

void SlowRunStatement(benchmark::State& state) {
  World world = MakeRoom(kFull);
  SetZumloFigure(world, ReadZumloPtsFile(ZUMLO_SOURCE_DIR "/pics/zumlo.pts").Graphic);
  Globals globals;
  View view;
  view.O = {150, 500};
  QImage image(1900, 1000, QImage::Format_RGB32);
  QtCanvas canvas(image);
  RoomScene scene(world, globals, view);
  scene.SetCanvas(&canvas);
  Robot robot(world, globals, scene);
  scene.RedrawAll(0);
  int next = 0, failed = 0;
  for (auto _ : state) {
    switch (next++ % 10) {
      case 0:
      case 3: robot.CmdKrok(); break;
      case 1:
      case 2:
      case 4:
      case 5: robot.CmdVlavo(); break;
      case 6: failed += !robot.CmdZober(); break;
      case 7: failed += !robot.CmdPoloz(); break;
      case 8: robot.CmdOznac(); break;
      default: robot.CmdOdznac(); break;
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  if (failed) state.SkipWithError("an action failed");
}
BENCHMARK(SlowRunStatement)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zumlo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
