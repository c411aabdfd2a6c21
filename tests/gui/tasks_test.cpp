// The project from the window: opening and saving through the file dialogs, the new-project
// question, the task list and its pop-up menu in teacher mode, the description box, and the
// show-task and reset buttons.

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "app/texts.h"
#include "direct_window.h"
#include "main_window.h"
#include "modal.h"
#include "project/solution_check.h"
#include "render/difference_view.h"
#include "render/projection.h"
#include "room_view.h"
#include "task_list.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

using test::AnswerNextFileDialog;
using test::AnswerNextInput;

const QString kVeza = QStringLiteral(ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf");

}  // namespace

class TasksTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void openAtStartShowsProject();
  void openFailureShowsMessage();
  void saveThenOpenGivesSameProject();
  void savingOverAFileThatFailedToReadAsksFirst_data();
  void savingOverAFileThatFailedToReadAsksFirst();
  void saveFailureSaysWhy();
  void newProjectAsksWhenChanged_data();
  void newProjectAsksWhenChanged();
  void teacherAddsRenamesRemovesTasks();
  void emptyTaskNameIsRefused();
  void showTaskInPupilMode_data();
  void showTaskInPupilMode();
  void showTaskOutlinesDifferences();
  void solvedRunIsToldAndMarked();
  void teacherEditsRequiredState();
  void resetGivesStartState();
  void teacherWorkAsksBeforeClosing_data();
  void teacherWorkAsksBeforeClosing();
  void pictureFollowsStateWhenEditingEnds_data();
  void pictureFollowsStateWhenEditingEnds();
  void keyboardBackToInputLine();
  void fileDialogSpeaksWindowLanguage();

 private:
  void Type(const QString& line);
  QListWidget* List() { return window_->findChild<QListWidget*>("LBLevelList"); }
  QPlainTextEdit* Description() { return window_->findChild<QPlainTextEdit*>("MLevelDescription"); }
  QToolButton* Request() { return window_->findChild<QToolButton*>("SBRequest"); }
  QStringList Items();
  // Chooses task `row` with a click in the list.
  void LBLevelListClickOf(int row) {
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(List()->item(row)).center());
  }
  World& world() { return window_->session().world; }

  std::unique_ptr<MainWindow> window_;
};

void TasksTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TasksTest::cleanup() {
  test::CloseTestWindow(window_);
}

void TasksTest::Type(const QString& line) {
  test::TypeLine(*window_, line);
}

QStringList TasksTest::Items() {
  QStringList items;
  for (int i = 0; i < List()->count(); ++i) items << List()->item(i)->text();
  return items;
}

void TasksTest::openAtStartShowsProject() {
  window_->OpenAtStart(kVeza);
  QCOMPARE(Items(), QStringList{"Veza"});
  QCOMPARE(List()->currentRow(), 0);
  QCOMPARE(Description()->toPlainText(), QString("Postav vežu z troch tehál."));
  QCOMPARE(window_->windowTitle(), kVeza);
  QCOMPARE(window_->session().cmdList.Count(), 1);
  QCOMPARE((*world().Current.Bricks)[2][4].size(), size_t{2});
  QVERIFY(!window_->session().globals.WasChanged);
  // Its user command runs.
  Type("vpravo");
  QTRY_COMPARE(world().Current.Zumlo.Orientation, 3);
}

void TasksTest::openFailureShowsMessage() {
  QTemporaryDir dir;
  const QString broken = dir.filePath("broken.zpf");
  std::ofstream(broken.toStdString()) << "ver=2.4\nlevel A\nroomx=abc\n";
  QString title, text;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  window_->OpenAtStart(broken);
  QCOMPARE(title, QString::fromStdString(LMsgNacitanie));
  QCOMPARE(text, QString::fromStdString(LMsgReadingError));
}

void TasksTest::saveThenOpenGivesSameProject() {
  window_->OpenAtStart(kVeza);
  Type("krok");
  QVERIFY(window_->session().globals.WasChanged);
  QTemporaryDir dir;
  const QString file = dir.filePath("saved.zpf");
  AnswerNextFileDialog(file);
  window_->findChild<QAction*>("TBSave")->trigger();
  QCOMPARE(window_->windowTitle(), file);
  QVERIFY(!window_->session().globals.WasChanged);
  const std::string written = window_->session().project.ProjectText();

  window_.reset();
  init();
  AnswerNextFileDialog(file);
  window_->findChild<QAction*>("TBOpen")->trigger();
  QCOMPARE(Items(), QStringList{"Veza"});
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{1, 0}));
  QCOMPARE(window_->session().project.ProjectText(), written);
}

void TasksTest::savingOverAFileThatFailedToReadAsksFirst_data() {
  QTest::addColumn<bool>("yes");
  QTest::newRow("no keeps the file") << false;
  QTest::newRow("yes saves over it") << true;
}

void TasksTest::savingOverAFileThatFailedToReadAsksFirst() {
  QFETCH(bool, yes);
  QTemporaryDir dir;
  const QString broken = dir.filePath("broken.zpf");
  const std::string bytes = "ver=2.4\nlevel A\n*level\nlevel B\nroomx=abc\nlevel C\n*level\n";
  std::ofstream(broken.toStdString(), std::ios::binary) << bytes;
  test::PressInNextMessage(QMessageBox::Ok);
  window_->OpenAtStart(broken);
  QCOMPARE(window_->windowTitle(), QString::fromStdString(LMsgNoSavedTitle));
  QCOMPARE(Items(), (QStringList{"A", "B"}));

  QString question;
  AnswerNextFileDialog(broken);
  // The file dialog's own question about replacing a file comes first.
  test::AnswerNext<QMessageBox>(
      [&](QMessageBox* confirm) { confirm->button(QMessageBox::Yes)->click(); });
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
  });
  window_->findChild<QAction*>("TBSave")->trigger();
  QCOMPARE(question, QString::fromStdString(LMsgSaveOverUnread));
  std::ifstream file(broken.toStdString(), std::ios::binary);
  const std::string now{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  QCOMPARE(now == bytes, !yes);
  QCOMPARE(window_->windowTitle() == broken, yes);
}

// A failed save names its reason under the message.
void TasksTest::saveFailureSaysWhy() {
  QTemporaryDir dir;
  QString text;
  AnswerNextFileDialog(dir.filePath("missing/x.zpf"));
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  window_->findChild<QAction*>("TBSave")->trigger();
  QCOMPARE(text, QString::fromStdString(LMsgSaveError + "\n" + LReasonNoFolder));
}

void TasksTest::newProjectAsksWhenChanged_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("reset");
  QTest::newRow("yes") << int(QMessageBox::Yes) << true;
  QTest::newRow("no") << int(QMessageBox::No) << false;
  QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void TasksTest::newProjectAsksWhenChanged() {
  QFETCH(int, answer);
  QFETCH(bool, reset);
  window_->OpenAtStart(kVeza);
  Type("krok");
  QString title;
  bool cancelIsDefault = false;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    cancelIsDefault =
        static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Cancel);
    box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
  });
  window_->findChild<QAction*>("Novyprojekt1")->trigger();
  QCOMPARE(title, QString::fromStdString(LMsgNeulozeny));
  QVERIFY(cancelIsDefault);
  QCOMPARE(Items().isEmpty(), reset);
  QCOMPARE(window_->windowTitle() == QString::fromStdString(LMsgNoSavedTitle), reset);
  QCOMPARE(window_->session().cmdList.Count(), reset ? 0 : 1);
  QCOMPARE(window_->session().globals.WasChanged, !reset);
}

void TasksTest::teacherAddsRenamesRemovesTasks() {
  QTest::keyClick(window_->findChild<QLineEdit*>("EInput"), Qt::Key_Pause);
  QCOMPARE(List()->contextMenuPolicy(), Qt::CustomContextMenu);
  auto* add = window_->findChild<QAction*>("MIAddLevel");
  auto* rename = window_->findChild<QAction*>("MIRenameLevel");
  auto* remove = window_->findChild<QAction*>("MIRemoveLevel");

  // After a new project the first name goes to the one task there is.
  AnswerNextInput("A");
  add->trigger();
  QCOMPARE(Items(), QStringList{"A"});
  QCOMPARE(window_->session().project.Levels.size(), size_t{1});
  Type("krok");
  AnswerNextInput("B");
  add->trigger();
  QCOMPARE(Items(), (QStringList{"A", "B"}));
  QCOMPARE(List()->currentRow(), 1);
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));

  // Typing into the description changes the current task's description.
  QTest::keyClicks(Description(), "Úloha B");
  QCOMPARE(window_->session().project.Levels[1].Description, std::vector<std::string>{"Úloha B"});

  List()->setCurrentRow(0);
  AnswerNextInput("A2");
  rename->trigger();
  QCOMPARE(Items(), (QStringList{"A2", "B"}));
  // Cancel in the rename prompt keeps the name.
  AnswerNextInput(QString());
  rename->trigger();
  QCOMPARE(Items(), (QStringList{"A2", "B"}));

  List()->setCurrentRow(1);
  remove->trigger();
  QCOMPARE(Items(), QStringList{"A2"});
  QCOMPARE(window_->session().project.LevelID, 0);

  QString text;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  remove->trigger();
  QCOMPARE(text, QString::fromStdString(LCannotBeRemovedLastLevel));
  QCOMPARE(Items(), QStringList{"A2"});
}

void TasksTest::emptyTaskNameIsRefused() {
  window_->session().interpreter.StartAdmin();
  QString text;
  AnswerNextInput(QString());
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  window_->findChild<QAction*>("MIAddLevel")->trigger();
  QTRY_COMPARE(text, QString::fromStdString(LLevelNameCannotBeEmpty));
  QVERIFY(Items().isEmpty());
}

void TasksTest::showTaskInPupilMode_data() {
  QTest::addColumn<QSize>("client");
  QTest::newRow("as created") << QSize();
  QTest::newRow("higher than wide") << QSize(480, 800);
}

void TasksTest::showTaskInPupilMode() {
  QFETCH(QSize, client);
  if (client.isValid()) {
    QWidget* area = window_->centralWidget();
    window_->resize(client + window_->size() - area->size());
    QTRY_COMPARE(area->size(), client);
  }
  window_->OpenAtStart(kVeza);
  auto* img = window_->findChild<RoomView*>("Img");
  const QImage current = img->Shown();
  QSize shownSize, formSize;
  QPoint formPlace;
  QImage shown;
  test::AnswerNextModal([&](QWidget* modal) {
    QCOMPARE(modal->objectName(), QString("RequestForm"));
    auto* picture = modal->findChild<QLabel*>("RequestImg");
    shownSize = picture->size();
    formSize = modal->size();
    formPlace = modal->pos();
    shown = picture->pixmap().toImage().convertToFormat(current.format());
    qobject_cast<QDialog*>(modal)->accept();
  });
  Request()->click();
  QCOMPARE(shownSize, img->size());
  // As wide as the picture, and as high as the picture with the line under it.
  QCOMPARE(formSize.width(), img->width());
  QVERIFY(formSize.height() > img->height());
  // In the middle of the screen.
  const QRect screen = window_->screen()->geometry();
  QCOMPARE(formPlace, screen.topLeft() + QPoint((screen.width() - formSize.width()) / 2,
                                                (screen.height() - formSize.height()) / 2));
  QVERIFY(shown != current);
  QCOMPARE(img->Shown(), current);
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
}

// The show-task window's picture and the line under it.
struct RequestShown {
  QImage picture;
  QString count;
};

RequestShown ShowRequest(QToolButton* request) {
  RequestShown shown;
  test::AnswerNextModal([&](QWidget* modal) {
    shown.picture = modal->findChild<QLabel*>("RequestImg")->pixmap().toImage();
    shown.count = modal->findChild<QLabel*>("RequestDifferences")->text();
    qobject_cast<QDialog*>(modal)->accept();
  });
  request->click();
  return shown;
}

void TasksTest::showTaskOutlinesDifferences() {
  window_->OpenAtStart(kVeza);
  const View& view = window_->session().view;
  const QColor outline(RedOf(kDifferenceColor), GreenOf(kDifferenceColor),
                       BlueOf(kDifferenceColor));
  auto at = [&](const QImage& picture, T3DPoint point) {
    const TPoint p = Konvertuj(view, point);
    return picture.pixelColor(p.X, p.Y);
  };
  // Veza wants a third brick on (2, 4), a mark on (2, 3) and Zumlo there facing -y.
  RequestShown shown = ShowRequest(Request());
  QCOMPARE(shown.count, QString::fromStdString(FillIn(LRequestDifferences, {"4"})));
  // The column of (2, 4): its front edge at the floor and its front left edge, three bricks high.
  QCOMPARE(at(shown.picture, {2.5, 5, 0}), outline);
  QCOMPARE(at(shown.picture, {2, 5, 1.5}), outline);
  // The top of (2, 3), where the mark and Zumlo belong.
  QCOMPARE(at(shown.picture, {2.5, 3, 0}), outline);
  // A cell that agrees is not outlined.
  QVERIFY(at(shown.picture, {10.5, 5, 0}) != outline);

  // Once the room is as required, nothing is outlined.
  Type("krok krok vlavo vlavo vlavo krok krok krok poloz oznac vlavo vlavo");
  QTRY_VERIFY(CompareWithRequest(world()).empty());
  shown = ShowRequest(Request());
  QCOMPARE(shown.count, QString::fromStdString(FillIn(LRequestDifferences, {"0"})));
  for (int y = 0; y < shown.picture.height(); ++y)
    for (int x = 0; x < shown.picture.width(); ++x)
      if (shown.picture.pixelColor(x, y) == outline) QFAIL("an outline where nothing differs");
}

void TasksTest::solvedRunIsToldAndMarked() {
  window_->OpenAtStart(kVeza);
  auto* history = window_->findChild<QPlainTextEdit*>("MHistory");
  const QString solved = QString::fromStdString(LTaskSolved);
  QListWidgetItem* item = List()->item(0);
  auto marked = [item] { return item->data(kSolvedRole).toBool(); };
  // The mark is drawn at the right end of the item.
  auto markArea = [&] {
    return List()->viewport()->grab().toImage().copy(
        TaskListDelegate::MarkRect(List()->visualItemRect(item)));
  };
  const QImage unmarked = markArea();

  Type("krok krok vlavo vlavo vlavo");
  QTRY_COMPARE(world().Current.Zumlo.Orientation, 3);
  QTRY_VERIFY(window_->findChild<QLineEdit*>("EInput")->isEnabled());
  QVERIFY(!history->toPlainText().contains(solved));
  QVERIFY(!marked());
  QCOMPARE(markArea(), unmarked);

  Type("krok krok krok poloz oznac vlavo vlavo");
  QTRY_VERIFY(history->toPlainText().endsWith(solved));
  QCOMPARE(history->toPlainText().count(solved), 1);
  QVERIFY(marked());
  QCOMPARE(item->text(), QString("Veza"));
  QVERIFY(markArea() != unmarked);

  // A run that leaves the room otherwise takes the mark away, and so does the reset button.
  Type("vlavo");
  QTRY_VERIFY(!marked());
  Type("vlavo vlavo vlavo");
  QTRY_VERIFY(marked());
  window_->findChild<QToolButton*>("SBReset")->click();
  QVERIFY(!marked());
  QCOMPARE(markArea(), unmarked);

  // A task whose required state is its start state asks for nothing.
  Type("krok");
  QTRY_COMPARE(world().Current.Zumlo.Pos, (TPoint{1, 0}));
  window_->session().world.Request = window_->session().world.Orig;
  const int lines = history->document()->blockCount();
  Type("vlavo");
  QTRY_COMPARE(world().Current.Zumlo.Orientation, 1);
  QTest::qWait(50);
  QCOMPARE(history->document()->blockCount(), lines + 1);
}

void TasksTest::teacherEditsRequiredState() {
  window_->OpenAtStart(kVeza);
  window_->session().interpreter.StartAdmin();
  QCOMPARE(Request()->text(), QString::fromStdString(LSBUpravZadanie));
  Request()->click();
  QCOMPARE(Request()->text(), QString::fromStdString(LSBUpravPlochu));
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{2, 3}));
  Request()->click();
  QCOMPARE(Request()->text(), QString::fromStdString(LSBUpravZadanie));
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
}

void TasksTest::resetGivesStartState() {
  window_->OpenAtStart(kVeza);
  Type("krok vlavo vlavo vlavo poloz");
  QTRY_COMPARE(world().Current.Zumlo.Orientation, 3);
  QTRY_COMPARE((*world().Current.Bricks)[1][1].size(), size_t{1});
  window_->findChild<QToolButton*>("SBReset")->click();
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
  QCOMPARE(world().Current.Zumlo.Orientation, 0);
  QVERIFY((*world().Current.Bricks)[1][1].empty());
  QCOMPARE((*world().Current.Bricks)[2][4].size(), size_t{2});
}

void TasksTest::teacherWorkAsksBeforeClosing_data() {
  QTest::addColumn<QString>("operation");
  for (const char* operation :
       {"add", "rename", "remove", "description", "edit required state", "direct-mode button"})
    QTest::newRow(operation) << QString(operation);
}

// Every teacher operation marks the project changed, so closing asks before the work goes.
void TasksTest::teacherWorkAsksBeforeClosing() {
  QFETCH(QString, operation);
  window_->OpenAtStart(kVeza);
  QTest::keyClick(window_->findChild<QLineEdit*>("EInput"), Qt::Key_Pause);
  if (operation == "remove") {
    AnswerNextInput("B");
    window_->findChild<QAction*>("MIAddLevel")->trigger();
    window_->session().globals.WasChanged = false;
  }
  QVERIFY(!window_->session().globals.WasChanged);

  if (operation == "add") {
    AnswerNextInput("B");
    window_->findChild<QAction*>("MIAddLevel")->trigger();
  } else if (operation == "rename") {
    AnswerNextInput("Veza 2");
    window_->findChild<QAction*>("MIRenameLevel")->trigger();
  } else if (operation == "remove") {
    List()->setCurrentRow(1);
    window_->findChild<QAction*>("MIRemoveLevel")->trigger();
    QCOMPARE(Items(), QStringList{"Veza"});
  } else if (operation == "description") {
    QTest::keyClicks(Description(), "!");
  } else if (operation == "edit required state") {
    Request()->click();
  } else {
    window_->findChild<DirectWindow*>("DirectForm")->SBvlavo()->click();
  }
  QVERIFY(window_->session().globals.WasChanged);

  QString title;
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    box->button(QMessageBox::No)->click();
  });
  QVERIFY(!window_->close());
  QCOMPARE(title, QString::fromStdString(LMsgUkoncenieProgramu));
  QVERIFY(window_->isVisible());
}

void TasksTest::pictureFollowsStateWhenEditingEnds_data() {
  QTest::addColumn<QString>("operation");
  for (const char* operation : {"save", "choose", "add", "remove", "reset", "open", "new"})
    QTest::newRow(operation) << QString(operation);
}

// Whatever ends the editing of the required state leaves a picture of the state that typed
// lines act on.
void TasksTest::pictureFollowsStateWhenEditingEnds() {
  QFETCH(QString, operation);
  QTemporaryDir dir;
  const QString file = dir.filePath("saved.zpf");
  window_->OpenAtStart(kVeza);
  window_->session().interpreter.StartAdmin();
  AnswerNextInput("B");
  window_->findChild<QAction*>("MIAddLevel")->trigger();
  List()->setCurrentRow(0);
  LBLevelListClickOf(0);
  auto* img = window_->findChild<RoomView*>("Img");

  Request()->click();
  QCOMPARE(Request()->text(), QString::fromStdString(LSBUpravPlochu));
  Type("poloz");
  const QImage required = img->Shown();
  window_->session().globals.WasChanged = false;

  if (operation == "save") {
    AnswerNextFileDialog(file);
    window_->findChild<QAction*>("Ulozitprojekt1")->trigger();
    QCOMPARE(window_->windowTitle(), file);
  } else if (operation == "choose") {
    LBLevelListClickOf(1);
  } else if (operation == "add") {
    AnswerNextInput("C");
    window_->findChild<QAction*>("MIAddLevel")->trigger();
  } else if (operation == "remove") {
    List()->setCurrentRow(1);
    window_->findChild<QAction*>("MIRemoveLevel")->trigger();
  } else if (operation == "reset") {
    window_->findChild<QToolButton*>("SBReset")->click();
  } else if (operation == "open") {
    AnswerNextFileDialog(kVeza);
    window_->findChild<QAction*>("TBOpen")->trigger();
  } else {
    window_->findChild<QAction*>("TBNew")->trigger();
  }
  QCOMPARE(Request()->text(), QString::fromStdString(LSBUpravZadanie));
  QVERIFY(!world().EditingRequest);
  const QImage shown = img->Shown();
  QVERIFY(shown != required);
  // Drawn afresh from the live world, the picture stays as it was.
  window_->session().scene.RedrawAll(0);
  QCOMPARE(img->Shown(), shown);
}

void TasksTest::keyboardBackToInputLine() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  auto* input = window_->findChild<QLineEdit*>("EInput");
  window_->OpenAtStart(kVeza);
  QTest::keyClick(input, Qt::Key_Pause);
  AnswerNextInput("B");
  window_->findChild<QAction*>("MIAddLevel")->trigger();
  // After the name prompt.
  QTRY_COMPARE(QApplication::focusWidget(), input);

  // After a click that chooses a task.
  const QRect first = List()->visualItemRect(List()->item(0));
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, first.center());
  QCOMPARE(window_->session().project.LevelID, 0);
  QTRY_COMPARE(QApplication::focusWidget(), input);

  // After a direct-mode button.
  auto* direct = window_->findChild<DirectWindow*>("DirectForm");
  direct->activateWindow();
  QTRY_VERIFY(direct->isActiveWindow());
  direct->SBkrok()->click();
  QTRY_COMPARE(QApplication::focusWidget(), input);

  // After a message box and after the show-task window.
  List()->setFocus();
  AnswerNextInput(QString());
  test::PressInNextMessage(QMessageBox::Ok);
  window_->findChild<QAction*>("MIAddLevel")->trigger();
  QTRY_COMPARE(QApplication::focusWidget(), input);
}

// Qt's own texts follow the language menu: the file dialog's buttons and labels are Slovak in a
// Slovak window and English in an English one.
void TasksTest::fileDialogSpeaksWindowLanguage() {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_sk.qm"))
    QSKIP("Qt's Slovak translations are not installed");
  auto texts = [this] {
    QStringList shown;
    test::AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
      for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) shown << button->text();
      for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty()) shown << label->text();
      dialog->reject();
    });
    window_->findChild<QAction*>("TBOpen")->trigger();
    return shown;
  };
  auto slovak = [](const QStringList& shown) {
    return shown.contains("Zrušiť") && shown.contains("Hľadať v:") && !shown.contains("Cancel");
  };
  QVERIFY(slovak(texts()));
  window_->findChild<QAction*>("LEng1")->trigger();
  const QStringList english = texts();
  QVERIFY(english.contains("Cancel"));
  QVERIFY(english.contains("Look in:"));
  window_->findChild<QAction*>("LSk1")->trigger();
  QVERIFY(slovak(texts()));
}

QTEST_MAIN(TasksTest)
#include "tasks_test.moc"
