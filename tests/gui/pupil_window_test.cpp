// The main window as a pupil meets it with the keyboard and a screen reader: the solved mark of a
// long task name, the keyboard after every button and list click, Show task and Refresh task by
// Tab and shortcut, the accessible names and descriptions, the room in words row by row, and
// what is announced after a run.

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "app/texts.h"
#include "cmd_form.h"
#include "debug_window.h"
#include "main_window.h"
#include "modal.h"
#include "qt_text.h"
#include "room_view.h"
#include "task_list.h"
#include "test_window.h"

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

 private:
  QListWidget* List() { return window_->findChild<QListWidget*>("LBLevelList"); }
  QLineEdit* Input() { return window_->findChild<QLineEdit*>("EInput"); }
  World& world() { return window_->session().world; }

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
}

QTEST_MAIN(PupilWindowTest)
#include "pupil_window_test.moc"
