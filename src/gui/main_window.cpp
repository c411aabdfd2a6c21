// The main window: start-up, texts, the input line with its history, and closing.

#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/config.h"
#include "app/texts.h"
#include "debug_window.h"
#include "direct_window.h"
#include "icons.h"
#include "lang/words.h"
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
  void RedrawChange(const TCellChange& change) override { window_.DrawRoomChange(change); }

 private:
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
  ConnectProject();
  FormCreate();
}

MainWindow::~MainWindow() {
  Timer1->stop();
  session_.scene.SetCanvas(nullptr);
}

void MainWindow::FormCreate() {
  LVersion->setText(QStringLiteral("v2.4"));
  ReadZumloIni(session_.DefColors, options_.iniFile);
  SeedRandom();
  session_.globals.ShowGraphic = true;

  // The client area gets its size first, so that the window around it can be centred.
  client_->resize(kClientWidth, kClientHeight);
  resize(kClientWidth,
         kClientHeight + menuBar()->sizeHint().height() + ToolBar1->sizeHint().height());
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
  session_.view.O = {150, Img->height() / 2};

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

void MainWindow::reloadLang() {
  Subor1->setTitle(Q(LMenuSubor));
  Novyprojekt1->setText(Q(LMenuNovyProjekt));
  Otvoritprojekt1->setText(Q(LMenuOtvoritProjekt));
  Ulozitprojekt1->setText(Q(LMenuUlozitProjekt));
  MIKoniec->setText(Q(LMenuMIKoniec));
  Nastavenia1->setTitle(Q(LMenuNastavenia));
  Rozmerymiestnosti1->setText(Q(LMenuRozmeryMiestnosti));
  Posunmiestnosti1->setText(Q(LMenuPosunMiestnosti));
  ObmedzenieZumla1->setText(Q(LMenuObmedzenieZumla));
  Lupa1->setText(Q(LMenuLupa));
  Slovnik1->setText(Q(LMenuSlovnik));
  Jazyk1->setTitle(Q(LMenuJazyk));
  LEng1->setChecked(CurrentLang == TLang::LANG_EN);
  LSk1->setChecked(CurrentLang == TLang::LANG_SK);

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
  MIAddLevel->setText(Q(LMIAddLevel));
  MIRemoveLevel->setText(Q(LMIRemoveLevel));
  MIRenameLevel->setText(Q(LMIRenameLevel));

  DStop->reloadLang();
  DDebugWin->reloadLang();
}

void MainWindow::LEng1Click() {
  SetLang(TLang::LANG_EN);
  reloadLang();
}

void MainWindow::LSk1Click() {
  SetLang(TLang::LANG_SK);
  reloadLang();
}

void MainWindow::MIKoniecClick() {
  close();
}

// Enter in the input line runs the line.
void MainWindow::EInputKeyPress() {
  std::string text = S(EInput->text());
  EInput->clear();
  Unspace(text);
  if (text.empty()) return;
  if (text != LHistory.back()) LHistory.push_back(text);
  ELine = static_cast<int>(LHistory.size());
  MHistory->appendPlainText(Q(text));
  CloseCommandDictionary();
  session_.globals.ShowGraphic = true;
  session_.globals.WasChanged = true;
  RunCommand(text);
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
    case Qt::Key_Pause: session_.interpreter.StartAdmin(); return true;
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
  if (item == Novyprojekt1 || item == Otvoritprojekt1 || item == Ulozitprojekt1)
    return HasProject();
  if (item == Slovnik1) return HasCommandDictionary();
  if (item == Rozmerymiestnosti1 || item == Posunmiestnosti1 || item == ObmedzenieZumla1 ||
      item == Lupa1)
    return HasViewDialogs();
  return true;
}

void MainWindow::UpdateEnabled() {
  for (QMenu* menu : {Subor1, Nastavenia1, Jazyk1}) menu->menuAction()->setEnabled(menusEnabled_);
  // The items go with their menus, so that their shortcuts cannot start anything during a run.
  for (QAction* item : {Novyprojekt1, Otvoritprojekt1, Ulozitprojekt1, MIKoniec, Rozmerymiestnosti1,
                        Posunmiestnosti1, ObmedzenieZumla1, Lupa1, Slovnik1, LEng1, LSk1})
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
