// The main window as a pupil meets it with the keyboard and a screen reader: the solved mark of a
// long task name, the keyboard after every button and list click, Show task and Refresh task by
// Tab and shortcut, the accessible names and descriptions, the room in words row by row, and
// what is announced after a run.

#include <QAccessible>
#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "app/texts.h"
#include "cmd_form.h"
#include "debug_window.h"
#include "main_window.h"
#include "modal.h"
#include "project/solution_check.h"
#include "qt_text.h"
#include "room_view.h"
#include "task_list.h"
#include "test_window.h"
#include "world/room_words.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

const QString kVeza = QStringLiteral(ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf");

}  // namespace

class PupilWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void solvedMarkStaysInViewBesideALongName();
  void keyboardReturnsToTheInputLineAfterEveryClick();
  void showAndResetTaskByTabAndByKeys();
  void accessibleNamesInTheCurrentLanguage_data();
  void accessibleNamesInTheCurrentLanguage();
  void everyControlOfTheTreeHasAName();
  void roomPictureDescribesTheWholeRoomByRows();
  void solvedAndErrorsAreAnnounced();
  void wholeTaskWithTheKeyboardAlone();
  void showTaskDescribesTheRequiredState();

 private:
  QListWidget* List() { return window_->findChild<QListWidget*>("LBLevelList"); }
  QLineEdit* Input() { return window_->findChild<QLineEdit*>("EInput"); }
  World& world() { return window_->session().world; }
  QToolButton* Button(const char* name) { return window_->findChild<QToolButton*>(name); }
  QPlainTextEdit* TaskText() { return window_->findChild<QPlainTextEdit*>("MLevelDescription"); }
  QLabel* Status() { return window_->findChild<QLabel*>("LStatus"); }
  // The accessible name and description of `object`, as a screen reader reads them.
  static QString Read(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (!face) return QStringLiteral("(none)");
    return face->text(QAccessible::Name) + " | " + face->text(QAccessible::Description);
  }

  std::unique_ptr<MainWindow> window_;
};

void PupilWindowTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void PupilWindowTest::cleanup() {
  SetLang(TLang::LANG_SK);
  test::CloseTestWindow(window_);
}

// A name of 60 letters is cut with an ellipsis at the list's edge; the mark stays in view at the
// right end, and no scroll bar hides it.
void PupilWindowTest::solvedMarkStaysInViewBesideALongName() {
  window_->OpenAtStart(kVeza);
  const QString longName = QString("Veza") + QString(56, QLatin1Char('x'));
  window_->session().project.RenameTask(0, S(longName));
  List()->item(0)->setText(longName);
  QListWidgetItem* item = List()->item(0);
  const QRect viewport = List()->viewport()->rect();
  auto markArea = [&] {
    return List()->viewport()->grab().toImage().copy(
        TaskListDelegate::MarkRect(List()->visualItemRect(item)));
  };
  const QImage unmarked = markArea();
  test::TypeLine(*window_, "krok krok vlavo vlavo vlavo");
  QTRY_VERIFY(Input()->isEnabled());
  test::TypeLine(*window_, "krok krok krok poloz oznac vlavo vlavo");
  QTRY_VERIFY(item->data(kSolvedRole).toBool());
  const QRect mark = TaskListDelegate::MarkRect(List()->visualItemRect(item));
  QVERIFY2(viewport.contains(mark), qPrintable(QStringLiteral("mark at %1..%2 of %3")
                                                   .arg(mark.left())
                                                   .arg(mark.right())
                                                   .arg(viewport.width())));
  QVERIFY(!List()->horizontalScrollBar()->isVisible());
  QVERIFY(markArea() != unmarked);
  QCOMPARE(item->text(), longName);
  // The whole name comes in the tooltip, with what the mark says.
  const QPoint at = List()->visualItemRect(item).center();
  QHelpEvent help(QEvent::ToolTip, at, List()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(List()->viewport(), &help);
  QTRY_COMPARE(QToolTip::text(), longName + "\nZadanie je splnené.");
}

// In teacher mode a teacher types into the description, then clicks the buttons and the list:
// after each the keyboard is back in the input line, so the next line typed is a program.
void PupilWindowTest::keyboardReturnsToTheInputLineAfterEveryClick() {
  window_->OpenAtStart(kVeza);
  window_->session().interpreter.StartAdmin();
  for (const char* name : {"SBRequest", "SBReset", "SBRequest"}) {
    TaskText()->setFocus();
    QTest::keyClicks(TaskText(), "x");
    QTest::mouseClick(Button(name), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), Input());
  }
  const QString description = TaskText()->toPlainText();
  QTest::keyClicks(QApplication::focusWidget(), "krok");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(TaskText()->toPlainText(), description);
  QTRY_VERIFY(Input()->isEnabled());
  QCOMPARE(window_->HistoryLines().back(), std::string("krok"));
  TaskText()->setFocus();
  const QRect row = List()->visualItemRect(List()->item(0));
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row.center());
  QCOMPARE(QApplication::focusWidget(), Input());
}

// Tab goes from the input line through the history and the description to the two buttons and
// the list; the task menu's items carry their keys, which act like the buttons and wait during a
// run.
void PupilWindowTest::showAndResetTaskByTabAndByKeys() {
  window_->OpenAtStart(kVeza);
  Input()->setFocus();
  QStringList order;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(order, (QStringList{"MHistory", "MLevelDescription", "SBRequest", "SBReset",
                               "LBLevelList", "EInput"}));
  // Space on the focused button shows the task, and the keyboard comes back.
  bool shown = false;
  test::AnswerNext<QDialog>([&shown](QDialog* dialog) {
    shown = dialog->objectName() == "RequestForm";
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Button("SBRequest")->setFocus();
  QTest::keyClick(Button("SBRequest"), Qt::Key_Space);
  QVERIFY(shown);
  QTRY_COMPARE(QApplication::focusWidget(), Input());

  auto* showItem = window_->findChild<QAction*>("MIShowTask");
  auto* resetItem = window_->findChild<QAction*>("MIResetTask");
  QCOMPARE(showItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  QCOMPARE(resetItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  QVERIFY(window_->findChild<QMenu*>("Uloha1")->actions().contains(showItem));
  test::TypeLine(*window_, "krok vlavo");
  QTRY_VERIFY(Input()->isEnabled());
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{1, 0}));
  QTest::keyClick(Input(), Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
  shown = false;
  test::AnswerNext<QDialog>([&shown](QDialog* dialog) {
    shown = dialog->objectName() == "RequestForm";
    dialog->reject();
  });
  QTest::keyClick(Input(), Qt::Key_T, Qt::ControlModifier);
  QVERIFY(shown);
  // During a run the keys wait with the menus.
  test::TypeLine(*window_, "opakuj 100 krat vlavo *opakuj");
  QVERIFY(!showItem->isEnabled());
  QVERIFY(!resetItem->isEnabled());
  window_->session().interpreter.BStopClick();
  QTRY_VERIFY(resetItem->isEnabled());
}

void PupilWindowTest::accessibleNamesInTheCurrentLanguage_data() {
  QTest::addColumn<bool>("english");
  QTest::addColumn<QStringList>("read");
  QTest::newRow("sk") << false
                      << QStringList{
                             "Príkazový riadok | Napíš príkazy pre Zumla a stlač Enter. Šípky hore "
                             "a dole vrátia skôr napísané riadky.",
                             "História | Napísané riadky a to, čo ohlásili programy.",
                             "Opis zadania | Čo má Zumlo v zadaní urobiť.",
                             "Zadania | Zadania projektu; splnené zadanie je označené.",
                             "Zobraz zadanie | Ukáže miestnosť takú, akú ju zadanie žiada, s "
                             "vyznačenými rozdielmi.",
                             "Obnov zadanie | Vráti miestnosť do stavu na začiatku zadania.",
                             "Príkazy a podmienky | Tvoje vlastné príkazy a podmienky; vybraný sa "
                             "upravuje vedľa zoznamu.",
                             "Definícia | Text vybraného príkazu alebo podmienky.",
                             "je stena: nepravda | je stena",
                         };
  QTest::newRow("en") << true
                      << QStringList{
                             "Command line | Type statements for Zumlo and press Enter. Up and "
                             "Down bring back the lines typed before.",
                             "History | The lines typed and what the programs reported.",
                             "Task description | What the task asks Zumlo to do.",
                             "Tasks | The project's tasks; a solved task is marked.",
                             "Show task | Shows the room as the task wants it, with the "
                             "differences outlined.",
                             "Refresh task | Puts the room back as the task began.",
                             "Commands and conditions | Your own commands and conditions; the "
                             "chosen one is edited beside the list.",
                             "Definition | The text of the chosen command or condition.",
                             "is wall: false | is wall",
                         };
}

// Read through Qt's accessibility interface, as the platform's screen reader bridge reads them.
void PupilWindowTest::accessibleNamesInTheCurrentLanguage() {
  QFETCH(bool, english);
  QFETCH(QStringList, read);
  if (english) window_->findChild<QAction*>("LEng1")->trigger();
  test::TypeLine(*window_, english ? "pause step" : "pozastav krok");
  auto* debug = window_->findChild<DebugWindow*>("DDebugWin");
  QVERIFY(debug->isVisible());
  auto* form = window_->findChild<TCmdForm*>("CmdForm");
  QObject* const objects[] = {
      Input(),
      window_->findChild<QPlainTextEdit*>("MHistory"),
      TaskText(),
      List(),
      Button("SBRequest"),
      Button("SBReset"),
      form->findChild<QListView*>("CmdList"),
      form->findChild<QPlainTextEdit*>("HLEdit"),
      debug->findChild<QLabel*>("LStena"),
  };
  QStringList got;
  for (QObject* object : objects) got << Read(object);
  QCOMPARE(got, read);
  debug->BStop()->click();
}

// Every control a pupil can reach in the main window, the dictionary and the debug window has a
// name a screen reader can say.
void PupilWindowTest::everyControlOfTheTreeHasAName() {
  test::TypeLine(*window_, "pozastav krok");
  auto* debug = window_->findChild<DebugWindow*>("DDebugWin");
  QVERIFY(debug->isVisible());
  auto* form = window_->findChild<TCmdForm*>("CmdForm");
  form->show();
  QStringList unnamed;
  const QList<QAccessible::Role> controls = {QAccessible::EditableText, QAccessible::List,
                                             QAccessible::PushButton,   QAccessible::Graphic,
                                             QAccessible::StaticText,   QAccessible::ButtonMenu,
                                             QAccessible::MenuItem,     QAccessible::ListItem};
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* face) {
    if (!face || face->state().invisible) return;
    // The status line is empty until a run has something to tell; its description says what it
    // is.
    const bool status = face->object() && face->object()->objectName() == "LStatus";
    if (controls.contains(face->role()) && face->text(QAccessible::Name).trimmed().isEmpty() &&
        !(status && !face->text(QAccessible::Description).isEmpty()))
      unnamed << face->object()->objectName() + " (" + QString::number(face->role()) + ")";
    for (int i = 0; i < face->childCount(); ++i) walk(face->child(i));
  };
  for (QWidget* top : {static_cast<QWidget*>(window_.get()), static_cast<QWidget*>(form),
                       static_cast<QWidget*>(debug)})
    walk(QAccessible::queryAccessibleInterface(top));
  QCOMPARE(unnamed.join(", "), QString());
  form->hide();
  debug->BStop()->click();
}

// The picture's description is the room in words that zumlo-cli describe prints, one line for
// each row, every stack and mark named.
void PupilWindowTest::roomPictureDescribesTheWholeRoomByRows() {
  window_->findChild<QAction*>("LEng1")->trigger();
  ResizeRoom(world(), 3, 2, 5);
  (*world().Current.Bricks)[1][0] = {MakeColor(255, 255, 0), MakeColor(255, 255, 0)};
  (*world().Current.Marks)[2][1] = true;
  window_->RedrawRoom();
  auto* picture = window_->findChild<RoomView*>("Img");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(picture);
  QCOMPARE(face->role(), QAccessible::Graphic);
  QCOMPARE(face->text(QAccessible::Name), QString("Room of 3 by 2 cells, height 5."));
  QCOMPARE(face->text(QAccessible::Description).split('\n'),
           (QStringList{
               "Zumlo stands on cell (0, 0) at height 0, facing right (+x).",
               "In front of him is cell (1, 0): height 2, top brick #FFFF00, not marked.",
               "Under him: no bricks, not marked.",
               "Row y = 0: x = 0: Zumlo; x = 1: height 2 (2× #FFFF00).",
               "Row y = 1: x = 2: marked.",
           }));
}

// "Task solved." and a run's error come in the status line, whose name a screen reader reads and
// whose every change it is told of (that event reaches only a platform with a screen reader
// bridge, so the hand check with AT-SPI in docs/accessibility.md sees it); a new line typed
// clears it.
void PupilWindowTest::solvedAndErrorsAreAnnounced() {
  window_->OpenAtStart(kVeza);
  QVERIFY(window_->statusBar()->isVisible());
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Status());
  test::TypeLine(*window_, "krok krok vlavo vlavo vlavo");
  QTRY_VERIFY(Input()->isEnabled());
  test::TypeLine(*window_, "krok krok krok poloz oznac vlavo vlavo");
  QTRY_COMPARE(Status()->text(), QString("Zadanie je splnené."));
  QCOMPARE(status->text(QAccessible::Name), QString("Zadanie je splnené."));
  QCOMPARE(status->text(QAccessible::Description), QString("Stav"));
  QString error;
  test::AnswerNext<QMessageBox>([&error](QMessageBox* box) {
    error = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  test::TypeLine(*window_,
                 "krok krok krok krok krok krok krok krok krok krok krok krok krok krok "
                 "krok krok krok krok krok krok krok");
  QTRY_VERIFY(!error.isEmpty());
  QCOMPARE(status->text(QAccessible::Name), error);
  QVERIFY(window_->HistoryLines().size() > 1);
  test::TypeLine(*window_, "vlavo");
  QCOMPARE(Status()->text(), QString());
}

// Open, type, run, show the task, reset, run again and save, every step a key (the file dialogs
// get the file's name typed, as a pupil types it).
void PupilWindowTest::wholeTaskWithTheKeyboardAlone() {
  QTemporaryDir dir;
  const QString saved = dir.filePath("moja.zpf");
  auto key = [](int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  };
  auto type = [this](const QString& line) {
    QTest::keyClicks(QApplication::focusWidget(), line);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(Input()->isEnabled());
    // Without a window manager nobody gives the main window back its activation when the stop
    // window goes; the input line has the keyboard within it.
    if (!QApplication::activeWindow()) window_->activateWindow();
  };
  test::AnswerNextFileDialog(kVeza);
  key(Qt::Key_O);
  QCOMPARE(List()->count(), 1);
  QTRY_COMPARE(QApplication::focusWidget(), Input());
  type("krok krok vlavo vlavo vlavo");
  test::AnswerNext<QDialog>([](QDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
  key(Qt::Key_T);
  QTRY_COMPARE(QApplication::focusWidget(), Input());
  key(Qt::Key_R);
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
  type("krok krok vlavo vlavo vlavo krok krok krok poloz oznac vlavo vlavo");
  QTRY_COMPARE(Status()->text(), QString("Zadanie je splnené."));
  QTRY_COMPARE(QApplication::focusWidget(), Input());
  test::AnswerNextFileDialog(saved);
  key(Qt::Key_S);
  QVERIFY(QFile::exists(saved));
  QVERIFY(!window_->session().globals.WasChanged);
}

// The show-task window's picture carries the required state in words, and the count under it
// each difference on a line of its own.
void PupilWindowTest::showTaskDescribesTheRequiredState() {
  window_->OpenAtStart(kVeza);
  QString name, description, differences;
  test::AnswerNext<QDialog>([&](QDialog* shown) {
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(shown->findChild<QLabel*>("RequestImg"));
    name = picture->text(QAccessible::Name);
    description = picture->text(QAccessible::Description);
    differences =
        QAccessible::queryAccessibleInterface(shown->findChild<QLabel*>("RequestDifferences"))
            ->text(QAccessible::Description);
    shown->reject();
  });
  Button("SBRequest")->click();
  const std::vector<std::string> lines =
      DescribeRoomLines(world(), world().Request, window_->session().DefColors);
  QCOMPARE(name, Q(lines.front()));
  QCOMPARE(description.split('\n').size(), static_cast<qsizetype>(lines.size() - 1));
  QCOMPARE(description.split('\n').back(), Q(lines.back()));
  QStringList expected;
  for (const std::string& text :
       DifferenceTexts(CompareWithRequest(world()), window_->session().DefColors))
    expected << Q(text);
  QVERIFY(!expected.isEmpty());
  QCOMPARE(differences, expected.join('\n'));
}

QTEST_MAIN(PupilWindowTest)
#include "pupil_window_test.moc"
