// A fast run typed into the real main window (offscreen) against the same run in the core, on a
// session whose scene draws onto a picture of the window's size: milliseconds per run of each
// and their ratio. The window's figure counts from the Enter key to the end of the run, with
// the redraw at the end; typing the characters is left out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QtTest>
#include <chrono>
#include <memory>

#include "app/texts.h"
#include "main_window.h"
#include "qt_canvas.h"
#include "render/figure.h"
#include "session.h"

namespace zumlo {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// 200 x 1000 x 6 actions: step, turn round, step back, turn round.
const char* const kLine =
    "rychlo opakuj 200 krat opakuj 1000 krat krok vlavo vlavo krok vlavo vlavo *opakuj *opakuj";

void PlaceZumlo(Session& s) {
  s.world.Current.Zumlo.Pos = {0, 0};
  s.world.Current.Zumlo.Orientation = 0;
}

double CoreRun(Session& s) {
  PlaceZumlo(s);
  s.globals.ShowGraphic = true;
  const auto begin = Clock::now();
  s.interpreter.RunCommand(kLine);
  return Ms(Clock::now() - begin).count();
}

double WindowRun(gui::MainWindow& window, QLineEdit& input) {
  PlaceZumlo(window.session());
  QTest::keyClicks(&input, QString::fromUtf8(kLine));
  const auto begin = Clock::now();
  QTest::keyClick(&input, Qt::Key_Return);
  return Ms(Clock::now() - begin).count();
}

void FastRunTypedInWindow(benchmark::State& state) {
  SetLang(TLang::LANG_SK);
  gui::StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.iniFile = "no-such-zumlo.ini";
  auto window = std::make_unique<gui::MainWindow>(options);
  window->show();
  auto* input = window->findChild<QLineEdit*>("EInput");

  Session core;
  core.world.Current.Zumlo.Graphic = ReadZumloPtsFile(options.figureFile).Graphic;
  QImage image(gui::MainWindow::kClientWidth, gui::MainWindow::kClientHeight, QImage::Format_RGB32);
  QtCanvas canvas(image);
  core.view.O = window->session().view.O;
  core.scene.SetCanvas(&canvas);
  core.robot.SetScene(core.scene);

  double windowMs = 0, coreMs = 0;
  const std::uint64_t windowPasses = window->session().interpreter.Passes();
  const std::uint64_t corePasses = core.interpreter.Passes();
  for (auto _ : state) {
    const double w = WindowRun(*window, *input);
    const double c = CoreRun(core);
    state.SetIterationTime(w / 1000.0);
    windowMs += w;
    coreMs += c;
  }
  // Both must have run the whole line: an error would end a run early.
  const std::uint64_t passes = core.interpreter.Passes() - corePasses;
  if (passes < 1'000'000 || window->session().interpreter.Passes() - windowPasses != passes)
    state.SkipWithError("the runs differ or failed");
  const double n = static_cast<double>(state.iterations());
  state.counters["window_ms"] = windowMs / n;
  state.counters["core_ms"] = coreMs / n;
  state.counters["window/core"] = windowMs / coreMs;
  window->session().globals.WasChanged = false;
}
BENCHMARK(FastRunTypedInWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One tick of a slow run in the window, 1900 x 1000, over a room of 50 x 50 columns 50 bricks
// high: the statement, the room's repaint of what it changed and the history's lighting of the
// statement that runs next. `state.range(0)` 0: a typed repeat, whose lit words move every tick;
// 1: a typed call of a command whose statements are lit nowhere in the history. Counts the
// history's paints a tick.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      const QRect r = static_cast<QPaintEvent*>(event)->rect();
      area += static_cast<double>(r.width()) * r.height();
    }
    return false;
  }
  long long paints = 0;
  double area = 0;
};

void SlowRunTick(benchmark::State& state) {
  SetLang(TLang::LANG_SK);
  gui::StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.iniFile = "no-such-zumlo.ini";
  auto window = std::make_unique<gui::MainWindow>(options);
  window->resize(1900, 1000);
  window->show();
  QTest::qWaitForWindowExposed(window.get());
  Session& s = window->session();
  s.project.ResizeRoom(50, 50, 50);
  const TColor a = MakeColor(230, 40, 40), b = MakeColor(250, 220, 0);
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y) {
      auto column = (*s.world.Current.Bricks)[x][y];
      for (int z = 0; z < 50; ++z) column.push_back((x + y + z) % 2 ? a : b);
    }
  s.cmdList.Add("tocenie", TCmd{{"prikaz tocenie", "opakuj 1000000 krat vlavo *opakuj",
                                 "*prikaz"},
                                0});
  window->RedrawRoom();
  QApplication::processEvents();
  auto* input = window->findChild<QLineEdit*>("EInput");
  auto* history = window->findChild<QWidget*>("MHistory");
  auto* timer = window->findChild<QTimer*>("Timer1");
  PaintCounter counter;
  QWidget* viewport = history ? history->findChild<QWidget*>("qt_scrollarea_viewport") : nullptr;
  if (viewport) viewport->installEventFilter(&counter);
  QTest::keyClicks(input, state.range(0) == 0 ? "opakuj 1000000 krat vlavo *opakuj" : "tocenie");
  QTest::keyClick(input, Qt::Key_Return);
  // The ticks are given here, one an iteration, not by the window's timer.
  if (timer) timer->setInterval(1'000'000);
  QApplication::processEvents();
  counter.paints = 0;
  const std::uint64_t passes = s.interpreter.Passes();
  for (auto _ : state) {
    s.interpreter.Timer1Timer();
    QApplication::processEvents();
  }
  if (s.interpreter.Passes() - passes < static_cast<std::uint64_t>(state.iterations()))
    state.SkipWithError("the run did not go on");
  state.counters["history_paints/tick"] =
      static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
  // The share of the history's page repainted a tick.
  if (viewport)
    state.counters["history_repainted"] =
        counter.area / static_cast<double>(state.iterations()) /
        (static_cast<double>(viewport->width()) * viewport->height());
  s.interpreter.BStopClick();
  s.globals.WasChanged = false;
}
BENCHMARK(SlowRunTick)->ArgName("called")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zumlo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
