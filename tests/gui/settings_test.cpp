// The window's settings in layers: the language of the desktop when no zumlo.ini sets one, the
// files' order, and the language chosen in the menu remembered in the user's file for the next
// start, the rest of that file kept byte for byte.

#include <QAbstractButton>
#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "app/texts.h"
#include "main_window.h"
#include "modal.h"

using namespace zumlo;
using namespace zumlo::gui;

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void startLanguage_data();
  void startLanguage();
  void chosenLanguageIsRemembered();

 private:
  std::unique_ptr<MainWindow> Open(const std::string& locale);
  void Write(const QString& name, const std::string& text);
  std::string ReadBack(const QString& name);

  QTemporaryDir dir_;
};

std::unique_ptr<MainWindow> SettingsTest::Open(const std::string& locale) {
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.systemIniFile = dir_.filePath("etc/zumlo.ini").toStdString();
  options.userIniFile = dir_.filePath("config/zumlo/zumlo.ini").toStdString();
  options.iniFile = dir_.filePath("work/zumlo.ini").toStdString();
  options.desktopLocale = locale;
  options.teacherTriesFile.clear();
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  return window;
}

void SettingsTest::Write(const QString& name, const std::string& text) {
  const QString path = dir_.filePath(name);
  QDir().mkpath(QFileInfo(path).path());
  std::ofstream(path.toStdString(), std::ios::binary) << text;
}

std::string SettingsTest::ReadBack(const QString& name) {
  QFile file(dir_.filePath(name));
  if (!file.open(QIODevice::ReadOnly)) return "(none)";
  return file.readAll().toStdString();
}

void SettingsTest::startLanguage_data() {
  QTest::addColumn<QString>("system");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("work");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("menu");
  QTest::newRow("no file, Slovak desktop") << ""
                                           << ""
                                           << ""
                                           << "sk_SK.UTF-8"
                                           << "Projekt";
  QTest::newRow("no file, English desktop") << ""
                                            << ""
                                            << ""
                                            << "en_US.UTF-8"
                                            << "Project";
  QTest::newRow("commented line, Slovak desktop") << "#lang\n#en\n"
                                                  << ""
                                                  << ""
                                                  << "sk"
                                                  << "Projekt";
  QTest::newRow("system file beats the desktop") << "lang\nen\n"
                                                 << ""
                                                 << ""
                                                 << "sk"
                                                 << "Project";
  QTest::newRow("user beats system") << "lang\nen\n"
                                     << "lang\nsk\n"
                                     << ""
                                     << "en"
                                     << "Projekt";
  QTest::newRow("working folder beats user") << ""
                                             << "lang\nsk\n"
                                             << "lang\nen\n"
                                             << "sk"
                                             << "Project";
}

void SettingsTest::startLanguage() {
  QFETCH(QString, system);
  QFETCH(QString, user);
  QFETCH(QString, work);
  QFETCH(QString, locale);
  QFETCH(QString, menu);
  QDir(dir_.path()).removeRecursively();
  QVERIFY(QDir().mkpath(dir_.path()));
  if (!system.isEmpty()) Write("etc/zumlo.ini", system.toStdString());
  if (!user.isEmpty()) Write("config/zumlo/zumlo.ini", user.toStdString());
  if (!work.isEmpty()) Write("work/zumlo.ini", work.toStdString());
  SetLang(menu == "Projekt" ? TLang::LANG_EN : TLang::LANG_SK);
  auto window = Open(locale.toStdString());
  QCOMPARE(window->menuBar()->actions().first()->text().remove('&'), menu);
  test::VerifyAllAnswered();
}

void SettingsTest::chosenLanguageIsRemembered() {
  QDir(dir_.path()).removeRecursively();
  QVERIFY(QDir().mkpath(dir_.path()));
  const std::string mine = "# moje farby\r\ncolors\r\nfialova 128 0 128\r\n*colors\r\n";
  Write("config/zumlo/zumlo.ini", mine);
  {
    auto window = Open("en_GB.UTF-8");
    QCOMPARE(CurrentLang, TLang::LANG_EN);
    window->findChild<QAction*>("LSk1")->trigger();
  }
  QCOMPARE(ReadBack("config/zumlo/zumlo.ini"), mine + "lang\r\nsk\r\n");
  {
    SetLang(TLang::LANG_EN);
    auto window = Open("en_GB.UTF-8");
    QCOMPARE(CurrentLang, TLang::LANG_SK);
    QVERIFY(window->session().DefColors.IndexOf("fialova") >= 0);
    window->findChild<QAction*>("LEng1")->trigger();
  }
  QCOMPARE(ReadBack("config/zumlo/zumlo.ini"), mine + "lang\r\nen\r\n");
  // Nothing else is written: not the system-wide file, not the working folder's.
  QCOMPARE(ReadBack("etc/zumlo.ini"), std::string("(none)"));
  QCOMPARE(ReadBack("work/zumlo.ini"), std::string("(none)"));
  SetLang(TLang::LANG_SK);
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
