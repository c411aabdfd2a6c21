// The command dictionary from the main window: making, opening, renaming and deleting
// definitions with the name rules, the editor's carets, tabs, colours and hint, the close before
// a typed line, projects filling and emptying the list, the language switch, and the flowchart
// behind the hidden button.

#include <QAccessible>
#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <functional>

#include "app/texts.h"
#include "cmd_form.h"
#include "graph_cmd_form.h"
#include "lang/parsers.h"
#include "main_window.h"
#include "modal.h"
#include "qt_canvas.h"
#include "qt_text.h"
#include "render/flowchart.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

using test::AnswerNextFileDialog;
using test::AnswerNextInput;

const QString kVeza = QStringLiteral(ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf");

// A message box that may follow an action: OK is pressed and its text and icon kept. The text
// stays null when none came while the action ran.
struct Message {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

Message MessageDuring(const std::function<void()>& action) {
  Message message;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    timer.stop();
    message.text = box->text();
    message.icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  timer.start();
  action();
  return message;
}

}  // namespace

class CmdFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void writtenDefinitionRunsWhenTyped();
  void dictionaryIsDisabledDuringARun();
  void newWithExistingNameOpensItWithItsCaret();
  void refusedNewNames_data();
  void refusedNewNames();
  void renameRules_data();
  void renameRules();
  void renameRewritesOnlyTheFirstLine();
  void renameChangesOnlyTheNameWord_data();
  void renameChangesOnlyTheNameWord();
  void tabBecomesFourBlanks();
  void undoAfterTabKeepsTheDefinition();
  void deleteSelectsTheNeighbour();
  void switchingKeepsEachCaret();
  void projectFillsAndEmptiesTheList();
  void languageSwitchRelabels();
  void highlightingAndHint();
  void hintLineKeepsItsWholeText_data();
  void hintLineKeepsItsWholeText();
  void flowchartThroughTheHiddenButton();

 private:
  TCmdForm* Form() { return window_->findChild<TCmdForm*>("CmdForm"); }
  QPlainTextEdit* Editor() { return Form()->findChild<QPlainTextEdit*>("HLEdit"); }
  QListView* List() { return Form()->findChild<QListView*>("CmdList"); }
  QPushButton* Button(const char* name) { return Form()->findChild<QPushButton*>(name); }
  QString Hint() { return Form()->findChild<QLabel*>("LHint")->text(); }
  zumlo::CmdList& Table() { return window_->session().cmdList; }
  // The dictionary shown without a modal loop, so that the test drives it step by step.
  void Show();
  // BNew with the answer `name`; returns the message that followed, if any.
  Message New(const QString& name);
  Message Rename(const QString& name);
  void Click(int row);
  void SetCaret(int position);
  QStringList Names();

  std::unique_ptr<MainWindow> window_;
};

void CmdFormTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void CmdFormTest::cleanup() {
  SetLang(TLang::LANG_SK);
  test::CloseTestWindow(window_);
}

void CmdFormTest::Show() {
  Form()->show();
  QVERIFY(QTest::qWaitForWindowExposed(Form()));
}

Message CmdFormTest::New(const QString& name) {
  AnswerNextInput(name);
  return MessageDuring([this] { QTest::mouseClick(Button("BNew"), Qt::LeftButton); });
}

Message CmdFormTest::Rename(const QString& name) {
  AnswerNextInput(name);
  return MessageDuring([this] { QTest::mouseClick(Button("BRename"), Qt::LeftButton); });
}

void CmdFormTest::Click(int row) {
  const QRect rect = List()->visualRect(List()->model()->index(row, 0));
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rect.center());
}

void CmdFormTest::SetCaret(int position) {
  QTextCursor cursor = Editor()->textCursor();
  cursor.setPosition(position);
  Editor()->setTextCursor(cursor);
}

QStringList CmdFormTest::Names() {
  QStringList names;
  for (int i = 0; i < List()->model()->rowCount(); ++i)
    names << List()->model()->index(i, 0).data().toString();
  return names;
}

// F4 opens the dictionary modally; the definition typed there is what the input line runs, and
// it travels through a project file.
void CmdFormTest::writtenDefinitionRunsWhenTyped() {
  auto* slovnik = window_->findChild<QAction*>("Slovnik1");
  QVERIFY(slovnik->isEnabled());
  QVERIFY(window_->findChild<QAction*>("TBCommands")->isEnabled());
  bool modal = false;
  QString caretLine;
  test::AnswerNext<TCmdForm>([&](TCmdForm* form) {
    modal = form->isModal();
    AnswerNextInput("veza");
    QTest::mouseClick(Button("BNew"), Qt::LeftButton);
    caretLine = Editor()->textCursor().block().text();
    QTest::keyClicks(Editor(), "opakuj 3 krat poloz *opakuj");
    // Closed with the text still only in the editor.
    QTest::keyClick(form, Qt::Key_Escape);
  });
  QTest::keyClick(window_.get(), Qt::Key_F4);
  QVERIFY(modal);
  QCOMPARE(caretLine, QString("  "));
  QVERIFY(!Form()->isVisible());
  QCOMPARE(Form()->windowTitle(), QString("prikaz veza"));
  QCOMPARE(Table().Count(), 1);
  QCOMPARE(Table().Cmd(0).Lines,
           (std::vector<std::string>{"prikaz veza", "  opakuj 3 krat poloz *opakuj", "*prikaz"}));

  test::TypeLine(*window_, "veza");
  World& world = window_->session().world;
  QTRY_COMPARE((*world.Current.Bricks)[1][0].size(), size_t{3});

  // An edit made while the window is open goes into the table before the next typed line.
  Show();
  Editor()->setPlainText("prikaz veza vlavo *prikaz");
  test::TypeLine(*window_, "veza");
  QVERIFY(!Form()->isVisible());
  QCOMPARE(Table().Cmd(0).Lines, (std::vector<std::string>{"prikaz veza vlavo *prikaz"}));
  QTRY_COMPARE(world.Current.Zumlo.Orientation, 1);

  QTemporaryDir dir;
  const QString file = dir.filePath("veza.zpf");
  AnswerNextFileDialog(file);
  window_->findChild<QAction*>("TBSave")->trigger();
  window_.reset();
  init();
  AnswerNextFileDialog(file);
  window_->findChild<QAction*>("TBOpen")->trigger();
  QCOMPARE(Names(), QStringList{"veza"});
  QCOMPARE(Editor()->toPlainText(), QString("prikaz veza vlavo *prikaz"));
}

void CmdFormTest::dictionaryIsDisabledDuringARun() {
  test::TypeLine(*window_, "opakuj 50 krat vlavo *opakuj");
  QVERIFY(!window_->findChild<QAction*>("Slovnik1")->isEnabled());
  QVERIFY(!window_->findChild<QAction*>("TBCommands")->isEnabled());
  window_->session().interpreter.BStopClick();
  QTRY_VERIFY(window_->findChild<QAction*>("Slovnik1")->isEnabled());
  QVERIFY(window_->findChild<QAction*>("TBCommands")->isEnabled());
}

void CmdFormTest::newWithExistingNameOpensItWithItsCaret() {
  Show();
  QVERIFY(!Editor()->isEnabled());
  QVERIFY(New("abc").text.isNull());
  QCOMPARE(Editor()->textCursor().position(), 13);
  QTest::keyClicks(Editor(), "krok");
  SetCaret(2);
  QVERIFY(New("def").text.isNull());
  window_->session().globals.WasChanged = false;
  const Message message = New("ABC");
  QVERIFY(message.text.isNull());
  QCOMPARE(Names(), (QStringList{"abc", "def"}));
  QCOMPARE(Form()->LastItem(), 0);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz abc\n  krok\n*prikaz"));
  QCOMPARE(Editor()->textCursor().position(), 2);
  QCOMPARE(Form()->windowTitle(), QString("prikaz ABC"));
  QVERIFY(window_->session().globals.WasChanged);
  // The definition left behind kept what was typed into it.
  QCOMPARE(Table().Cmd(1).Lines, (std::vector<std::string>{"prikaz def", "  ", "*prikaz"}));
}

void CmdFormTest::refusedNewNames_data() {
  QTest::addColumn<bool>("english");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("message");  // a text name, or "reserved"
  QTest::newRow("sk step word") << false << "krok"
                                << "reserved";
  QTest::newRow("sk step word in capitals") << false << "KROK"
                                            << "reserved";
  QTest::newRow("sk condition word") << false << "stena"
                                     << "reserved";
  QTest::newRow("sk english step") << false << "step"
                                   << "";
  QTest::newRow("en step word") << true << "step"
                                << "reserved";
  QTest::newRow("en slovak step") << true << "krok"
                                  << "";
  QTest::newRow("blank inside") << false << "moja veza"
                                << "LMsgErrorJednoSlovo";
  QTest::newRow("empty") << false << ""
                         << "LMsgErrorJednoSlovo";
}

void CmdFormTest::refusedNewNames() {
  QFETCH(bool, english);
  QFETCH(QString, name);
  QFETCH(QString, message);
  if (english) window_->findChild<QAction*>("LEng1")->trigger();
  Show();
  QVERIFY(New("prva").text.isNull());
  QTest::keyClicks(Editor(), "krok");
  const QString before = Editor()->toPlainText();
  const Message got = New(name);
  if (message.isEmpty()) {
    QVERIFY(got.text.isNull());
    QCOMPARE(Names(), (QStringList{"prva", name}));
    return;
  }
  const QString expected = message == "reserved"
                               ? name + Q(LMsgErrorRezSlovo1) + name + Q(LMsgErrorRezSlovo2)
                               : Q(*TextByName(message.toStdString()));
  QCOMPARE(got.text, expected);
  QCOMPARE(got.icon, QMessageBox::Critical);
  QCOMPARE(Names(), QStringList{"prva"});
  QCOMPARE(Editor()->toPlainText(), before);
  QCOMPARE(Form()->LastItem(), 0);
}

void CmdFormTest::renameRules_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("icon");
  QTest::newRow("other case") << "ABC" << Q(MsgErrorUzExistuje) << int(QMessageBox::Critical);
  QTest::newRow("same") << "abc" << Q(MsgErrorRovnakeMeno) << int(QMessageBox::Information);
  QTest::newRow("another's") << "Def" << Q(MsgErrorUzExistuje) << int(QMessageBox::Critical);
  QTest::newRow("reserved") << "vlavo"
                            << "vlavo" + Q(LMsgErrorRezSlovo1) + "vlavo" + Q(LMsgErrorRezSlovo2)
                            << int(QMessageBox::Critical);
  QTest::newRow("empty") << "" << Q(LMsgErrorJednoSlovo) << int(QMessageBox::Critical);
}

void CmdFormTest::renameRules() {
  QFETCH(QString, name);
  QFETCH(QString, message);
  QFETCH(int, icon);
  Show();
  New("def");
  New("abc");
  window_->session().globals.WasChanged = false;
  const Message got = Rename(name);
  QCOMPARE(got.text, message);
  QCOMPARE(int(got.icon), icon);
  QCOMPARE(Names(), (QStringList{"def", "abc"}));
  QCOMPARE(Form()->windowTitle(), QString("prikaz abc"));
  QVERIFY(!window_->session().globals.WasChanged);
}

void CmdFormTest::renameRewritesOnlyTheFirstLine() {
  Show();
  New("abc");
  Editor()->setPlainText("\n  prikaz abc\n  ak je stena tak abc *ak krok\n*prikaz");
  SetCaret(Editor()->toPlainText().indexOf("krok"));
  window_->session().globals.WasChanged = false;
  QVERIFY(Rename("vysoka").text.isNull());
  const QString text = "\n  prikaz vysoka\n  ak je stena tak abc *ak krok\n*prikaz";
  QCOMPARE(Editor()->toPlainText(), text);
  QCOMPARE(Table().Cmd(0).Lines,
           (std::vector<std::string>{"", "  prikaz vysoka", "  ak je stena tak abc *ak krok",
                                     "*prikaz"}));
  QCOMPARE(Names(), QStringList{"vysoka"});
  QCOMPARE(Form()->windowTitle(), QString("prikaz vysoka"));
  QCOMPARE(Editor()->textCursor().position(), text.indexOf("krok"));
  QVERIFY(window_->session().globals.WasChanged);
  // The renamed definition runs under its new name.
  Form()->CloseDictionary();
  test::TypeLine(*window_, "vysoka");
  QTRY_COMPARE(window_->session().world.Current.Zumlo.Pos, (TPoint{1, 0}));
}

void CmdFormTest::renameChangesOnlyTheNameWord_data() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("oldName");
  QTest::addColumn<QString>("newName");
  QTest::addColumn<QString>("text");
  QTest::newRow("com to xyz") << "en"
                              << "com"
                              << "xyz"
                              << "command xyz\n  step com\n*command";
  QTest::newRow("a to b") << "sk"
                          << "a"
                          << "b"
                          << "prikaz b\n  krok a\n*prikaz";
  QTest::newRow("k to m") << "sk"
                          << "k"
                          << "m"
                          << "prikaz m\n  krok k\n*prikaz";
}

// A name found inside the keyword (or in later lines) is left alone.
void CmdFormTest::renameChangesOnlyTheNameWord() {
  QFETCH(QString, lang);
  QFETCH(QString, oldName);
  QFETCH(QString, newName);
  QFETCH(QString, text);
  SetLang(lang == "en" ? TLang::LANG_EN : TLang::LANG_SK);
  Show();
  New(oldName);
  const QString step = lang == "en" ? "step" : "krok";
  Editor()->setPlainText(Q(LPrikazCmd) + " " + oldName + "\n  " + step + " " + oldName + "\n" +
                         Q(LPrikazEndCmd));
  QVERIFY(Rename(newName).text.isNull());
  QCOMPARE(Editor()->toPlainText(), text);
  QCOMPARE(Table().Cmd(0).Lines.front(), S(text.section('\n', 0, 0)));
}

void CmdFormTest::tabBecomesFourBlanks() {
  Show();
  New("abc");
  SetCaret(11);  // the start of the middle line
  QTest::keyClick(Editor(), Qt::Key_Tab);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz abc\n      \n*prikaz"));
  QCOMPARE(Editor()->textCursor().position(), 15);
  QTest::keyClicks(Editor(), "krok");
  QCOMPARE(Editor()->textCursor().block().text(), QString("    krok  "));
}

// Ctrl+Z after a Tab takes the four blanks away in one step, leaving the caret where the Tab
// found it; the next letter goes there, not into the keyword line.
void CmdFormTest::undoAfterTabKeepsTheDefinition() {
  Show();
  New("t1");
  QTest::keyClicks(Editor(), "krok");
  const QString typed = Editor()->toPlainText();
  const int caret = Editor()->textCursor().position();
  QTest::keyClick(Editor(), Qt::Key_Tab);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz t1\n  krok    \n*prikaz"));
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Editor()->toPlainText(), typed);
  QCOMPARE(Editor()->textCursor().position(), caret);
  QTest::keyClicks(Editor(), "Q");
  QCOMPARE(Editor()->toPlainText(), QString("prikaz t1\n  krokQ\n*prikaz"));
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keySequence(Editor(), QKeySequence::Redo);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz t1\n  krokQ\n*prikaz"));
  // A pasted tab becomes blanks; undo takes the paste away rather than bring the tab back.
  Editor()->insertPlainText("\tvlavo");
  QCOMPARE(Editor()->toPlainText(), QString("prikaz t1\n  krokQ    vlavo\n*prikaz"));
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(!Editor()->toPlainText().contains("vlavo"));
  QVERIFY(!Editor()->toPlainText().contains('\t'));
  QTest::keySequence(Editor(), QKeySequence::Redo);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz t1\n  krokQ    vlavo\n*prikaz"));
  QCOMPARE(Table().Cmd(0).Lines.front(), std::string("prikaz t1"));
  // Ctrl+Tab leaves the editor for the buttons, Shift+Tab for the list; the text stays.
  const QString text = Editor()->toPlainText();
  QTest::keyClick(Editor(), Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(Form()->focusWidget(), Button("BNew"));
  Editor()->setFocus();
  QTest::keyClick(Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(Form()->focusWidget(), static_cast<QWidget*>(List()));
  QCOMPARE(Editor()->toPlainText(), text);
}

void CmdFormTest::deleteSelectsTheNeighbour() {
  Show();
  New("a");
  New("b");
  QTest::keyClicks(Editor(), "vlavo");
  New("c");
  Click(0);
  QCOMPARE(Form()->LastItem(), 0);
  QString question;
  test::AnswerNext<QMessageBox>([&question](QMessageBox* box) {
    question = box->text();
    box->button(QMessageBox::Yes)->click();
  });
  QTest::mouseClick(Button("BDelete"), Qt::LeftButton);
  QCOMPARE(question, Q(LZmazatPrikaz) + " \"a\"?");
  QCOMPARE(Names(), (QStringList{"b", "c"}));
  QCOMPARE(Form()->LastItem(), 0);
  QCOMPARE(List()->selectionModel()->selectedRows().first().row(), 0);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz b\n  vlavo\n*prikaz"));
  QCOMPARE(Form()->windowTitle(), QString("b"));

  // No keeps the definition.
  test::PressInNextMessage(QMessageBox::No);
  QTest::mouseClick(Button("BDelete"), Qt::LeftButton);
  QCOMPARE(Names(), (QStringList{"b", "c"}));

  for (int i = 0; i < 2; ++i) {
    test::PressInNextMessage(QMessageBox::Yes);
    QTest::mouseClick(Button("BDelete"), Qt::LeftButton);
  }
  QVERIFY(Names().isEmpty());
  QCOMPARE(Form()->LastItem(), -1);
  QVERIFY(!Editor()->isEnabled());
  QVERIFY(Editor()->toPlainText().isEmpty());
  QVERIFY(Form()->windowTitle().isEmpty());
  QCOMPARE(Table().Count(), 0);
}

void CmdFormTest::switchingKeepsEachCaret() {
  Show();
  New("prvy");
  QTest::keyClicks(Editor(), "krok krok");
  SetCaret(3);
  New("druhy");
  QTest::keyClicks(Editor(), "vlavo");
  SetCaret(20);
  Click(0);
  QCOMPARE(Editor()->textCursor().position(), 3);
  QCOMPARE(Form()->windowTitle(), QString("prikaz prvy"));
  Click(1);
  QCOMPARE(Editor()->textCursor().position(), 20);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz druhy\n  vlavo\n*prikaz"));
  Click(0);
  QCOMPARE(Editor()->textCursor().position(), 3);
  QCOMPARE(Editor()->toPlainText(), QString("prikaz prvy\n  krok krok\n*prikaz"));
}

void CmdFormTest::projectFillsAndEmptiesTheList() {
  window_->OpenAtStart(kVeza);
  QCOMPARE(Names(), QStringList{"vpravo"});
  QCOMPARE(Form()->LastItem(), 0);
  QVERIFY(Editor()->isEnabled());
  QCOMPARE(Form()->windowTitle(), QString("prikaz vpravo"));
  std::vector<std::string> lines;
  for (const QString& line : Editor()->toPlainText().split('\n'))
    lines.push_back(line.toStdString());
  QCOMPARE(lines, Table().Cmd(0).Lines);
  QVERIFY(!window_->session().globals.WasChanged);

  window_->findChild<QAction*>("Novyprojekt1")->trigger();
  QVERIFY(Names().isEmpty());
  QCOMPARE(Form()->LastItem(), -1);
  QVERIFY(!Editor()->isEnabled());
  QVERIFY(Editor()->toPlainText().isEmpty());
  QVERIFY(Form()->windowTitle().isEmpty());
  QVERIFY(Hint().isEmpty());
}

void CmdFormTest::languageSwitchRelabels() {
  QCOMPARE(Button("BNew")->text(), QString("Nový\npríkaz"));
  QCOMPARE(Form()->windowTitle(), Q(LMenuSlovnik));
  window_->findChild<QAction*>("LEng1")->trigger();
  QCOMPARE(Form()->windowTitle(), QString("Zumlo's commands"));
  QCOMPARE(Button("BNew")->text(), QString("New\ncommand"));
  QCOMPARE(Button("BDelete")->text(), QString("Delete\ncommand"));
  QCOMPARE(Button("BRename")->text(), QString("Rename\ncommand"));
  QCOMPARE(Button("BGrapCmd")->text(), QString("Vývojový diagram"));
  QVERIFY(!Button("BGrapCmd")->isVisible());
}

// Known words and typos look different, the colours follow the language, and the hint gives
// the parser's message; neither changes the text, the caret or the changed flag.
void CmdFormTest::highlightingAndHint() {
  Show();
  New("veza");
  QTest::keyClicks(Editor(), "opakuj 3 krat polozz veza");
  QCOMPARE(Hint(), Q(LMsgErrorOpakujEnd));
  const QTextBlock line = Editor()->document()->findBlockByNumber(1);
  auto formatAt = [&line](int column) {
    for (const QTextLayout::FormatRange& range : line.layout()->formats())
      if (column >= range.start && column < range.start + range.length) return range.format;
    return QTextCharFormat();
  };
  const QString text = line.text();
  const int keyword = text.indexOf("opakuj"), number = text.indexOf("3"),
            typo = text.indexOf("polozz"), user = text.indexOf("veza");
  QCOMPARE(formatAt(typo).underlineStyle(), QTextCharFormat::WaveUnderline);
  QVERIFY(formatAt(keyword).underlineStyle() != QTextCharFormat::WaveUnderline);
  QVERIFY(formatAt(keyword).foreground() != formatAt(number).foreground());
  QVERIFY(formatAt(user).foreground() != formatAt(keyword).foreground());
  QVERIFY(formatAt(user).underlineStyle() != QTextCharFormat::WaveUnderline);

  QTest::keyClick(Editor(), Qt::Key_Backspace, {}, 0);
  for (int i = 0; i < 6; ++i) QTest::keyClick(Editor(), Qt::Key_Backspace);
  QTest::keyClicks(Editor(), "poloz *opakuj");
  QVERIFY(Hint().isEmpty());

  const QString before = Editor()->toPlainText();
  const int caret = Editor()->textCursor().position();
  window_->session().globals.WasChanged = false;
  window_->findChild<QAction*>("LEng1")->trigger();
  QCOMPARE(Editor()->toPlainText(), before);
  QCOMPARE(Editor()->textCursor().position(), caret);
  QVERIFY(!window_->session().globals.WasChanged);
  // In English the Slovak words are typos and the definition no longer reads as a command.
  QCOMPARE(formatAt(keyword).underlineStyle(), QTextCharFormat::WaveUnderline);
  QCOMPARE(Hint(), Q(LErrorMsgPrikazZly) + " \"veza\".");
}

void CmdFormTest::hintLineKeepsItsWholeText_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("definition");
  QTest::addColumn<bool>("badCommand");
  QTest::newRow("repeat without its end")
      << "tower"
      << "command tower\n  repeat 3 times put\n*command" << false;
  const QString longName(60, QLatin1Char('w'));
  QTest::newRow("long command name") << longName << "command " + longName + "\n  step" << true;
}

// The hint wraps to a second line, and beyond two lines ends in an ellipsis with the whole text in
// its tooltip and for screen readers.
void CmdFormTest::hintLineKeepsItsWholeText() {
  QFETCH(QString, name);
  QFETCH(QString, definition);
  QFETCH(bool, badCommand);
  window_->findChild<QAction*>("LEng1")->trigger();
  Show();
  New(name);
  Editor()->setPlainText(definition);
  const QString problem =
      badCommand ? Q(LErrorMsgPrikazZly) + " \"" + name + "\"." : Q(LMsgErrorOpakujEnd);
  auto* hint = Form()->findChild<QLabel*>("LHint");
  QVERIFY(hint->wordWrap());
  QCOMPARE(hint->toolTip(), problem);
  QCOMPARE(QAccessible::queryAccessibleInterface(hint)->text(QAccessible::Name), problem);
  const QString shown = hint->text();
  if (shown != problem) {
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(problem.startsWith(shown.chopped(1)));
  }
  const QRect needed = hint->fontMetrics().boundingRect(
      QRect(0, 0, hint->contentsRect().width(), 100000), Qt::TextWordWrap, shown);
  QVERIFY2(needed.height() <= hint->contentsRect().height(), qPrintable(shown));
  QVERIFY(hint->geometry().bottom() < Form()->height());
}

void CmdFormTest::flowchartThroughTheHiddenButton() {
  Show();
  QPushButton* button = Button("BGrapCmd");
  button->click();
  QVERIFY(!Form()->Flowchart()->isVisible());
  New("veza");
  QTest::keyClicks(Editor(), "krok ak je stena tak vlavo inak opakuj 2 krat poloz *opakuj *ak");
  QVERIFY(!button->isVisible());
  button->click();
  TGraphCmdForm* chart = Form()->Flowchart();
  QVERIFY(chart->isVisible());
  QCOMPARE(chart->windowTitle(), QString("veza"));
  QCOMPARE(Table().Cmd(0).Lines.size(), size_t{3});

  QImage expected(TGraphCmdForm::kWidth, TGraphCmdForm::kHeight, QImage::Format_RGB32);
  {
    QtCanvas canvas(expected);
    std::string errorMsg;
    TFlowchart flowchart(canvas, errorMsg);
    bool ok = false;
    flowchart.DrawCmd("veza", GetPrikaz("", Table().Cmd(0).Lines, ok, errorMsg));
    QVERIFY(ok);
  }
  QCOMPARE(chart->Picture().size(), expected.size());
  QVERIFY(chart->Picture() == expected);
  QImage blank(expected.size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  QVERIFY(expected != blank);

  // A definition that does not read gives a blank picture under its name.
  Editor()->setPlainText("krok");
  button->click();
  QVERIFY(chart->Picture() == blank);
  QCOMPARE(chart->windowTitle(), QString("veza"));
}

QTEST_MAIN(CmdFormTest)
#include "cmd_form_test.moc"
