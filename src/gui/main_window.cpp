// The main window: start-up, texts, the input line with its history, and closing.

#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include "app/config.h"
#include "app/texts.h"
#include "cmd_form.h"
#include "debug_window.h"
#include "direct_window.h"
#include "icons.h"
#include "app/words.h"
#include "message_dialog.h"
#include "qt_canvas.h"
#include "qt_text.h"
#include "room_view.h"
#include "stop_window.h"

namespace zumlo::gui {

// The world's redraw requests reach the scene through the window, which then shows the new
// picture.
class MainWindow::RoomRedraw final : public SceneRedraw {
 public:
  explicit RoomRedraw(MainWindow& window) : window_(window) {}
  void RedrawAll(int fromY) override { window_.DrawRoom(fromY); }
  void RedrawChange(const TCellChange& change) override {
    // A fast run's actions, millions a second, cost no more here than the scene's own answer.
    if (!window_.session_.globals.ShowGraphic) {
      window_.session_.scene.Unshown();
      return;
    }
    window_.DrawRoomChange(change);
  }

 private:
  MainWindow& window_;
};

// Watches every widget of the application for one of the window's own dialogs closing, and
// then gives the keyboard back to the input line, so that a pupil types on without a click.
class MainWindow::DialogCloseWatcher final : public QObject {
 public:
  explicit DialogCloseWatcher(MainWindow& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || !Owned(dialog)) return false;
    // After the dialog's own hiding is done, and once whatever opened it has gone on.
    QTimer::singleShot(0, &window_, [window = &window_] { window->ReturnFocus(); });
    return false;
  }

 private:
  bool Owned(const QWidget* widget) const {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
      if (w == &window_) return true;
    return false;
  }

  MainWindow& window_;
};

MainWindow::MainWindow(StartOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowIcon(IconApplication());
  roomRedraw_ = std::make_unique<RoomRedraw>(*this);
  session_.robot.SetScene(*roomRedraw_);
  session_.project.SetScene(*roomRedraw_);
  session_.interpreter.SetHost(*this);
  CreateControls();
  CreateMenus();
  CreateToolBar();
  CreateAccess();
  ConnectProject();
  ConnectViewSettings();
  FormCreate();
  CreateCommandDictionary();
  new DialogCloseWatcher(*this);
}

MainWindow::~MainWindow() {
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
  Timer1->stop();
  // The dictionary shows the session's command table: it goes before the session does.
  delete CmdForm;
  CmdForm = nullptr;
  session_.scene.SetCanvas(nullptr);
}

void MainWindow::FormCreate() {
  LVersion->setText(QStringLiteral("v2.4"));
  const std::vector<std::filesystem::path> layers{options_.systemIniFile, options_.userIniFile,
                                                  options_.iniFile};
  const std::optional<TLang> lang = ReadZumloIniLayers(session_.DefColors, layers);
  if (lang)
    SetLang(*lang);
  else if (options_.desktopLocale)
    SetLang(LangOfLocale(*options_.desktopLocale));
  // The user's own file, which a pupil can always write, sets no teacher's password.
  teacherLogin_ = TeacherLogin(ReadTeacherPassword({options_.systemIniFile, options_.iniFile}),
                               options_.teacherTriesFile);
  SeedRandom();
  session_.globals.ShowGraphic = true;

  // The client area gets its size first, so that the window around it can be centred.
  client_->resize(kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height() +
                           ToolBar1->sizeHint().height() + statusBar()->sizeHint().height());
  CenterOnScreen();

  DStop = new StopWindow(this);
  Interpreter& interpreter = session_.interpreter;
  connect(DStop, &StopWindow::stopClicked, this, [&interpreter] { interpreter.BStopClick(); });
  connect(DStop, &StopWindow::pauseClicked, this, [&interpreter] { interpreter.BPauseClick(); });
  PlaceStopWindow();
  DStop->hide();

  DDebugWin = new DebugWindow(this);
  connect(DDebugWin, &DebugWindow::continueClicked, this,
          [&interpreter] { interpreter.BContinueClick(); });
  connect(DDebugWin, &DebugWindow::backClicked, this, [&interpreter] { interpreter.BBackClick(); });
  connect(DDebugWin, &DebugWindow::stepClicked, this, [&interpreter] { interpreter.BStepClick(); });
  connect(DDebugWin, &DebugWindow::stopClicked, this, [&interpreter] { interpreter.BStopClick(); });
  connect(DDebugWin, &DebugWindow::closedByUser, this,
          [&interpreter] { interpreter.BDebugCloseWrapper(); });
  DDebugWin->hide();
  connect(Timer1, &QTimer::timeout, this, [&interpreter] { interpreter.Timer1Timer(); });

  reloadLang();

  EInput->clear();
  ELine = 0;
  MHistory->clear();

  MLevelDescription->move(MLevelDescription->x(), 0);
  Img->setGeometry(0, 0, kClientWidth, kClientHeight - MHistory->height() - EInput->height());
  Img->SetBitmapSize(QSize(kClientWidth, kClientHeight));
  RenewCanvas();
  session_.view.O = DefaultOrigin(Img->height());

  World& world = session_.world;
  world.RoomX = DefRoomX;
  world.RoomY = DefRoomY;
  world.RoomH = DefRoomH;
  session_.scene.DrawAxis();
  FreshWorld(world, /*resetLimit=*/true);
  ReadZumloPts();
  world.Request.Zumlo = world.Current.Zumlo;
  world.Orig.Zumlo = world.Current.Zumlo;
  session_.scene.DrawZumlo(world.Current.Zumlo.Pos.X, world.Current.Zumlo.Pos.Y, 0);
  session_.globals.WasChanged = false;
  LHistory = {std::string()};

  FormResize();
  DeleteProject();
  UpdateEnabled();
  EInput->setFocus();
}

QMessageBox::StandardButton MainWindow::Message(const std::string& title, const std::string& text,
                                                QMessageBox::Icon type,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defButton) {
  return MyMessageDlg(this, Q(title), Q(text), type, buttons, defButton);
}

namespace {

// `text` with an ampersand before the first `key` (the first in either case when the text has
// none in the case given), so that Alt and the key choose the item; ampersands of the text
// itself are shown as they are.
QString WithAccessKey(const std::string& text, QChar key) {
  QString shown = Q(text);
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  qsizetype at = shown.indexOf(key);
  if (at < 0) at = shown.indexOf(key, 0, Qt::CaseInsensitive);
  if (at >= 0) shown.insert(at, QLatin1Char('&'));
  return shown;
}

// An item's text and its access key in each language; the keys are unique within their menu.
struct AccessKeyed {
  const std::string* text;
  char sk;
  char en;
};

// Qt's translation files of some languages still keep the standard buttons' texts under the
// button box's old name; the buttons now ask the platform theme, so those texts are looked up
// under both.
class QtTextsTranslator final : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    if (text.isEmpty() && context && qstrcmp(context, "QPlatformTheme") == 0)
      text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
    return text;
  }
};

}  // namespace

// Qt's own texts (the file and input dialogs' buttons and labels) in the language of the window:
// Qt's translations from beside the program or from where Qt keeps them; English is built in.
void MainWindow::LoadQtTexts() {
  if (qtTextsLang_ == CurrentLang) return;
  qtTextsLang_ = CurrentLang;
  if (qtTexts_) {
    QCoreApplication::removeTranslator(qtTexts_.get());
    qtTexts_.reset();
  }
  if (CurrentLang != TLang::LANG_SK) return;
  auto translator = std::make_unique<QtTextsTranslator>();
  const QString folders[] = {
      QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
  };
  for (const QString& folder : folders) {
    if (!translator->load(QStringLiteral("qtbase_sk"), folder)) continue;
    QCoreApplication::installTranslator(translator.get());
    qtTexts_ = std::move(translator);
    return;
  }
}

void MainWindow::reloadLang() {
  LoadQtTexts();
  const bool sk = CurrentLang == TLang::LANG_SK;
  auto keyed = [sk](const AccessKeyed& item) {
    return WithAccessKey(*item.text, QLatin1Char(sk ? item.sk : item.en));
  };
  const std::pair<QMenu*, AccessKeyed> menus[] = {
      {Subor1, {&LMenuSubor, 'P', 'P'}},
      {Nastavenia1, {&LMenuNastavenia, 'N', 'S'}},
      {Jazyk1, {&LMenuJazyk, 'J', 'L'}},
  };
  for (const auto& [menu, item] : menus) menu->setTitle(keyed(item));
  const std::pair<QAction*, AccessKeyed> items[] = {
      {Novyprojekt1, {&LMenuNovyProjekt, 'N', 'N'}},
      {Otvoritprojekt1, {&LMenuOtvoritProjekt, 'O', 'O'}},
      {MICourse, {&LMenuCourse, 'z', 'c'}},
      {Ulozitprojekt1, {&LMenuUlozitProjekt, 'U', 'S'}},
      {MIExportPicture, {&LMenuExportPicture, 'E', 'E'}},
      {MIKoniec, {&LMenuMIKoniec, 'k', 'x'}},
      {Rozmerymiestnosti1, {&LMenuRozmeryMiestnosti, 'R', 'D'}},
      {Posunmiestnosti1, {&LMenuPosunMiestnosti, 'P', 'R'}},
      {ObmedzenieZumla1, {&LMenuObmedzenieZumla, 'O', 'Z'}},
      {Lupa1, {&LMenuLupa, 'Z', 'E'}},
      {Slovnik1, {&LMenuSlovnik, 'Z', 'C'}},
      {MIAddLevel, {&LMIAddLevel, 'P', 'A'}},
      {MIRemoveLevel, {&LMIRemoveLevel, 'O', 'D'}},
      {MIRenameLevel, {&LMIRenameLevel, 'r', 'R'}},
      {MIAddRoom, {&LMIAddRoom, 'm', 'o'}},
      {MIRemoveRoom, {&LMIRemoveRoom, 't', 'm'}},
      {MIHiddenRoom, {&LMIHiddenRoom, 'k', 'H'}},
      {MITaskRules, {&LMITaskRules, 'b', 'S'}},
  };
  for (const auto& [action, item] : items) action->setText(keyed(item));
  LEng1->setText(QStringLiteral("&English"));
  LSk1->setText(QStringLiteral("&Slovenský"));
  LEng1->setChecked(CurrentLang == TLang::LANG_EN);
  LSk1->setChecked(CurrentLang == TLang::LANG_SK);
  ReloadHelpMenu();

  const std::pair<QAction*, const std::string*> hints[] = {
      {TBNew, &LTBNew},       {TBOpen, &LTBOpen},         {TBSave, &LTBSave},
      {TBResize, &LTBResize}, {TBMove, &LTBMove},         {TBZumloLimit, &LTBZumloLimit},
      {TBZoom, &LTBZoom},     {TBCommands, &LTBCommands},
  };
  for (const auto& [button, hint] : hints) {
    button->setText(Q(*hint));
    button->setToolTip(Q(*hint));
    button->setStatusTip(Q(*hint));
  }

  SBRequest->setText(Q(LSBZobrazZadanie));
  SBReset->setText(Q(LSBReset));
  ReloadRoomTexts();
  AccessLang();

  // The caption of a project never saved is a text of the language; a file name stays.
  std::string& caption = session_.project.Caption;
  if (caption == unsavedCaption_) caption = LMsgNoSavedTitle;
  unsavedCaption_ = LMsgNoSavedTitle;
  setWindowTitle(Q(caption));

  DStop->reloadLang();
  DDebugWin->reloadLang();
  if (CmdForm) CmdForm->reloadLang();
  UpdateRoomWords();
}

void MainWindow::CreateCommandDictionary() {
  CmdForm = new TCmdForm(session_, this);
  session_.project.SetHost(*CmdForm);
  connect(Slovnik1, &QAction::triggered, this, &MainWindow::Slovnik1Click);
  UpdateEnabled();
}

void MainWindow::Slovnik1Click() {
  if (CmdForm) CmdForm->ShowModal();
}

// Before a typed line runs, the editor's text goes into its definition.
void MainWindow::CloseCommandDictionary() {
  if (CmdForm) CmdForm->CloseDictionary();
}

// The language chosen is remembered in the user's zumlo.ini for the next start; when that file
// cannot be written the choice holds for this run only, without a word.
void MainWindow::LEng1Click() {
  SetLang(TLang::LANG_EN);
  reloadLang();
  RememberLanguage(options_.userIniFile, TLang::LANG_EN);
}

void MainWindow::LSk1Click() {
  SetLang(TLang::LANG_SK);
  reloadLang();
  RememberLanguage(options_.userIniFile, TLang::LANG_SK);
}

void MainWindow::MIKoniecClick() {
  close();
}

// Enter in the input line runs the line.
void MainWindow::EInputKeyPress() {
  const std::string text = S(EInput->text());
  EInput->clear();
  session_.TypeLine(text, [this](const std::string& line) {
    if (line != LHistory.back()) LHistory.push_back(line);
    ELine = static_cast<int>(LHistory.size());
    CloseCommandDictionary();
  });
}

// Up and Down browse the history, Pause starts teacher mode. Returns whether the key was used.
bool MainWindow::EInputKeyDown(int key) {
  const int count = static_cast<int>(LHistory.size());
  switch (key) {
    case Qt::Key_Up:
      if (ELine > 1) --ELine;
      break;
    case Qt::Key_Down:
      ++ELine;
      if (ELine >= count) ELine = count - 1;
      break;
    case Qt::Key_Pause: AskForTeacherMode(); return true;
    default: return false;
  }
  ELine = std::clamp(ELine, 0, count - 1);
  EInput->setText(Q(LHistory[ELine]));
  EInput->end(false);
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EInput && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EInputKeyPress();
      return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return EInputKeyDown(key->key());
  }
  if (watched == client_ && event->type() == QEvent::Resize) {
    FormResize();
    return false;
  }
  if (watched == LBLevelList && event->type() == QEvent::KeyRelease) {
    LBLevelListKeyUp(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
  if (watched == MLevelDescription && event->type() == QEvent::KeyRelease) {
    MLevelDescriptionKeyUp();
    return false;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::FormCloseQuery() {
  if (session_.globals.WasChanged &&
      Message(LMsgUkoncenieProgramu, LMsgCloseAppl, QMessageBox::Warning,
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  session_.globals.EndOfAppl = true;
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// Ends what is still running and lets the owned windows go with the main window.
void MainWindow::FormClose() {
  StopRunOnClose();
  Timer1->stop();
  if (DirectForm) DirectForm->close();
  DStop->hide();
  DDebugWin->hide();
}

bool MainWindow::Available(const QAction* item) const {
  if (item == Novyprojekt1 || item == Otvoritprojekt1 || item == MICourse ||
      item == Ulozitprojekt1)
    return HasProject();
  if (item == Slovnik1) return HasCommandDictionary();
  return true;
}

void MainWindow::UpdateEnabled() {
  for (QMenu* menu : {Subor1, Nastavenia1, Jazyk1}) menu->menuAction()->setEnabled(menusEnabled_);
  Uloha1->menuAction()->setEnabled(menusEnabled_);
  // The items go with their menus, so that their shortcuts cannot start anything during a run.
  for (QAction* item : {Novyprojekt1, Otvoritprojekt1, MICourse, Ulozitprojekt1, MIExportPicture,
                        MIKoniec, Rozmerymiestnosti1, Posunmiestnosti1, ObmedzenieZumla1, Lupa1,
                        Slovnik1, LEng1, LSk1, MIShowTask, MIResetTask})
    item->setEnabled(menusEnabled_ && Available(item));

  const std::pair<QAction*, QAction*> buttons[] = {
      {TBNew, Novyprojekt1},
      {TBOpen, Otvoritprojekt1},
      {TBSave, Ulozitprojekt1},
      {TBResize, Rozmerymiestnosti1},
      {TBMove, Posunmiestnosti1},
      {TBZumloLimit, ObmedzenieZumla1},
      {TBZoom, Lupa1},
      {TBCommands, Slovnik1},
  };
  for (const auto& [button, item] : buttons) button->setEnabled(toolBarEnabled_ && Available(item));
  TBCmdList->setEnabled(toolBarEnabled_);
}

}  // namespace zumlo::gui
