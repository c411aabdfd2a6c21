// The project menu's "Open a course task…": the file dialog opens in the course folder of the
// window's language (course/sk or course/en beside the program, as the build leaves it), and
// the chosen chapter opens as a project; without a course, a message says where it was looked
// for.

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "app/texts.h"
#include "main_window.h"
#include "modal.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

class CourseTest : public QObject {
  Q_OBJECT

 private slots:
  void opensChapterInWindowLanguage_data();
  void opensChapterInWindowLanguage();
  void unsavedWorkIsAskedAboutFirst();
  void missingCourseIsNamed();

 private:
  std::unique_ptr<MainWindow> Open(const std::filesystem::path& courseFolder = {}) {
    SetLang(TLang::LANG_SK);
    StartOptions options;
    options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
    options.iniFile = "no-such-zumlo.ini";
    options.systemIniFile = "no-such-system-zumlo.ini";
    options.courseFolder = courseFolder;
    auto window = std::make_unique<MainWindow>(options);
    window->show();
    return window;
  }
};

void CourseTest::opensChapterInWindowLanguage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("menuText");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("chapter");
  QTest::addColumn<QString>("firstTask");
  QTest::addColumn<QString>("solution");
  QTest::newRow("Slovak") << "LSk1" << QString("Otvoriť úlohu z kurzu…") << "sk"
                          << "01-prve-kroky.zpf" << QString("Dva kroky") << "krok krok";
  QTest::newRow("English") << "LEng1" << QString("Open a course task…") << "en"
                           << "01-first-steps.zpf" << QString("Two steps") << "step step";
}

void CourseTest::opensChapterInWindowLanguage() {
  QFETCH(QString, language);
  QFETCH(QString, menuText);
  QFETCH(QString, folder);
  QFETCH(QString, chapter);
  QFETCH(QString, firstTask);
  QFETCH(QString, solution);
  auto window = Open();
  window->findChild<QAction*>(language)->trigger();
  QAction* item = window->findChild<QAction*>("MICourse");
  QVERIFY(item);
  QCOMPARE(item->text().remove('&'), menuText);
  QVERIFY(item->isEnabled());

  const QString expected =
      QDir(QCoreApplication::applicationDirPath() + "/course/" + folder).canonicalPath();
  QVERIFY2(!expected.isEmpty(), "the build made no course beside the tests");
  QString shownFolder;
  QStringList offered;
  test::AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
    QCOMPARE(dialog->objectName(), QString("CourseDialog"));
    shownFolder = QDir(dialog->directory()).canonicalPath();
    offered = dialog->directory().entryList({"*.zpf"}, QDir::Files);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(expected + "/" + chapter);
    static_cast<QDialog*>(dialog)->accept();
  });
  item->trigger();
  QCOMPARE(shownFolder, expected);
  QCOMPARE(offered.size(), 6);
  QVERIFY(offered.contains(chapter));

  auto* list = window->findChild<QListWidget*>("LBLevelList");
  QVERIFY(list->count() >= 4);
  QCOMPARE(list->item(0)->text(), firstTask);
  QCOMPARE(list->currentRow(), 0);
  QVERIFY(!window->findChild<QPlainTextEdit*>("MLevelDescription")->toPlainText().isEmpty());
  QCOMPARE(QDir(QString::fromStdString(window->session().project.Caption)).canonicalPath(),
           expected + "/" + chapter);

  // The first task is solved in the window as a pupil solves it.
  test::TypeLine(*window, solution);
  auto* history = window->findChild<QPlainTextEdit*>("MHistory");
  QTRY_VERIFY(history->toPlainText().endsWith(QString::fromStdString(LTaskSolved)));
  test::CloseTestWindow(window);
}

// Work not saved is asked about before the dialog; Cancel keeps it and opens nothing.
void CourseTest::unsavedWorkIsAskedAboutFirst() {
  auto window = Open();
  test::TypeLine(*window, "poloz");
  QVERIFY(window->session().globals.WasChanged);
  test::PressInNextMessage(QMessageBox::Cancel);
  window->findChild<QAction*>("MICourse")->trigger();
  QCOMPARE(window->findChild<QListWidget*>("LBLevelList")->count(), 0);
  QVERIFY(window->session().globals.WasChanged);
  test::CloseTestWindow(window);
}

void CourseTest::missingCourseIsNamed() {
  const std::filesystem::path missing = ZUMLO_SOURCE_DIR "/no-such-course";
  auto window = Open(missing);
  QString text;
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  window->findChild<QAction*>("MICourse")->trigger();
  QCOMPARE(text, QString::fromStdString(FillIn(LMsgNoCourse, {(missing / "sk").string()})));
  QVERIFY(text.startsWith("Kurz nie je nainštalovaný."));
  test::CloseTestWindow(window);
}

QTEST_MAIN(CourseTest)
#include "course_test.moc"
