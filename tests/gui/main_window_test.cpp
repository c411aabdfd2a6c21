// The main window driven as a pupil drives it: typing lines, browsing the history, the layout,
// the language menu and the close question.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/texts.h"
#include "debug_window.h"
#include "direct_window.h"
#include "main_window.h"
#include "modal.h"
#include "room_view.h"
#include "stop_window.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithDefaultWorld();
  void missingFigureWarnsAndStarts();
  void enterStoresAndEchoesLine_data();
  void enterStoresAndEchoesLine();
  void emptyLineDoesNothing();
  void historyBrowsing();
  void browsingBeforeAnyLineShowsEmpty();
  void layoutTable();
  void languageSwitchRelabelsWindows();
  void accessKeysAreUniqueInEachMenu_data();
  void accessKeysAreUniqueInEachMenu();
  void unsavedCaptionFollowsLanguage();
  void captionsFitTheirControls_data();
  void captionsFitTheirControls();
  void closeWithoutChangesClosesAtOnce();
  void closeQuestionNoKeepsWindow();
  void closeQuestionYesCloses();
  void pauseKeyOpensDirectWindows();

 private:
  void Type(const QString& line);
  QLineEdit* Input() { return window_->findChild<QLineEdit*>("EInput"); }
  QPlainTextEdit* History() { return window_->findChild<QPlainTextEdit*>("MHistory"); }

  std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MainWindowTest::cleanup() {
  test::CloseTestWindow(window_);
}

void MainWindowTest::Type(const QString& line) {
  test::TypeLine(*window_, line);
}

void MainWindowTest::startsWithDefaultWorld() {
  const World& world = window_->session().world;
  QCOMPARE(world.RoomX, 20);
  QCOMPARE(world.RoomY, 10);
  QCOMPARE(world.RoomH, 10);
  QCOMPARE(world.Current.Zumlo.Pos, (TPoint{0, 0}));
  QCOMPARE(world.Current.Zumlo.Orientation, 0);
  QCOMPARE(window_->HistoryLines(), std::vector<std::string>{""});
  QVERIFY(History()->toPlainText().isEmpty());
  QCOMPARE(window_->windowTitle(), QString::fromStdString(LMsgNoSavedTitle));
  QCOMPARE(window_->session().globals.WasChanged, false);
}

void MainWindowTest::missingFigureWarnsAndStarts() {
  QString title, text;
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/no-such-folder/zumlo.pts";
  options.iniFile = "no-such-zumlo.ini";
  MainWindow window(options);
  QCOMPARE(title, QString::fromStdString(LMsgRunError));
  QCOMPARE(text, QString::fromStdString(LMsgZumlo_NoPic));
  QVERIFY(!window.session().world.Current.Zumlo.Graphic);
  QCOMPARE(window.session().world.RoomX, 20);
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
  // Two entries: a is "vlavo", b is "oznac".
  Type("vlavo");
  Type("oznac");
  const std::pair<Qt::Key, QString> steps[] = {{Qt::Key_Up, "oznac"},
                                               {Qt::Key_Up, "vlavo"},
                                               {Qt::Key_Up, "vlavo"},
                                               {Qt::Key_Down, "oznac"},
                                               {Qt::Key_Down, "oznac"}};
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

void MainWindowTest::languageSwitchRelabelsWindows() {
  SetLang(TLang::LANG_EN);
  window_->findChild<QAction*>("LEng1")->trigger();
  QTest::keyClick(Input(), Qt::Key_Pause);
  auto* menu = window_->findChild<QMenu*>("Subor1");
  auto* stop = window_->findChild<StopWindow*>("DStop");
  auto* debug = window_->findChild<DebugWindow*>("DDebugWin");
  auto* direct = window_->findChild<DirectWindow*>("DirectForm");
  QVERIFY(direct);
  QCOMPARE(menu->title(), QString("&Project"));
  QCOMPARE(direct->windowTitle(), QString("Direct mode"));

  window_->findChild<QAction*>("LSk1")->trigger();
  QCOMPARE(CurrentLang, TLang::LANG_SK);
  QCOMPARE(menu->title(), QString("&Projekt"));
  QCOMPARE(window_->findChild<QAction*>("Slovnik1")->text(), QString("Príkazy &Zumla"));
  QCOMPARE(window_->findChild<QAction*>("TBSave")->toolTip(), QString("Uložiť projekt"));
  QCOMPARE(window_->findChild<QToolButton*>("SBRequest")->text(), QString("Zobraz zadanie"));
  QCOMPARE(window_->findChild<QToolButton*>("SBReset")->text(), QString("Obnov zadanie"));
  QCOMPARE(stop->BStop()->text(), QString("zastavenie\nprogramu"));
  QCOMPARE(stop->BPause()->text(), QString("Pozastav"));
  QCOMPARE(debug->windowTitle(), QString("Ladenie"));
  // A caption too long for its button may be set on two lines.
  QCOMPARE(debug->BStep()->text().replace('\n', ' '), QString("Ďalší príkaz"));
  QCOMPARE(debug->findChild<QLabel*>("LIterationDesc")->text(),
           QString("Zostavajúci počet opakovaní"));
  // The direct-mode window keeps the captions it was made with.
  QCOMPARE(direct->windowTitle(), QString("Direct mode"));
  QCOMPARE(direct->SBkrok()->text(), QString("step"));
  QVERIFY(window_->findChild<QAction*>("LSk1")->isChecked());
  QVERIFY(!window_->findChild<QAction*>("LEng1")->isChecked());
}

void MainWindowTest::accessKeysAreUniqueInEachMenu_data() {
  QTest::addColumn<TLang>("lang");
  QTest::newRow("Slovak") << TLang::LANG_SK;
  QTest::newRow("English") << TLang::LANG_EN;
}

// Every item of the menu bar, of its menus and of the task menu has an access key of its own
// within its menu, in both languages; the end item also has Ctrl+Q.
void MainWindowTest::accessKeysAreUniqueInEachMenu() {
  QFETCH(TLang, lang);
  SetLang(lang);
  window_->reloadLang();
  auto keysOf = [](const QList<QAction*>& actions) {
    QStringList keys;
    for (const QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
      if (mnemonic.isEmpty()) qWarning() << "no access key:" << a->text();
      keys << mnemonic.toString();
    }
    return keys;
  };
  QList<QList<QAction*>> menus{window_->menuBar()->actions()};
  for (const char* name : {"Subor1", "Nastavenia1", "Jazyk1", "Pomocnik1", "PMLevelEdit"})
    menus << window_->findChild<QMenu*>(name)->actions();
  for (const QList<QAction*>& actions : menus) {
    const QStringList keys = keysOf(actions);
    QVERIFY(!keys.contains(QString()));
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
  }
  QCOMPARE(window_->findChild<QAction*>("MIKoniec")->shortcut(),
           QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// The caption of a project never saved follows the language; a file name stays.
void MainWindowTest::unsavedCaptionFollowsLanguage() {
  QCOMPARE(window_->windowTitle(), QString("Neuložný projekt"));
  window_->findChild<QAction*>("LEng1")->trigger();
  QCOMPARE(window_->windowTitle(), QString("Unsaved project"));
  window_->findChild<QAction*>("LSk1")->trigger();
  QCOMPARE(window_->windowTitle(), QString("Neuložný projekt"));

  const QString file = QStringLiteral(ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf");
  window_->OpenAtStart(file);
  window_->findChild<QAction*>("LEng1")->trigger();
  QCOMPARE(window_->windowTitle(), file);
  // A new project afterwards is unsaved in the language of the window.
  window_->findChild<QAction*>("Novyprojekt1")->trigger();
  QCOMPARE(window_->windowTitle(), QString("Unsaved project"));
}

void MainWindowTest::captionsFitTheirControls_data() {
  QTest::addColumn<TLang>("lang");
  QTest::newRow("Slovak") << TLang::LANG_SK;
  QTest::newRow("English") << TLang::LANG_EN;
}

// Every caption of the run's windows and of the task buttons is shown whole, in both languages.
void MainWindowTest::captionsFitTheirControls() {
  QFETCH(TLang, lang);
  SetLang(lang);
  window_->reloadLang();
  QTest::keyClick(Input(), Qt::Key_Pause);
  auto fits = [](QAbstractButton* button) {
    const QFontMetrics metrics(button->font());
    const QStringList lines = button->text().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int room = qobject_cast<QPushButton*>(button) ? 8 : 4;
    if (widest + room <= button->width()) return true;
    qWarning() << button->objectName() << button->text() << widest << button->width();
    return false;
  };
  auto* stop = window_->findChild<StopWindow*>("DStop");
  auto* debug = window_->findChild<DebugWindow*>("DDebugWin");
  auto* direct = window_->findChild<DirectWindow*>("DirectForm");
  QList<QAbstractButton*> buttons{stop->BStop(),      stop->BPause(), debug->BStep(),
                                  debug->BContinue(), debug->BStop(), direct->SBkrok()};
  for (const char* name : {"SBRequest", "SBReset"})
    buttons << window_->findChild<QToolButton*>(name);
  for (QAbstractButton* button : buttons) QVERIFY(fits(button));
  // Both teacher captions of the show-task button fit as well.
  auto* request = window_->findChild<QToolButton*>("SBRequest");
  request->setText(QString::fromStdString(LSBUpravPlochu));
  QVERIFY(fits(request));
  for (QLabel* label : debug->findChildren<QLabel*>(QRegularExpression("Desc$")))
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
             qPrintable(label->text()));
}

void MainWindowTest::closeWithoutChangesClosesAtOnce() {
  QVERIFY(window_->close());
  QVERIFY(window_->session().globals.EndOfAppl);
}

void MainWindowTest::closeQuestionNoKeepsWindow() {
  Type("vlavo");
  QString title, text, focused;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    text = box->text();
    if (auto* b = qobject_cast<QAbstractButton*>(box->focusWidget())) focused = b->text();
    box->button(QMessageBox::No)->click();
  });
  QVERIFY(!window_->close());
  QVERIFY(window_->isVisible());
  QCOMPARE(title, QString::fromStdString(LMsgUkoncenieProgramu));
  QCOMPARE(text, QString::fromStdString(LMsgCloseAppl));
  QCOMPARE(focused, QString("&Nie"));
  QVERIFY(!window_->session().globals.EndOfAppl);
}

void MainWindowTest::closeQuestionYesCloses() {
  Type("vlavo");
  test::PressInNextMessage(QMessageBox::Yes);
  QVERIFY(window_->close());
  QVERIFY(!window_->isVisible());
  QVERIFY(window_->session().globals.EndOfAppl);
}

void MainWindowTest::pauseKeyOpensDirectWindows() {
  auto* description = window_->findChild<QPlainTextEdit*>("MLevelDescription");
  QVERIFY(description->isReadOnly());
  QTest::keyClick(Input(), Qt::Key_Pause);
  QTest::keyClick(Input(), Qt::Key_Pause);
  QVERIFY(window_->IsAdmin());
  QVERIFY(!description->isReadOnly());
  QCOMPARE(window_->findChild<QToolButton*>("SBRequest")->text(),
           QString::fromStdString(LSBUpravZadanie));
  const auto directs = window_->findChildren<DirectWindow*>("DirectForm");
  QCOMPARE(directs.size(), 2);
  // Both act on the same world; the step button has no climb test.
  (*window_->session().world.Current.Bricks)[1][0] = TColumn(10, kYellow);
  directs[0]->SBkrok()->click();
  QCOMPARE(window_->session().world.Current.Zumlo.Pos, (TPoint{1, 0}));
  directs[1]->SBvlavo()->click();
  QCOMPARE(window_->session().world.Current.Zumlo.Orientation, 1);
  directs[1]->SBoznac()->click();
  QVERIFY((*window_->session().world.Current.Marks)[1][0]);
  directs[0]->SBodznac()->click();
  QVERIFY(!(*window_->session().world.Current.Marks)[1][0]);
  // Facing the wall: the put is refused without a message.
  directs[0]->SBpoloz()->click();
  directs[0]->SBzober()->click();
  QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
