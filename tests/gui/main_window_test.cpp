// The main window driven as a pupil drives it: typing lines, browsing the history, the layout,
// the language menu and the close question.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/texts.h"
#include "debug_window.h"
#include "main_window.h"
#include "room_view.h"
#include "stop_window.h"

using namespace zumlo;
using namespace zumlo::gui;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithDefaultWorld();
  void enterStoresAndEchoesLine_data();
  void enterStoresAndEchoesLine();
  void emptyLineDoesNothing();
  void historyBrowsing();
  void browsingBeforeAnyLineShowsEmpty();
  void layoutTable();

 private:
  void Type(const QString& line);
  QLineEdit* Input() { return window_->findChild<QLineEdit*>("EInput"); }
  QPlainTextEdit* History() { return window_->findChild<QPlainTextEdit*>("MHistory"); }

  std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::init() {
  SetLang(TLang::LANG_SK);
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/tests/gui/data/figure.pts";
  options.iniFile = "no-such-zumlo.ini";
  window_ = std::make_unique<MainWindow>(options);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MainWindowTest::cleanup() {
  window_->session().globals.WasChanged = false;
  window_.reset();
}

void MainWindowTest::Type(const QString& line) {
  QTest::keyClicks(Input(), line);
  QTest::keyClick(Input(), Qt::Key_Return);
}

void MainWindowTest::startsWithDefaultWorld() {
  const World& world = window_->session().world;
  QCOMPARE(world.RoomX, 20);
  QCOMPARE(world.RoomY, 10);
  QCOMPARE(world.RoomH, 10);
  QCOMPARE(world.Zumlo.Pos, (TPoint{0, 0}));
  QCOMPARE(world.Zumlo.Orientation, 0);
  QCOMPARE(window_->HistoryLines(), std::vector<std::string>{""});
  QVERIFY(History()->toPlainText().isEmpty());
  QCOMPARE(window_->windowTitle(), QString::fromStdString(LMsgNoSavedTitle));
  QCOMPARE(window_->session().globals.WasChanged, false);
}

void MainWindowTest::enterStoresAndEchoesLine_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("repeated line stored once, shown twice")
      << QStringList{"vlavo", "vlavo"} << QStringList{"", "vlavo"} << "vlavo\nvlavo";
  QTest::newRow("spaces tidied") << QStringList{"   vlavo    vlavo  "}
                                 << QStringList{"", "vlavo vlavo"} << "vlavo vlavo";
}

void MainWindowTest::enterStoresAndEchoesLine() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, stored);
  QFETCH(QString, shown);
  for (const QString& line : typed) Type(line);
  std::vector<std::string> expected;
  for (const QString& line : stored) expected.push_back(line.toStdString());
  QCOMPARE(window_->HistoryLines(), expected);
  QCOMPARE(History()->toPlainText(), shown);
  QVERIFY(Input()->text().isEmpty());
  QCOMPARE(window_->session().globals.WasChanged, true);
}

void MainWindowTest::emptyLineDoesNothing() {
  Type("    ");
  QCOMPARE(window_->HistoryLines().size(), size_t{1});
  QVERIFY(History()->toPlainText().isEmpty());
  QCOMPARE(window_->session().globals.WasChanged, false);
}

void MainWindowTest::historyBrowsing() {
  Type("a");
  Type("b");
  const std::pair<Qt::Key, QString> steps[] = {{Qt::Key_Up, "b"},
                                               {Qt::Key_Up, "a"},
                                               {Qt::Key_Up, "a"},
                                               {Qt::Key_Down, "b"},
                                               {Qt::Key_Down, "b"}};
  for (const auto& [key, shown] : steps) {
    QTest::keyClick(Input(), key);
    QCOMPARE(Input()->text(), shown);
    QCOMPARE(Input()->cursorPosition(), shown.size());
  }
}

void MainWindowTest::browsingBeforeAnyLineShowsEmpty() {
  QTest::keyClick(Input(), Qt::Key_Up);
  QCOMPARE(Input()->text(), QString());
  QTest::keyClick(Input(), Qt::Key_Down);
  QCOMPARE(Input()->text(), QString());
}

void MainWindowTest::layoutTable() {
  QWidget* client = window_->centralWidget();
  const QSize frame = window_->size() - client->size();
  window_->resize(QSize(1000, 700) + frame);
  QTRY_COMPARE(client->size(), QSize(1000, 700));
  auto geometry = [this](const char* name) {
    return window_->findChild<QWidget*>(name)->geometry();
  };
  QCOMPARE(geometry("EInput"), QRect(0, 672, 1000, 28));
  QCOMPARE(geometry("MHistory"), QRect(0, 551, 1000, 121));
  QCOMPARE(geometry("MLevelDescription"), QRect(800, 0, 200, 245));
  QCOMPARE(geometry("SBRequest"), QRect(800, 245, 200, 30));
  QCOMPARE(geometry("SBReset"), QRect(800, 275, 200, 30));
  QCOMPARE(geometry("LBLevelList"), QRect(800, 305, 200, 245));
  QCOMPARE(geometry("Img"), QRect(0, 0, 800, 551));
  const QRect version = geometry("LVersion");
  QCOMPARE(version.right() + 1, 800 - 10);
  QCOMPARE(window_->findChild<RoomView*>("Img")->Bitmap().size(), QSize(1000, 700));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
