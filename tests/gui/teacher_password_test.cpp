// The teacher's password before teacher mode: the dialog's right, wrong and locked tries, and
// the Pause key of the main window with a password set, a broken one, or none.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "app/teacher_password.h"
#include "app/texts.h"
#include "direct_window.h"
#include "main_window.h"
#include "modal.h"
#include "teacher_password_dialog.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

constexpr const char* kPassword = "Učiteľ 42";

// A clock that moves only when the test moves it.
struct FakeClock {
  TeacherLogin::Clock::time_point now{std::chrono::hours(1)};
  TeacherPasswordDialog::Clock Function() {
    return [this] { return now; };
  }
};

void Type(TeacherPasswordDialog& dialog, const QString& password) {
  auto* input = dialog.findChild<QLineEdit*>("EPassword");
  input->setText(password);
  QTest::mouseClick(dialog.findChild<QPushButton*>("BUnlock"), Qt::LeftButton);
}

QString Message(TeacherPasswordDialog& dialog) {
  return dialog.findChild<QLabel*>("LMessage")->text();
}

}  // namespace

class TeacherPasswordTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void rightPasswordAccepts();
  void wrongPasswordOnlySaysSo();
  void threeWrongTriesLockForThirtySeconds();
  void pauseKeyAsksForThePassword();
  void brokenPasswordLineKeepsTeacherModeLocked();
  void unreadableSystemFileKeepsTeacherModeLocked();
  void lockSurvivesANewWindow();

 private:
  std::unique_ptr<MainWindow> OpenWindowWithIni(const std::string& systemIni,
                                                const std::string& triesFile = {},
                                                FakeClock* clock = nullptr);

  std::string hash_;
  QTemporaryDir dir_;
  std::unique_ptr<MainWindow> window_;
};

void TeacherPasswordTest::initTestCase() {
  hash_ = *HashTeacherPassword(kPassword, CheapestHashCost());
  QVERIFY(dir_.isValid());
}

void TeacherPasswordTest::cleanup() {
  if (window_) test::CloseTestWindow(window_);
  SetLang(TLang::LANG_SK);
}

std::unique_ptr<MainWindow> TeacherPasswordTest::OpenWindowWithIni(const std::string& systemIni,
                                                                   const std::string& triesFile,
                                                                   FakeClock* clock) {
  const std::string file = dir_.filePath("system-zumlo.ini").toStdString();
  std::ofstream(file, std::ios::binary) << systemIni;
  SetLang(TLang::LANG_SK);
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.iniFile = "no-such-zumlo.ini";
  options.systemIniFile = file;
  options.teacherTriesFile = triesFile;
  if (clock) options.clock = clock->Function();
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  return window;
}

void TeacherPasswordTest::rightPasswordAccepts() {
  SetLang(TLang::LANG_EN);
  TeacherLogin login(TeacherPassword::FromHashLine(hash_));
  FakeClock clock;
  TeacherPasswordDialog dialog(login, clock.Function());
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("Teacher mode"));
  QCOMPARE(dialog.findChild<QLineEdit*>("EPassword")->echoMode(), QLineEdit::Password);
  Type(dialog, QString::fromUtf8(kPassword));
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
}

void TeacherPasswordTest::wrongPasswordOnlySaysSo() {
  TeacherLogin login(TeacherPassword::FromHashLine(hash_));
  FakeClock clock;
  TeacherPasswordDialog dialog(login, clock.Function());
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("Režim učiteľa"));
  Type(dialog, "ucitel 42");
  QVERIFY(dialog.isVisible());
  QCOMPARE(Message(dialog), QString("Nesprávne heslo."));
  QVERIFY(dialog.findChild<QLineEdit*>("EPassword")->text().isEmpty());
}

// Three wrong tries lock for 30 seconds, counted down on the clock, with the field and the button
// disabled; then both come back and the field has the keyboard.
void TeacherPasswordTest::threeWrongTriesLockForThirtySeconds() {
  TeacherLogin login(TeacherPassword::FromHashLine(hash_));
  FakeClock clock;
  {
    TeacherPasswordDialog dialog(login, clock.Function());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* field = dialog.findChild<QLineEdit*>("EPassword");
    auto* unlock = dialog.findChild<QPushButton*>("BUnlock");
    for (const char* wrong : {"a", "b", "c"}) Type(dialog, wrong);
    QCOMPARE(Message(dialog),
             QString("Priveľa nesprávnych pokusov. Ďalší pokus bude možný o 30 s."));
    QVERIFY(!field->isEnabled());
    QVERIFY(!unlock->isEnabled());
    clock.now += std::chrono::seconds(20);
    QTRY_COMPARE(Message(dialog),
                 QString("Priveľa nesprávnych pokusov. Ďalší pokus bude možný o 10 s."));
    clock.now += std::chrono::milliseconds(9500);
    QTRY_COMPARE(Message(dialog),
                 QString("Priveľa nesprávnych pokusov. Ďalší pokus bude možný o 1 s."));
    QVERIFY(!field->isEnabled());
    clock.now += std::chrono::milliseconds(500);
    QTRY_VERIFY(field->isEnabled());
    QVERIFY(unlock->isEnabled());
    QCOMPARE(Message(dialog), QString());
    QCOMPARE(QApplication::focusWidget(), field);
    // Locked again by three more wrong tries.
    for (const char* wrong : {"d", "e", "f"}) Type(dialog, wrong);
    QVERIFY(!field->isEnabled());
  }
  // Closing and opening the dialog again lifts nothing.
  clock.now += std::chrono::seconds(25);
  TeacherPasswordDialog again(login, clock.Function());
  again.show();
  QCOMPARE(Message(again), QString("Priveľa nesprávnych pokusov. Ďalší pokus bude možný o 5 s."));
  QVERIFY(!again.findChild<QLineEdit*>("EPassword")->isEnabled());
  clock.now += std::chrono::seconds(5);
  QTRY_VERIFY(again.findChild<QLineEdit*>("EPassword")->isEnabled());
  Type(again, QString::fromUtf8(kPassword));
  QCOMPARE(again.result(), int(QDialog::Accepted));
}

void TeacherPasswordTest::pauseKeyAsksForThePassword() {
  window_ = OpenWindowWithIni("teacher\n" + hash_ + "\n");
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  auto* input = window_->findChild<QLineEdit*>("EInput");

  bool asked = false;
  test::AnswerNext<TeacherPasswordDialog>([&asked](TeacherPasswordDialog* dialog) {
    asked = true;
    Type(*dialog, "zle heslo");
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton*>("BCancel"), Qt::LeftButton);
  });
  QTest::keyClick(input, Qt::Key_Pause);
  QVERIFY(asked);
  QVERIFY(!window_->IsAdmin());
  QVERIFY(window_->findChildren<DirectWindow*>().isEmpty());

  test::AnswerNext<TeacherPasswordDialog>(
      [](TeacherPasswordDialog* dialog) { Type(*dialog, QString::fromUtf8(kPassword)); });
  QTest::keyClick(input, Qt::Key_Pause);
  QVERIFY(window_->IsAdmin());
  QCOMPARE(window_->findChildren<DirectWindow*>().size(), 1);

  // In teacher mode the key opens one more direct-mode window without asking again.
  QTest::keyClick(input, Qt::Key_Pause);
  QCOMPARE(window_->findChildren<DirectWindow*>().size(), 2);
}

void TeacherPasswordTest::brokenPasswordLineKeepsTeacherModeLocked() {
  window_ = OpenWindowWithIni("teacher\n" + hash_.substr(0, 20) + "\n");
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QString text;
  test::AnswerNext<QMessageBox>([&text](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::keyClick(window_->findChild<QLineEdit*>("EInput"), Qt::Key_Pause);
  QVERIFY2(text.contains(dir_.filePath("system-zumlo.ini")), qPrintable(text));
  QVERIFY(text.contains("zumlo-cli teacher-password"));
  QVERIFY(!window_->IsAdmin());
}

void TeacherPasswordTest::unreadableSystemFileKeepsTeacherModeLocked() {
  // A folder in the system-wide file's place cannot be read by anyone, root included.
  const QString system = dir_.filePath("system-zumlo.ini");
  QFile::remove(system);
  QVERIFY(QDir(dir_.path()).mkdir("system-zumlo.ini"));
  SetLang(TLang::LANG_SK);
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.iniFile = "no-such-zumlo.ini";
  options.systemIniFile = system.toStdString();
  options.teacherTriesFile.clear();
  window_ = std::make_unique<MainWindow>(options);
  window_->show();
  QString text;
  test::AnswerNext<QMessageBox>([&text](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::keyClick(window_->findChild<QLineEdit*>("EInput"), Qt::Key_Pause);
  QCOMPARE(text, QString("Súbor %1 sa nedá prečítať, preto sa režim učiteľa nedá zapnúť: Nie je "
                         "to obyčajný súbor.")
                     .arg(system));
  QVERIFY(!window_->IsAdmin());
  window_.reset();
  QVERIFY(QDir(dir_.path()).rmdir("system-zumlo.ini"));
}

// Three wrong tries, then the program is quit and started again: the new window is locked.
void TeacherPasswordTest::lockSurvivesANewWindow() {
  const std::string tries = dir_.filePath("state/zumlo/teacher-tries").toStdString();
  FakeClock clock;
  window_ = OpenWindowWithIni("teacher\n" + hash_ + "\n", tries, &clock);
  test::AnswerNext<TeacherPasswordDialog>([](TeacherPasswordDialog* dialog) {
    for (const char* wrong : {"a", "b", "c"}) Type(*dialog, wrong);
    QTest::mouseClick(dialog->findChild<QPushButton*>("BCancel"), Qt::LeftButton);
  });
  QTest::keyClick(window_->findChild<QLineEdit*>("EInput"), Qt::Key_Pause);
  test::CloseTestWindow(window_);

  clock.now += std::chrono::seconds(12);
  window_ = OpenWindowWithIni("teacher\n" + hash_ + "\n", tries, &clock);
  QString shown;
  test::AnswerNext<TeacherPasswordDialog>([&shown](TeacherPasswordDialog* dialog) {
    Type(*dialog, QString::fromUtf8(kPassword));
    shown = Message(*dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("BCancel"), Qt::LeftButton);
  });
  QTest::keyClick(window_->findChild<QLineEdit*>("EInput"), Qt::Key_Pause);
  QCOMPARE(shown, QString("Priveľa nesprávnych pokusov. Ďalší pokus bude možný o 18 s."));
  QVERIFY(!window_->IsAdmin());
}

QTEST_MAIN(TeacherPasswordTest)
#include "teacher_password_test.moc"
