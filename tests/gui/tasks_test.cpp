// The project from the window: opening and saving through the file dialogs, the new-project
// question, the task list and its pop-up menu in teacher mode, the description box, and the
// show-task and reset buttons.

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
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

const QString kVeza = QStringLiteral(ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf");

// Answers the next input dialog with `text`, or cancels it when `text` is null.
void AnswerNextInput(const QString& text) {
  test::AnswerNext<QInputDialog>([text](QInputDialog* input) {
    if (text.isNull()) {
      input->reject();
      return;
    }
    input->setTextValue(text);
    input->accept();
  });
}

// Chooses `file` in the next file dialog, typing its full name as a user may.
void AnswerNextFileDialog(const QString& file) {
  test::AnswerNext<QFileDialog>([file](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
    static_cast<QDialog*>(dialog)->accept();
  });
}

}  // namespace

class TasksTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void openAtStartShowsProject();
  void openFailureShowsMessage();
  void saveThenOpenGivesSameProject();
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

 private:
  void Type(const QString& line);
  QListWidget* List() { return window_->findChild<QListWidget*>("LBLevelList"); }
  QPlainTextEdit* Description() { return window_->findChild<QPlainTextEdit*>("MLevelDescription"); }
  QToolButton* Request() { return window_->findChild<QToolButton*>("SBRequest"); }
  QStringList Items();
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
  QCOMPARE(Description()->toPlainText(), QString("Postav vezu z troch tehiel."));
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

QTEST_MAIN(TasksTest)
#include "tasks_test.moc"
