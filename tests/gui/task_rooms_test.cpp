// Tasks of several rooms in the window: the teacher's three-room task made with zumlo-cli task,
// a pupil's fixed steps told they fail in room 2 with show-task drawing that room, the loop
// solving it; a room hidden from the pupil named but not shown; teacher mode's room selector.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/texts.h"
#include "cli.h"
#include "main_window.h"
#include "modal.h"
#include "render/difference_view.h"
#include "render/projection.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

// A project of one task "Stena": a room `length` cells long and 3 wide, Zumlo at (0, 1) facing
// +x and a wall of two red bricks at (wall, 1); required as the start.
void WriteWallProject(const QString& path, int length, int wall) {
  std::ofstream(path.toStdString(), std::ios::binary)
      << "ver=2.4\r\nlevel Stena\r\nroomx=" << length
      << "\r\nroomy=3\r\nroomh=10\r\nOX=150\r\nOY=180\r\nzumlox=0\r\nzumloy=1\r\nzumloo=0\r\n"
         "zlimitup=1\r\nzoom=3\r\nreqzumlox=0\r\nreqzumloy=1\r\nreqzumloo=0\r\nbricks\r\n"
      << wall << " 1 255 255\r\n*bricks\r\n*level\r\n";
}

struct Shown {
  QString title;
  QImage picture;
  QString count;
};

Shown ShowTask(QToolButton* request) {
  Shown shown;
  test::AnswerNextModal([&](QWidget* modal) {
    shown.title = modal->windowTitle();
    shown.picture = modal->findChild<QLabel*>("RequestImg")->pixmap().toImage();
    shown.count = modal->findChild<QLabel*>("RequestDifferences")->text();
    qobject_cast<QDialog*>(modal)->accept();
  });
  request->click();
  return shown;
}

}  // namespace

class TaskRoomsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void fixedStepsFailInRoomTwoAndTheLoopSolves();
  void aHiddenRoomIsNamedButNotShown();
  void aFailedRoomIsForgottenWhenAProjectOpens();
  void aFirstRoomThatAsksNothingStillChecksTheOthers();
  void teacherAddsSelectsAndHidesRooms();
  void teacherSetsTheSolutionAndLimits();

 private:
  // The teacher's task made with zumlo-cli task: rooms of 10, 12 and 8 cells with the wall at 6,
  // 9 and 3 (`hide` hidden), a reference solution, presun forbidden.
  QString MakeTask(const QString& hide);
  void Type(const QString& line) { test::TypeLine(*window_, line); }
  QString History() { return window_->findChild<QPlainTextEdit*>("MHistory")->toPlainText(); }
  void WaitIdle() { QTRY_VERIFY(window_->findChild<QLineEdit*>("EInput")->isEnabled()); }
  QToolButton* Request() { return window_->findChild<QToolButton*>("SBRequest"); }

  std::unique_ptr<MainWindow> window_;
  QTemporaryDir dir_;
};

void TaskRoomsTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TaskRoomsTest::cleanup() {
  test::CloseTestWindow(window_);
}

QString TaskRoomsTest::MakeTask(const QString& hide) {
  const QString tasks = dir_.filePath("tasks.zpf");
  WriteWallProject(tasks, 10, 6);
  WriteWallProject(dir_.filePath("room2.zpf"), 12, 9);
  WriteWallProject(dir_.filePath("room3.zpf"), 8, 3);
  std::ofstream(dir_.filePath("wall.txt").toStdString()) << "kym je volno rob krok *kym poloz\n";
  std::ostringstream out, err;
  const int status = cli::Main(
      {"task", tasks.toStdString(), "--task", "1", "--add-room",
       dir_.filePath("room2.zpf").toStdString(), "--add-room",
       dir_.filePath("room3.zpf").toStdString(), "--hide-room", hide.toStdString(), "--solution",
       dir_.filePath("wall.txt").toStdString(), "--forbid", "presun", "--lang", "sk"},
      out, err);
  // zumlo-cli works in English unless told; the window's language comes back.
  SetLang(TLang::LANG_SK);
  window_->reloadLang();
  if (status != 0) qWarning() << err.str().c_str();
  return status == 0 ? tasks : QString();
}

void TaskRoomsTest::fixedStepsFailInRoomTwoAndTheLoopSolves() {
  const QString tasks = MakeTask("3");
  QVERIFY(!tasks.isEmpty());
  window_->OpenAtStart(tasks);
  const QString solved = QString::fromStdString(LTaskSolved);

  Type("opakuj 5 krat krok *opakuj poloz");
  QTRY_VERIFY(History().endsWith(QStringLiteral("Správne tu, ale nie v miestnosti 2 z 3.")));
  QVERIFY(!History().contains(solved));
  // Show-task draws room 2 as required, with what the program made there outlined.
  const Shown shown = ShowTask(Request());
  QCOMPARE(shown.title,
           QString::fromStdString(FillIn(LTaskRoomResult, {std::string("2"), std::string("3")})));
  QCOMPARE(shown.count, QString::fromStdString(FillIn(LRequestDifferences, {"3"})));
  const View& view = window_->session().view;
  const QColor outline(RedOf(kDifferenceColor), GreenOf(kDifferenceColor),
                       BlueOf(kDifferenceColor));
  // Room 2's wall at (9, 1) wants the brick the program put at (6, 1): both are outlined, so
  // something outlined lies beyond the first room's 10 cells.
  const TPoint beyond = Konvertuj(view, {9.5, 2, 0});
  QCOMPARE(shown.picture.pixelColor(beyond.X, beyond.Y), outline);

  window_->session().project.StoreCurrentTask();
  QCOMPARE(window_->session().project.WriteProject(dir_.filePath("fixed.zpf").toStdString()),
           FileStatus::Ok);

  // A forbidden word is refused with its message.
  QTest::qWait(0);
  test::PressInNextMessage(QMessageBox::Ok);
  Type("presun 5 1");
  WaitIdle();
  QVERIFY(History().contains(QStringLiteral("V tomto zadaní je zakázaný príkaz presun")));

  // After reset the loop is right in every room.
  window_->findChild<QToolButton*>("SBReset")->click();
  Type("kym je volno rob krok *kym poloz");
  QTRY_VERIFY(History().endsWith(solved));
  // Show-task is the ordinary one again.
  QCOMPARE(ShowTask(Request()).title, Request()->text());
  QCOMPARE(window_->session().project.Levels[0].Program,
           (std::vector<std::string>{"kym je volno rob krok *kym poloz"}));

  // zumlo-cli grade agrees, for the saved projects and for the same lines typed into files.
  window_->session().project.StoreCurrentTask();
  QCOMPARE(window_->session().project.WriteProject(dir_.filePath("loop.zpf").toStdString()),
           FileStatus::Ok);
  std::ofstream(dir_.filePath("fixed.txt").toStdString()) << "opakuj 5 krat krok *opakuj poloz\n";
  std::ofstream(dir_.filePath("loop.txt").toStdString()) << "kym je volno rob krok *kym poloz\n";
  std::ostringstream out, err;
  std::vector<std::string> args = {"grade", tasks.toStdString(), "--lang", "sk", "--jobs", "1",
                                   "--"};
  for (const char* name : {"fixed.zpf", "loop.zpf", "fixed.txt", "loop.txt"})
    args.push_back(dir_.filePath(name).toStdString());
  QCOMPARE(cli::Main(args, out, err), 0);
  SetLang(TLang::LANG_SK);
  const QStringList rows = QString::fromStdString(out.str()).split('\n');
  QCOMPARE(rows.size(), 7);
  for (int row : {1, 3}) {
    QVERIFY2(rows[row].contains(QStringLiteral("unsolved")), qPrintable(rows[row]));
    QVERIFY2(rows[row].endsWith(QStringLiteral("room 2 of 3")), qPrintable(rows[row]));
  }
  for (int row : {2, 4}) {
    QVERIFY2(rows[row].contains(QStringLiteral("  solved")), qPrintable(rows[row]));
    QVERIFY2(rows[row].endsWith(QStringLiteral("solved      0")), qPrintable(rows[row]));
  }
}

void TaskRoomsTest::aHiddenRoomIsNamedButNotShown() {
  const QString tasks = MakeTask("2");
  QVERIFY(!tasks.isEmpty());
  window_->OpenAtStart(tasks);
  Type("opakuj 5 krat krok *opakuj poloz");
  QTRY_VERIFY(
      History().endsWith(QStringLiteral("Správne tu, ale nie v skrytej miestnosti 2 z 3.")));
  // The hidden room is not drawn: show-task shows the task's own room as required.
  const Shown shown = ShowTask(Request());
  QCOMPARE(shown.title, Request()->text());
  QCOMPARE(shown.count, QString::fromStdString(FillIn(LRequestDifferences, {"0"})));
}

void TaskRoomsTest::aFailedRoomIsForgottenWhenAProjectOpens() {
  const QString tasks = MakeTask("3");
  QVERIFY(!tasks.isEmpty());
  window_->OpenAtStart(tasks);
  Type("opakuj 5 krat krok *opakuj poloz");
  QTRY_VERIFY(History().endsWith(QStringLiteral("Správne tu, ale nie v miestnosti 2 z 3.")));
  // The same task number of the project opened next is a task of its own: show-task shows it.
  WriteWallProject(dir_.filePath("other.zpf"), 10, 6);
  window_->OpenAtStart(dir_.filePath("other.zpf"));
  QCOMPARE(ShowTask(Request()).title, Request()->text());
}

void TaskRoomsTest::aFirstRoomThatAsksNothingStillChecksTheOthers() {
  // Room 1 asks for nothing (its required state is its start), room 2 for a mark under Zumlo.
  auto require = [](const QString& path, const std::string& lines) {
    std::string text;
    {
      std::ifstream in(path.toStdString(), std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.insert(text.find("*level"), lines);
    std::ofstream(path.toStdString(), std::ios::binary) << text;
  };
  const QString tasks = dir_.filePath("tasks.zpf");
  WriteWallProject(tasks, 10, 6);
  require(tasks, "reqbricks\r\n6 1 255 255\r\n*reqbricks\r\n");
  const QString room2 = dir_.filePath("room2.zpf");
  WriteWallProject(room2, 12, 9);
  require(room2, "reqbricks\r\n9 1 255 255\r\n*reqbricks\r\nreqmarks\r\n0 1\r\n*reqmarks\r\n");
  std::ostringstream out, err;
  QCOMPARE(cli::Main({"task", tasks.toStdString(), "--add-room", room2.toStdString()}, out, err),
           0);
  SetLang(TLang::LANG_SK);
  window_->reloadLang();
  window_->OpenAtStart(tasks);
  Type("vlavo");
  QTRY_VERIFY(History().endsWith(QStringLiteral("Správne tu, ale nie v miestnosti 2 z 2.")));
  window_->findChild<QToolButton*>("SBReset")->click();
  Type("oznac");
  QTRY_VERIFY(History().endsWith(QString::fromStdString(LTaskSolved)));
}

void TaskRoomsTest::teacherAddsSelectsAndHidesRooms() {
  auto* rooms = window_->findChild<QComboBox*>("CBRoom");
  QVERIFY(rooms);
  QVERIFY(!rooms->isVisible());
  window_->session().interpreter.StartAdmin();
  QTRY_VERIFY(rooms->isVisible());
  QCOMPARE(rooms->count(), 1);
  Type("poloz");
  WaitIdle();
  // The copy is edited: typed lines build its start.
  window_->findChild<QAction*>("MIAddRoom")->trigger();
  QCOMPARE(rooms->count(), 2);
  QCOMPARE(rooms->currentIndex(), 1);
  QCOMPARE(rooms->currentText(), QStringLiteral("Miestnosť 2 z 2"));
  Type("vlavo");
  WaitIdle();
  window_->findChild<QAction*>("MIHiddenRoom")->trigger();
  QCOMPARE(rooms->currentText(), QStringLiteral("Miestnosť 2 z 2 (skrytá)"));
  emit rooms->activated(0);
  QCOMPARE(window_->session().project.RoomID, 0);
  QCOMPARE(window_->session().world.Current.Zumlo.Orientation, 0);
  QVERIFY(!window_->session().project.Levels[0].Rules.Rooms.at(0).Start.Zumlo.Pos.X);
  QCOMPARE(window_->session().project.Levels[0].Rules.Rooms.at(0).Start.Zumlo.Orientation, 1);
  QVERIFY(window_->session().project.Levels[0].Rules.Rooms.at(0).Hidden);
  // Teacher mode records nothing.
  QVERIFY(window_->session().project.Levels[0].Program.empty());
  // Room 1 cannot be removed; room 2 can.
  auto* remove = window_->findChild<QAction*>("MIRemoveRoom");
  QVERIFY(!remove->isEnabled());
  emit rooms->activated(1);
  QVERIFY(remove->isEnabled());
  remove->trigger();
  QCOMPARE(rooms->count(), 1);
  QCOMPARE(window_->session().project.RoomID, 0);
}

void TaskRoomsTest::teacherSetsTheSolutionAndLimits() {
  window_->session().interpreter.StartAdmin();
  window_->findChild<QAction*>("MIAddRoom")->trigger();
  // Room 2 starts with Zumlo facing +y.
  Type("vlavo vlavo vlavo");
  WaitIdle();
  QString made;
  // The required rooms are made from the dialog's solution; a word that is no statement is then
  // refused and the dialog stays, until the words are statements.
  test::AnswerNextModal([&](QWidget* modal) {
    modal->findChild<QPlainTextEdit*>("ESolution")->setPlainText("  krok  krok\n\npoloz");
    modal->findChild<QSpinBox*>("EMaxSteps")->setValue(50);
    modal->findChild<QLineEdit*>("EForbidden")->setText("move");
    test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
      made = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    modal->findChild<QPushButton*>("BMakeRequired")->click();
    modal->findChild<QLineEdit*>("EForbidden")->setText("skok");
    test::AnswerNext<QMessageBox>([](QMessageBox* box) {
      QCOMPARE(box->text(), QStringLiteral("„skok“ nie je príkaz jazyka Zumla."));
      box->button(QMessageBox::Ok)->click();
    });
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    buttons->button(QDialogButtonBox::Ok)->click();
    QVERIFY(modal->isVisible());
    modal->findChild<QLineEdit*>("EForbidden")->setText("PRESUN polozf");
    modal->findChild<QCheckBox*>("COwnCommand")->setChecked(true);
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  window_->findChild<QAction*>("MITaskRules")->trigger();
  QCOMPARE(made, QStringLiteral("Požadované stavy miestností (2) sú vytvorené z riešenia."));
  const TLevel& task = window_->session().project.Levels[0];
  QCOMPARE(task.Rules.Solution, (std::vector<std::string>{"krok krok", "poloz"}));
  QCOMPARE(task.Rules.Limits, (TaskLimits{50, {"presun", "polozf"}, true}));
  // Each room's required state is the solution's result there; room 2 is still shown.
  QCOMPARE(window_->session().project.RoomID, 1);
  QCOMPARE(task.Request.Zumlo.Pos, (TPoint{2, 0}));
  QCOMPARE((*task.Request.Bricks)[3][0], (TColumn{kYellow}));
  QCOMPARE(task.Rules.Rooms.at(0).Required.Zumlo.Pos, (TPoint{0, 2}));
  QCOMPARE((*window_->session().world.Request.Bricks)[0][3], (TColumn{kYellow}));
}

QTEST_MAIN(TaskRoomsTest)
#include "task_rooms_test.moc"
