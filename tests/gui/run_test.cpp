// Running programs from the window: slow runs tick by tick, fast runs drawn only at their end,
// the stop, pause, step and continue buttons, errors, and closing during a run.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/texts.h"
#include "cmd_form.h"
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
  void nextStatementLitWhilePaused_data();
  void nextStatementLitWhilePaused();
  void slowRunLightsEachNextStatement();
  void historyRepaintsOnlyWhenTheLitWordsMove();
  void fastRunLightsNothingUntilPaused();
  void statementOfUserCommandLitInDictionary();
  void pausedInUserCommandDebugWindowShowsTheStatement();
  void debugWindowButtonsHoldTheirCaptions_data();
  void debugWindowButtonsHoldTheirCaptions();
  void backButtonUndoesStatements();

 private:
  // The words lit in `edit` as "offset in their line:words", "" when none; every light must
  // have the running statement's background.
  static QString Lit(QPlainTextEdit* edit);
  QPlainTextEdit* History() { return window_->findChild<QPlainTextEdit*>("MHistory"); }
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

QString RunTest::Lit(QPlainTextEdit* edit) {
  const QList<QTextEdit::ExtraSelection> lit = edit->extraSelections();
  if (lit.isEmpty()) return QString();
  if (lit.size() != 1) return QStringLiteral("%1 lights").arg(lit.size());
  const QTextCursor& cursor = lit.front().cursor;
  if (lit.front().format.background().color() != RunningStatementColor()) return "not lit";
  return QStringLiteral("%1:%2")
      .arg(cursor.selectionStart() - cursor.block().position())
      .arg(cursor.selectedText());
}

void RunTest::nextStatementLitWhilePaused_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("steps");
  QTest::addColumn<QString>("lit");
  QTest::newRow("plain") << "pozastav krok  vlavo" << 0 << "9:krok";
  QTest::newRow("plain, stepped") << "pozastav krok vlavo" << 1 << "14:vlavo";
  const QString nested = "pozastav opakuj 2 krat opakuj 3 krat vlavo *opakuj krok *opakuj";
  QTest::newRow("nested repeat") << nested << 0 << "9:opakuj 2 krat";
  QTest::newRow("nested repeat, inner") << nested << 1 << "23:opakuj 3 krat";
  QTest::newRow("nested repeat, body") << nested << 2 << "37:vlavo";
  QTest::newRow("nested repeat, inner again") << nested << 3 << "23:opakuj 3 krat";
  QTest::newRow("nested repeat, after the inner") << nested << 7 << "51:krok";
  QTest::newRow("nested repeat, outer again") << nested << 8 << "9:opakuj 2 krat";
  const QString loop = "oznac pozastav kym je znacka rob odznac *kym krok";
  QTest::newRow("while") << loop << 0 << "15:kym je znacka rob";
  QTest::newRow("while, body") << loop << 1 << "33:odznac";
  QTest::newRow("while, test again") << loop << 2 << "15:kym je znacka rob";
  QTest::newRow("while, after") << loop << 3 << "45:krok";
  const QString choice = "pozastav ak nie je stena tak vlavo inak krok *ak";
  QTest::newRow("if") << choice << 0 << "9:ak nie je stena tak";
  QTest::newRow("if, branch") << choice << 1 << "29:vlavo";
  QTest::newRow("end of the run") << "pozastav vlavo" << 1 << "";
}

void RunTest::nextStatementLitWhilePaused() {
  QFETCH(QString, line);
  QFETCH(int, steps);
  QFETCH(QString, lit);
  window_->session().robot.CmdPresun(2, 2);
  Type(line);
  QTRY_VERIFY(Debug()->isVisible());
  for (int i = 0; i < steps; ++i) Debug()->BStep()->click();
  QCOMPARE(Lit(History()), lit);
  // The light is on the typed line, which is the history's last.
  if (!lit.isEmpty())
    QCOMPARE(History()->extraSelections().front().cursor.block().text(), line.simplified());
  Debug()->BStop()->click();
  QCOMPARE(Lit(History()), QString());
}

void RunTest::slowRunLightsEachNextStatement() {
  QStringList lit;
  connect(Timer(), &QTimer::timeout, this, [&] { lit << Lit(History()); });
  Type("opakuj 2 krat vlavo *opakuj oznac");
  const QString first = Lit(History());
  QTRY_COMPARE(IdleStateFaults().join(", "), QString());
  QCOMPARE(first, QString("14:vlavo"));
  QCOMPARE(lit, (QStringList{"0:opakuj 2 krat", "14:vlavo", "28:oznac", ""}));
}

// Ticks of a slow run whose next statements are lit nowhere in the history (they are a user
// command's, and the dictionary is closed) leave the history unpainted; a tick that moves the
// light repaints it.
void RunTest::historyRepaintsOnlyWhenTheLitWordsMove() {
  struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
    int paints = 0;
  } counter;
  History()->viewport()->installEventFilter(&counter);
  window_->session().cmdList.Add(
      "tocenie", TCmd{{"prikaz tocenie", "opakuj 100 krat vlavo *opakuj", "*prikaz"}, 0});
  Timer()->setInterval(1'000'000);
  Type("tocenie");
  auto tick = [this] {
    window_->session().interpreter.Timer1Timer();
    QCoreApplication::processEvents();
  };
  tick();
  tick();
  counter.paints = 0;
  const std::uint64_t passes = window_->session().interpreter.Passes();
  for (int i = 0; i < 6; ++i) tick();
  QCOMPARE(window_->session().interpreter.Passes(), passes + 6);
  QCOMPARE(counter.paints, 0);
  Stop()->BStop()->click();
  QTRY_COMPARE(IdleStateFaults().join(", "), QString());

  Type("opakuj 100 krat vlavo *opakuj");
  tick();
  QCoreApplication::processEvents();
  counter.paints = 0;
  tick();
  QVERIFY(counter.paints > 0);
  History()->viewport()->removeEventFilter(&counter);
  Stop()->BStop()->click();
}

void RunTest::fastRunLightsNothingUntilPaused() {
  QStringList lit;
  window_->session().interpreter.SetEventInterval(std::chrono::nanoseconds(0));
  connect(Timer(), &QTimer::timeout, this, [&] { lit << Lit(History()); });
  Type("rychlo opakuj 30 krat vlavo *opakuj pozastav oznac");
  QVERIFY(Debug()->isVisible());
  QCOMPARE(lit, QStringList());
  QCOMPARE(Lit(History()), QString("45:oznac"));
  // Going on fast, the light goes.
  Debug()->BContinue()->click();
  QCOMPARE(Lit(History()), QString());
  QTRY_COMPARE(IdleStateFaults().join(", "), QString());
}

void RunTest::statementOfUserCommandLitInDictionary() {
  window_->session().cmdList.Add("dva", TCmd{{"prikaz dva", "  vlavo", "vlavo *prikaz"}, 0});
  Type("pozastav dva krok");
  auto* form = window_->findChild<TCmdForm*>("CmdForm");
  auto* editor = form->findChild<QPlainTextEdit*>("HLEdit");
  auto* list = form->findChild<QListView*>("CmdList");
  form->DictionaryOpened();
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  QCOMPARE(Lit(History()), QString("9:dva"));
  Debug()->BStep()->click();
  // The statement is the command's: lit in the editor, not in the history.
  QCOMPARE(Lit(editor), QString("2:vlavo"));
  QCOMPARE(Lit(History()), QString());
  Debug()->BStep()->click();
  QCOMPARE(Lit(editor), QString("0:vlavo"));
  Debug()->BStep()->click();
  QCOMPARE(Lit(editor), QString());
  QCOMPARE(Lit(History()), QString("13:krok"));
  // Hidden, the dictionary lights nothing: the statement of a command then has no light.
  form->hide();
  Debug()->BStop()->click();
  Type("pozastav dva");
  Debug()->BStep()->click();
  QCOMPARE(Lit(editor), QString());
  QCOMPARE(Lit(History()), QString());
  Debug()->BStop()->click();
}

// Paused inside a user command (with the dictionary closed, as during every run), the debug
// window names the command and the line of its definition, the statement lit in it; back in the
// typed line it shows that line.
void RunTest::pausedInUserCommandDebugWindowShowsTheStatement() {
  window_->session().cmdList.Add("veza",
                                 TCmd{{"prikaz veza", "  poloz", "  vlavo poloz", "*prikaz"}, 0});
  window_->session().robot.CmdPresun(2, 2);
  Type("veza veza");
  window_->findChild<QAction*>("PauseKey")->trigger();
  QVERIFY(Debug()->isVisible());
  QStringList places;
  for (int i = 0; i < 5; ++i) {
    places << Debug()->PlaceCaption() + " [" + Debug()->PlaceLine() + "] " + Debug()->PlaceLit();
    Debug()->BStep()->click();
  }
  QCOMPARE(places, (QStringList{
                       "V príkaze veza, riadok 2: [  poloz] poloz",
                       "V príkaze veza, riadok 3: [  vlavo poloz] vlavo",
                       "V príkaze veza, riadok 3: [  vlavo poloz] poloz",
                       "V napísanom riadku: [veza veza] veza",
                       "V príkaze veza, riadok 2: [  poloz] poloz",
                   }));
  // The lit words are the running statement's colour, and a screen reader is told them.
  auto* place = Debug()->findChild<QLabel*>("LPlace");
  QVERIFY(place->text().contains(RunningStatementColor().name()));
  QCOMPARE(place->accessibleName(), QString("V príkaze veza, riadok 3:   vlavo poloz"));
  QCOMPARE(place->accessibleDescription(), QString("Ďalej sa vykoná: vlavo"));
  Debug()->BStop()->click();
  QCOMPARE(IdleStateFaults().join(", "), QString());

  // A long typed line shows around the statement, which stays whole.
  const QString tail = QString("vlavo ").repeated(200);
  Type("pozastav " + tail + "oznac " + tail.trimmed());
  QVERIFY(Debug()->isVisible());
  for (int i = 0; i < 200; ++i) Debug()->BStep()->click();
  QCOMPARE(Debug()->PlaceLit(), QString("oznac"));
  const QString shown = Debug()->PlaceLine();
  QVERIFY2(shown.startsWith(QChar(0x2026)) && shown.endsWith(QChar(0x2026)), qPrintable(shown));
  QVERIFY(shown.contains("vlavo oznac vlavo"));
  QVERIFY(shown.size() < 200);
  Debug()->BStop()->click();
}

void RunTest::debugWindowButtonsHoldTheirCaptions_data() {
  QTest::addColumn<bool>("english");
  QTest::newRow("sk") << false;
  QTest::newRow("en") << true;
}

// Four buttons, each at least 75 by 30 pixels with its caption on one line in the window's font.
void RunTest::debugWindowButtonsHoldTheirCaptions() {
  QFETCH(bool, english);
  if (english) window_->findChild<QAction*>("LEng1")->trigger();
  Type(english ? "pause step" : "pozastav krok");
  QVERIFY(Debug()->isVisible());
  // The keyboard is at the step button: Space steps.
  QCOMPARE(Debug()->focusWidget(), static_cast<QWidget*>(Debug()->BStep()));
  const QList<QPushButton*> buttons = Debug()->findChildren<QPushButton*>();
  QCOMPARE(buttons.size(), 4);
  for (const QPushButton* b : buttons) {
    QVERIFY2(b->width() >= 75 && b->height() >= 30, qPrintable(b->objectName()));
    QVERIFY2(!b->text().contains('\n'), qPrintable(b->text()));
    QCOMPARE(b->font(), Debug()->font());
    QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(),
             qPrintable(b->text()));
    QVERIFY(Debug()->rect().contains(b->geometry()));
  }
  Debug()->BStop()->click();
}

void RunTest::backButtonUndoesStatements() {
  Type("krok krok pozastav poloz vlavo oznac");
  QTRY_VERIFY(Debug()->isVisible());
  QPushButton* back = Debug()->BBack();
  QCOMPARE(back->text(), QString("Späť"));
  QVERIFY(back->isEnabled());
  const QImage paused = Picture();

  Debug()->BStep()->click();
  Debug()->BStep()->click();
  QCOMPARE(world().Current.Zumlo.Orientation, 1);
  back->click();
  QCOMPARE(world().Current.Zumlo.Orientation, 0);
  QCOMPARE(Debug()->Values().NextCmd, QString("vlavo"));
  QCOMPARE(Lit(History()), QString("25:vlavo"));
  back->click();
  QCOMPARE((*world().Current.Bricks)[3][0].size(), size_t{0});
  QCOMPARE(Picture(), paused);

  // Back through the pause and both steps to the start of the line, which is pending whole.
  for (int i = 0; i < 3; ++i) back->click();
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
  QVERIFY(!back->isEnabled());
  QVERIFY(Debug()->isVisible());
  QCOMPARE(Lit(History()), QString("0:krok"));

  // Forward again, the same statements run.
  for (int i = 0; i < 5; ++i) Debug()->BStep()->click();
  QVERIFY(back->isEnabled());
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{2, 0}));
  QCOMPARE((*world().Current.Bricks)[3][0].size(), size_t{1});
  QCOMPARE(world().Current.Zumlo.Orientation, 1);
  Debug()->BStep()->click();
  QVERIFY((*world().Current.Marks)[2][0]);
  QCOMPARE(IdleStateFaults().join(", "), QString());
}

QTEST_MAIN(RunTest)
#include "run_test.moc"
