// The Help menu: F1 and Help → Guide open the guide's HTML in the window's language, the
// English one where there is none in it, and say so when there is no guide at all.

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/texts.h"
#include "main_window.h"
#include "modal.h"

using namespace zumlo;
using namespace zumlo::gui;

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void guideInTheWindowsLanguage_data();
  void guideInTheWindowsLanguage();
  void noGuideIsToldInAMessage();
};

namespace {

struct Opened {
  QList<QUrl> urls;
};

std::unique_ptr<MainWindow> Open(const QString& guideFolder, TLang lang, Opened& opened) {
  SetLang(lang);
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.systemIniFile = "no-such-system-zumlo.ini";
  options.iniFile = "no-such-zumlo.ini";
  options.desktopLocale = lang == TLang::LANG_SK ? "sk" : "en";
  options.teacherTriesFile.clear();
  options.guideFolder = guideFolder.toStdString();
  options.openUrl = [&opened](const QUrl& url) {
    opened.urls << url;
    return true;
  };
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  return window;
}

void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("<html></html>");
}

}  // namespace

void HelpTest::guideInTheWindowsLanguage_data() {
  QTest::addColumn<bool>("slovakGuide");
  QTest::addColumn<TLang>("lang");
  QTest::addColumn<QString>("opened");
  QTest::addColumn<QString>("menu");
  QTest::newRow("Slovak window") << true << TLang::LANG_SK << "guide.sk.html"
                                 << "Pomocník";
  QTest::newRow("English window") << true << TLang::LANG_EN << "guide.html"
                                  << "Help";
  QTest::newRow("Slovak window, no Slovak guide") << false << TLang::LANG_SK << "guide.html"
                                                  << "Pomocník";
}

void HelpTest::guideInTheWindowsLanguage() {
  QFETCH(bool, slovakGuide);
  QFETCH(TLang, lang);
  QFETCH(QString, opened);
  QFETCH(QString, menu);
  QTemporaryDir dir;
  Touch(dir.filePath("guide.html"));
  if (slovakGuide) Touch(dir.filePath("guide.sk.html"));
  Opened urls;
  auto window = Open(dir.path(), lang, urls);
  QCOMPARE(window->menuBar()->actions().last()->text().remove('&'), menu);
  auto* guide = window->findChild<QAction*>("Prirucka1");
  QCOMPARE(guide->text().remove('&'), lang == TLang::LANG_SK ? "Príručka" : "Guide");
  QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->findChild<QLineEdit*>("EInput"), Qt::Key_F1);
  QCOMPARE(urls.urls, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(opened))});
  test::VerifyAllAnswered();
  window->session().globals.WasChanged = false;
}

void HelpTest::noGuideIsToldInAMessage() {
  QTemporaryDir dir;
  Opened urls;
  auto window = Open(dir.path(), TLang::LANG_SK, urls);
  QString text;
  test::AnswerNext<QMessageBox>([&text](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  window->findChild<QAction*>("Prirucka1")->trigger();
  QVERIFY(urls.urls.isEmpty());
  QCOMPARE(
      text,
      QString("Príručka sa v priečinku %1 nenašla.").arg(QDir::toNativeSeparators(dir.path())));
  test::VerifyAllAnswered();
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
