// Running programs from the window: slow runs tick by tick, fast runs drawn only at their end,
// the stop, pause, step and continue buttons, errors, and closing during a run.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/texts.h"
#include "debug_window.h"
#include "main_window.h"
#include "modal.h"
#include "room_view.h"
#include "stop_window.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

// The world and the picture after one timer tick.
struct Tick {
  TPoint pos;
  int orientation;
  size_t pending;
  QImage picture;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class RunTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void singleStatementNeverBeginsRun();
  void slowRunOneStatementPerTick();
  void fastRunDrawsOnlyAtItsEnd();
  void pauseStepAndEnd();
  void continueFromDebugWindow_data();
  void continueFromDebugWindow();
  void pausedFastRunStepsUnseenAndGoesOnFast();
  void stopButtonEndsRun();
  void errorShowsDialogAndHistoryLine();
  void closingDuringFastRunStopsIt();
  void keysStopAndPauseRun_data();
  void keysStopAndPauseRun();
  void debugWindowShowsLongValuesWhole_data();
  void debugWindowShowsLongValuesWhole();

 private:
  void Type(const QString& line);
  QLineEdit* Input() { return window_->findChild<QLineEdit*>("EInput"); }
  QTimer* Timer() { return window_->findChild<QTimer*>("Timer1"); }
  StopWindow* Stop() { return window_->findChild<StopWindow*>("DStop"); }
  DebugWindow* Debug() { return window_->findChild<DebugWindow*>("DDebugWin"); }
  QImage Picture() { return window_->findChild<RoomView*>("Img")->Shown(); }
  World& world() { return window_->session().world; }
  QStringList RunControls(bool enabled);
  QStringList RunningStateFaults();
  QStringList IdleStateFaults();

  std::unique_ptr<MainWindow> window_;
};

void RunTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void RunTest::cleanup() {
  test::CloseTestWindow(window_);
}

void RunTest::Type(const QString& line) {
  test::TypeLine(*window_, line);
}

// What a run disables, each by its object name: the input line, the file menu, the new-project
// item, the tool bar, the language item, and the task list and the show-task and reset buttons,
// which would change the world under a run. Returns the names of those whose enabled state is
// `enabled`.
QStringList RunTest::RunControls(bool enabled) {
  auto* menu = window_->findChild<QMenu*>("Subor1");
  const std::vector<std::pair<QString, bool>> controls = {
      {"EInput", Input()->isEnabled()},
      {"Subor1", menu->menuAction()->isEnabled()},
      {"Novyprojekt1", window_->findChild<QAction*>("Novyprojekt1")->isEnabled()},
      {"TBNew", window_->findChild<QAction*>("TBNew")->isEnabled()},
      {"LSk1", window_->findChild<QAction*>("LSk1")->isEnabled()},
      {"LBLevelList", window_->findChild<QListWidget*>("LBLevelList")->isEnabled()},
      {"SBRequest", window_->findChild<QToolButton*>("SBRequest")->isEnabled()},
      {"SBReset", window_->findChild<QToolButton*>("SBReset")->isEnabled()},
  };
  QStringList names;
  for (const auto& [name, on] : controls)
    if (on == enabled) names << name;
  return names;
}

// During a run: the controls left enabled (none should be).
QStringList RunTest::RunningStateFaults() {
  return RunControls(true);
}

// Between runs: the controls left disabled, and what of the run is still there.
QStringList RunTest::IdleStateFaults() {
  QStringList faults = RunControls(false);
  if (Timer()->isActive()) faults << "Timer1 running";
  if (!Stop()->isHidden()) faults << "DStop shown";
  if (!Debug()->isHidden()) faults << "DDebugWin shown";
  if (!window_->session().stack.IsEmpty()) faults << "statements pending";
  return faults;
}

void RunTest::singleStatementNeverBeginsRun() {
  const QImage before = Picture();
  Type("krok");
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{1, 0}));
  QCOMPARE(IdleStateFaults().join(", "), QString());
  QVERIFY(Picture() != before);
}

void RunTest::slowRunOneStatementPerTick() {
  std::vector<Tick> ticks;
  connect(Timer(), &QTimer::timeout, this, [&] {
    ticks.push_back({world().Current.Zumlo.Pos, world().Current.Zumlo.Orientation,
                     window_->session().stack.Count(), Picture()});
  });
  const QImage before = Picture();
  Type("krok krok vlavo");
  // The first step happens during the Enter key; then the run begins.
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{1, 0}));
  QVERIFY(Timer()->isActive());
  QVERIFY(Stop()->isVisible());
  QCOMPARE(RunningStateFaults().join(", "), QString());
  // The shortcuts of the menu items cannot start anything either.
  QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
  QVERIFY(!QApplication::activeModalWidget());
  const QImage afterFirst = Picture();
  QVERIFY(afterFirst != before);

  QTRY_COMPARE(IdleStateFaults().join(", "), QString());
  QCOMPARE(window_->focusWidget(), Input());
  QCOMPARE(ticks.size(), size_t{2});
  QCOMPARE(ticks[0].pos, (TPoint{2, 0}));
  QCOMPARE(ticks[0].orientation, 0);
  QCOMPARE(ticks[1].pos, (TPoint{2, 0}));
  QCOMPARE(ticks[1].orientation, 1);
  QCOMPARE(ticks[1].pending, size_t{0});
  // Every statement is drawn as it runs.
  QVERIFY(ticks[0].picture != afterFirst);
  QVERIFY(ticks[1].picture != ticks[0].picture);
}

void RunTest::fastRunDrawsOnlyAtItsEnd() {
  const QImage before = Picture();
  bool sawRun = false;
  QImage during;
  int orientationDuring = -1;
  QCoreApplication::processEvents();
  PaintCounter img(window_->findChild<RoomView*>("Img"));
  // Fires while the fast run lets events through.
  QTimer::singleShot(0, this, [&] {
    sawRun = RunningStateFaults().isEmpty() && Stop()->isVisible();
    during = Picture();
    orientationDuring = world().Current.Zumlo.Orientation;
    // Events keep coming through for a while: the picture must not be repainted meanwhile.
    QTest::qWait(20);
  });
  Type("rychlo opakuj 200001 krat vlavo *opakuj");
  QVERIFY(sawRun);
  QCOMPARE(during, before);
  QCOMPARE(img.paints, 0);
  QTRY_VERIFY(img.paints > 0);
  QCOMPARE(IdleStateFaults().join(", "), QString());
  QCOMPARE(world().Current.Zumlo.Orientation, 1);
  QVERIFY(orientationDuring >= 0);
  QVERIFY(Picture() != before);
  QVERIFY(window_->session().globals.ShowGraphic);
}

void RunTest::pauseStepAndEnd() {
  Type("krok krok pozastav vlavo oznac");
  QTRY_VERIFY(Debug()->isVisible());
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{2, 0}));
  QVERIFY(Stop()->isHidden());
  QVERIFY(!Timer()->isActive());
  QCOMPARE(RunningStateFaults().join(", "), QString());
  DebugValues shown = Debug()->Values();
  QCOMPARE(shown.NextCmd, QString("vlavo"));
  QCOMPARE(shown.Stena, QString("nepravda"));
  QCOMPARE(shown.Volno, QString("pravda"));
  QCOMPARE(shown.Tehla, QString("nepravda"));
  QCOMPARE(shown.Znacka, QString("nepravda"));

  const QImage beforeStep = Picture();
  Debug()->BStep()->click();
  QCOMPARE(world().Current.Zumlo.Orientation, 1);
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{2, 0}));
  QVERIFY(Debug()->isVisible());
  QCOMPARE(Debug()->Values().LastCmd, QString("vlavo"));
  QVERIFY(Picture() != beforeStep);
  // Facing the back wall now.
  QCOMPARE(Debug()->Values().Stena, QString("pravda"));

  // The last statement runs and the run ends.
  Debug()->BStep()->click();
  QVERIFY((*world().Current.Marks)[2][0]);
  QCOMPARE(IdleStateFaults().join(", "), QString());
}

void RunTest::continueFromDebugWindow_data() {
  QTest::addColumn<bool>("byClosing");
  QTest::newRow("continue button") << false;
  QTest::newRow("closing the window") << true;
}

void RunTest::continueFromDebugWindow() {
  QFETCH(bool, byClosing);
  Type("krok pozastav vlavo oznac");
  QTRY_VERIFY(Debug()->isVisible());
  if (byClosing)
    Debug()->close();
  else
    Debug()->BContinue()->click();
  QVERIFY(Debug()->isHidden());
  QVERIFY(Stop()->isVisible());
  QVERIFY(Timer()->isActive());
  QTRY_COMPARE(IdleStateFaults().join(", "), QString());
  QCOMPARE(world().Current.Zumlo.Orientation, 1);
  QVERIFY((*world().Current.Marks)[1][0]);
}

void RunTest::pausedFastRunStepsUnseenAndGoesOnFast() {
  const QImage before = Picture();
  Type("rychlo vlavo pozastav vlavo opakuj 20 krat vlavo *opakuj");
  QVERIFY(Debug()->isVisible());
  QCOMPARE(world().Current.Zumlo.Orientation, 1);
  Debug()->BStep()->click();
  // The step turns Zumlo, but a fast run draws nothing until it ends.
  QCOMPARE(world().Current.Zumlo.Orientation, 2);
  QCOMPARE(Picture(), before);

  int ticks = 0;
  connect(Timer(), &QTimer::timeout, this, [&ticks] { ++ticks; });
  Debug()->BContinue()->click();
  QTRY_COMPARE(IdleStateFaults().join(", "), QString());
  // Twenty turns in a tick or two: the run went on fast.
  QVERIFY2(ticks < 5, qPrintable(QString::number(ticks)));
  QCOMPARE(world().Current.Zumlo.Orientation, 2);
  QVERIFY(Picture() != before);
  QVERIFY(window_->session().globals.ShowGraphic);
}

void RunTest::stopButtonEndsRun() {
  Type("opakuj 1000 krat vlavo oznac *opakuj");
  QTRY_VERIFY(world().Current.Zumlo.Orientation != 0);
  Stop()->BStop()->click();
  QCOMPARE(IdleStateFaults().join(", "), QString());
  const TZumlo kept = world().Current.Zumlo;
  QTest::qWait(50);
  QCOMPARE(world().Current.Zumlo.Pos, kept.Pos);
  QCOMPARE(world().Current.Zumlo.Orientation, kept.Orientation);

  // The debug window's stop button ends a paused run the same way.
  Type("pozastav krok");
  QVERIFY(Debug()->isVisible());
  Debug()->BStop()->click();
  QCOMPARE(IdleStateFaults().join(", "), QString());
  QCOMPARE(world().Current.Zumlo.Pos, kept.Pos);
}

void RunTest::errorShowsDialogAndHistoryLine() {
  QString title, text;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  Type("krok skok krok");
  QTRY_VERIFY(!title.isEmpty());
  QCOMPARE(IdleStateFaults().join(", "), QString());
  QCOMPARE(title, QString("Chyba v programe"));
  QCOMPARE(text, QString("Nepoznám príkaz skok"));
  QCOMPARE(window_->findChild<QPlainTextEdit*>("MHistory")->toPlainText(),
           QString("krok skok krok\n!!! Nepoznám príkaz skok. !!!"));
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{1, 0}));
}

void RunTest::closingDuringFastRunStopsIt() {
  QTimer::singleShot(20, this, [this] {
    test::PressInNextMessage(QMessageBox::Yes);
    window_->close();
  });
  Type("rychlo opakuj 1000000000 krat vlavo *opakuj");
  QVERIFY(window_->isHidden());
  QVERIFY(window_->session().stack.IsEmpty());
  QVERIFY(!Timer()->isActive());
}

void RunTest::keysStopAndPauseRun_data() {
  QTest::addColumn<bool>("fast");
  QTest::addColumn<int>("key");
  QTest::newRow("Esc, slow") << false << int(Qt::Key_Escape);
  QTest::newRow("Esc, fast") << true << int(Qt::Key_Escape);
  QTest::newRow("F8, slow") << false << int(Qt::Key_F8);
  QTest::newRow("F8, fast") << true << int(Qt::Key_F8);
}

// Esc and F8 do what the stop window's buttons do, as their tooltips say; while the stop window
// is not shown they do nothing.
void RunTest::keysStopAndPauseRun() {
  QFETCH(bool, fast);
  QFETCH(int, key);
  // The keys named as the window's language names them.
  const QString stopKey = QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText);
  QVERIFY2(Stop()->BStop()->toolTip().endsWith("(" + stopKey + ")"),
           qPrintable(Stop()->BStop()->toolTip()));
  QVERIFY(Stop()->BPause()->toolTip().endsWith("(F8)"));
  const QString line = QString(fast ? "rychlo " : "") + "opakuj 1000000000 krat vlavo *opakuj";
  // The key goes where the keyboard is: the input line is disabled during a run.
  auto press = [this, key] {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window_.get(), Qt::Key(key));
  };
  bool ran = false;
  if (fast) {
    // Pressed while the fast run lets events through.
    QTimer::singleShot(20, this, [&] {
      ran = Stop()->isVisible();
      press();
    });
    Type(line);
  } else {
    Type(line);
    ran = Stop()->isVisible();
    press();
  }
  QVERIFY(ran);
  if (key == Qt::Key_Escape) {
    QCOMPARE(IdleStateFaults().join(", "), QString());
    QCOMPARE(window_->focusWidget(), Input());
    return;
  }
  QVERIFY(Debug()->isVisible());
  QVERIFY(Stop()->isHidden());
  QVERIFY(!window_->session().stack.IsEmpty());
  const TZumlo paused = world().Current.Zumlo;
  QTest::qWait(30);
  QCOMPARE(world().Current.Zumlo.Orientation, paused.Orientation);
  // Paused, F8 has nothing to do.
  QTest::keyClick(Debug(), Qt::Key_F8);
  QVERIFY(Debug()->isVisible());
  Debug()->BStop()->click();
  QCOMPARE(IdleStateFaults().join(", "), QString());
}

void RunTest::debugWindowShowsLongValuesWhole_data() {
  QTest::addColumn<TLang>("lang");
  QTest::newRow("Slovak") << TLang::LANG_SK;
  QTest::newRow("English") << TLang::LANG_EN;
}

// A ten-digit count and a long command name are read whole, the rows keeping their order.
void RunTest::debugWindowShowsLongValuesWhole() {
  QFETCH(TLang, lang);
  SetLang(lang);
  window_->reloadLang();
  const bool sk = lang == TLang::LANG_SK;
  const QString name = "postavvezuztrochtehiel";
  window_->session().cmdList.Add(
      name.toStdString(),
      TCmd{{LPrikazCmd + " " + name.toStdString(), LVlavoCmd, LPrikazEndCmd}, 0});
  Type(sk ? "postavvezuztrochtehiel opakuj 1234567890 krat pozastav postavvezuztrochtehiel "
            "*opakuj"
          : "postavvezuztrochtehiel repeat 1234567890 times pause postavvezuztrochtehiel *repeat");
  QTRY_VERIFY(Debug()->isVisible());
  const QStringList names{"LLastCmd", "LNextCmd", "LIteration", "LStena",
                          "LTehla",   "LZnacka",  "LVolno"};
  QStringList shown;
  int top = -1;
  for (const QString& name : names) {
    auto* label = Debug()->findChild<QLabel*>(name);
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
             qPrintable(label->text()));
    QVERIFY(QRect(QPoint(), Debug()->size()).contains(label->geometry()));
    QVERIFY(label->y() > top);
    top = label->y();
    shown << label->text();
  }
  QCOMPARE(shown.at(1), QString("postavvezuztrochtehiel"));
  QCOMPARE(shown.at(2), QString("1234567890"));
  Debug()->BStep()->click();
  QCOMPARE(Debug()->findChild<QLabel*>("LLastCmd")->text(), QString("postavvezuztrochtehiel"));
  Debug()->BStop()->click();
  QCOMPARE(IdleStateFaults().join(", "), QString());
}

QTEST_MAIN(RunTest)
#include "run_test.moc"
