// zumlo --check-start: a clean start passes; a missing figure or a project that cannot be read
// is reported, and the message box that a normal start would show does not wait for anyone.

#include <QtTest>

#include "app/texts.h"
#include "start_check.h"

using namespace zumlo;
using namespace zumlo::gui;

class StartCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void reportsWhatAStartWouldShow_data();
  void reportsWhatAStartWouldShow();
};

void StartCheckTest::reportsWhatAStartWouldShow_data() {
  QTest::addColumn<QString>("figure");
  QTest::addColumn<QString>("project");
  QTest::addColumn<bool>("figureLoaded");
  QTest::addColumn<int>("messages");
  const QString figure = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  const QString project = ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf";
  QTest::newRow("clean start") << figure << QString() << true << 0;
  QTest::newRow("with a project") << figure << project << true << 0;
  QTest::newRow("no figure") << QStringLiteral("no-such-figure.pts") << QString() << false << 1;
  QTest::newRow("unreadable project")
      << figure << QStringLiteral(ZUMLO_SOURCE_DIR "/pics/zumlo.pts") << true << 1;
}

void StartCheckTest::reportsWhatAStartWouldShow() {
  QFETCH(QString, figure);
  QFETCH(QString, project);
  QFETCH(bool, figureLoaded);
  QFETCH(int, messages);
  SetLang(TLang::LANG_EN);
  StartOptions options;
  options.figureFile = figure.toStdString();
  options.iniFile = "no-such-zumlo.ini";
  options.desktopLocale = "en_GB.UTF-8";
  const StartCheckResult result = CheckStart(options, project);
  QCOMPARE(result.figureLoaded, figureLoaded);
  QCOMPARE(result.problems.filter(QStringLiteral("message: ")).size(), messages);
  QCOMPARE(result.Ok(), figureLoaded && messages == 0);
  QCOMPARE(result.language, TLang::LANG_EN);  // the desktop's, as no zumlo.ini sets one
  if (!figureLoaded)
    QVERIFY(result.problems.join('\n').contains(QString::fromStdString(LMsgZumlo_NoPic)));
}

QTEST_MAIN(StartCheckTest)
#include "start_check_test.moc"
