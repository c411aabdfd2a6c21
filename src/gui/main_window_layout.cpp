// The main window's controls, menus and tool bar, and the layout of its client area.

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "icons.h"
#include "main_window.h"
#include "qt_canvas.h"
#include "room_view.h"
#include "stop_window.h"

namespace zumlo::gui {
namespace {

constexpr int kInputHeight = 28;
constexpr int kHistoryHeight = 121;

QFont PixelFont(const QFont& base, int pixels, bool bold) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

void MainWindow::CreateControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->installEventFilter(this);
  // Small enough for any screen, large enough that every control of the layout keeps a size.
  client_->setMinimumSize(480, 300);
  setCentralWidget(client_);

  Img = new RoomView(client_);
  // On another screen the picture is drawn again at that screen's ratio.
  connect(Img, &RoomView::ratioChanged, this, &MainWindow::FormResize);

  LVersion = new QLabel(client_);
  LVersion->setObjectName(QStringLiteral("LVersion"));
  LVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LVersion->setForegroundRole(QPalette::PlaceholderText);
  LVersion->setFixedSize(40, 20);
  LVersion->move(0, 4);

  EInput = new QLineEdit(client_);
  EInput->setObjectName(QStringLiteral("EInput"));
  EInput->setFont(PixelFont(EInput->font(), 16, true));
  EInput->setFixedHeight(kInputHeight);
  QPalette inputPalette = EInput->palette();
  inputPalette.setColor(QPalette::Text, QColor(0, 0, 128));
  EInput->setPalette(inputPalette);
  EInput->installEventFilter(this);

  MHistory = new QPlainTextEdit(client_);
  MHistory->setObjectName(QStringLiteral("MHistory"));
  MHistory->setReadOnly(true);
  MHistory->setFont(PixelFont(MHistory->font(), 16, true));
  MHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MHistory->setFixedHeight(kHistoryHeight);
  MHistory->setFocusPolicy(Qt::ClickFocus);
  MHistory->setUndoRedoEnabled(false);

  MLevelDescription = new QPlainTextEdit(client_);
  MLevelDescription->setObjectName(QStringLiteral("MLevelDescription"));
  MLevelDescription->setReadOnly(true);
  MLevelDescription->installEventFilter(this);

  LBLevelList = new QListWidget(client_);
  LBLevelList->setObjectName(QStringLiteral("LBLevelList"));
  LBLevelList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Long names are cut at the list's width (the delegate keeps items that wide), so that the
  // solved mark at the right end stays in view; a new width lays the items out again.
  LBLevelList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBLevelList->setTextElideMode(Qt::ElideRight);
  LBLevelList->setResizeMode(QListView::Adjust);

  auto speedButton = [this](const QString& name) {
    auto* button = new QToolButton(client_);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
  };
  SBRequest = speedButton(QStringLiteral("SBRequest"));
  SBReset = speedButton(QStringLiteral("SBReset"));

  PMLevelEdit = new QMenu(this);
  PMLevelEdit->setObjectName(QStringLiteral("PMLevelEdit"));
  MIAddLevel = PMLevelEdit->addAction(QString());
  MIAddLevel->setObjectName(QStringLiteral("MIAddLevel"));
  MIRemoveLevel = PMLevelEdit->addAction(QString());
  MIRemoveLevel->setObjectName(QStringLiteral("MIRemoveLevel"));
  MIRenameLevel = PMLevelEdit->addAction(QString());
  MIRenameLevel->setObjectName(QStringLiteral("MIRenameLevel"));
  CreateRoomControls();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(10);
  Timer1->setTimerType(Qt::PreciseTimer);
}

void MainWindow::CreateMenus() {
  auto action = [this](QMenu* menu, const QString& name, const QIcon& icon,
                       const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(icon, QString());
    a->setObjectName(name);
    a->setShortcut(shortcut);
    return a;
  };
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));

  Subor1 = bar->addMenu(QString());
  Subor1->setObjectName(QStringLiteral("Subor1"));
  Novyprojekt1 =
      action(Subor1, QStringLiteral("Novyprojekt1"), IconNew(), QKeySequence(Qt::CTRL | Qt::Key_N));
  Otvoritprojekt1 = action(Subor1, QStringLiteral("Otvoritprojekt1"), IconOpen(),
                           QKeySequence(Qt::CTRL | Qt::Key_O));
  MICourse = action(Subor1, QStringLiteral("MICourse"), QIcon());
  connect(MICourse, &QAction::triggered, this, &MainWindow::OpenCourseTaskClick);
  Ulozitprojekt1 = action(Subor1, QStringLiteral("Ulozitprojekt1"), IconSave(),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
  MIExportPicture = action(Subor1, QStringLiteral("MIExportPicture"), QIcon());
  connect(MIExportPicture, &QAction::triggered, this, &MainWindow::ExportPictureClick);
  Subor1->addSeparator()->setObjectName(QStringLiteral("N1"));
  MIKoniec =
      action(Subor1, QStringLiteral("MIKoniec"), IconExit(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(MIKoniec, &QAction::triggered, this, &MainWindow::MIKoniecClick);

  Nastavenia1 = bar->addMenu(QString());
  Nastavenia1->setObjectName(QStringLiteral("Nastavenia1"));
  Rozmerymiestnosti1 = action(Nastavenia1, QStringLiteral("Rozmerymiestnosti1"), IconResize());
  Posunmiestnosti1 = action(Nastavenia1, QStringLiteral("Posunmiestnosti1"), IconMove());
  ObmedzenieZumla1 = action(Nastavenia1, QStringLiteral("ObmedzenieZumla1"), IconZumloLimit());
  Lupa1 = action(Nastavenia1, QStringLiteral("Lupa1"), IconZoom());

  // The dictionary is a top-level item of its own that acts when chosen.
  Slovnik1 = bar->addAction(QString());
  Slovnik1->setObjectName(QStringLiteral("Slovnik1"));
  Slovnik1->setShortcut(QKeySequence(Qt::Key_F4));
  addAction(Slovnik1);

  Jazyk1 = bar->addMenu(QString());
  Jazyk1->setObjectName(QStringLiteral("Jazyk1"));
  auto* languages = new QActionGroup(this);
  LEng1 = Jazyk1->addAction(QStringLiteral("English"));
  LEng1->setObjectName(QStringLiteral("LEng1"));
  LSk1 = Jazyk1->addAction(QStringLiteral("Slovenský"));
  LSk1->setObjectName(QStringLiteral("LSk1"));
  for (QAction* a : {LEng1, LSk1}) {
    a->setCheckable(true);
    languages->addAction(a);
  }
  connect(LEng1, &QAction::triggered, this, &MainWindow::LEng1Click);
  connect(LSk1, &QAction::triggered, this, &MainWindow::LSk1Click);
  CreateHelpMenu();

  // The stop window's two buttons from the keyboard, wherever the keyboard is in Zumlo's
  // windows; they act only while the stop window is shown.
  auto runKey = [this](const QString& name, const QKeySequence& key) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::ApplicationShortcut);
    a->setEnabled(false);
    addAction(a);
    return a;
  };
  StopKeyAction = runKey(QStringLiteral("StopKey"), StopWindow::StopKey());
  PauseKeyAction = runKey(QStringLiteral("PauseKey"), StopWindow::PauseKey());
  Interpreter& interpreter = session_.interpreter;
  connect(StopKeyAction, &QAction::triggered, this, [&interpreter] { interpreter.BStopClick(); });
  connect(PauseKeyAction, &QAction::triggered, this, [&interpreter] { interpreter.BPauseClick(); });
}

void MainWindow::CreateToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(22, 22));
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  ToolBar1->toggleViewAction()->setVisible(false);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  auto button = [this](const QString& name, const QIcon& icon, QAction* sameAs) {
    QAction* a = ToolBar1->addAction(icon, QString());
    a->setObjectName(name);
    if (sameAs) connect(a, &QAction::triggered, sameAs, &QAction::trigger);
    return a;
  };
  TBNew = button(QStringLiteral("TBNew"), IconNew(), Novyprojekt1);
  TBOpen = button(QStringLiteral("TBOpen"), IconOpen(), Otvoritprojekt1);
  TBSave = button(QStringLiteral("TBSave"), IconSave(), Ulozitprojekt1);
  ToolBar1->addSeparator();
  TBResize = button(QStringLiteral("TBResize"), IconResize(), Rozmerymiestnosti1);
  TBMove = button(QStringLiteral("TBMove"), IconMove(), Posunmiestnosti1);
  TBZumloLimit = button(QStringLiteral("TBZumloLimit"), IconZumloLimit(), ObmedzenieZumla1);
  TBZoom = button(QStringLiteral("TBZoom"), IconZoom(), Lupa1);
  ToolBar1->addSeparator();
  TBCommands = button(QStringLiteral("TBCommands"), IconCommands(), Slovnik1);
  // A check button kept hidden; choosing it does nothing.
  TBCmdList = button(QStringLiteral("TBCmdList"), IconCommands(), nullptr);
  TBCmdList->setCheckable(true);
  TBCmdList->setVisible(false);
}

void MainWindow::CenterOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  move(area.left() + (area.width() - frameGeometry().width()) / 2,
       area.top() + (area.height() - frameGeometry().height()) / 2);
}

// The layout table: the input line at the bottom, the history above it, the room picture at
// the top left and a bar of 200 pixels at the right with the description, the two buttons and
// the task list.
void MainWindow::FormResize() {
  const int CW = client_->width();
  const int CH = client_->height();
  const int EH = EInput->height();
  const int MH = MHistory->height();
  const int A = CH - MH - EH;
  const int halfA = A / 2;

  EInput->setGeometry(0, CH - EH, CW, EH);
  MHistory->setGeometry(0, A, CW, MH);
  MLevelDescription->setGeometry(CW - kRightBar, MLevelDescription->y(), kRightBar,
                                 std::max(0, halfA - kQuestButtonHeight));
  SBRequest->setGeometry(CW - kRightBar, halfA - kQuestButtonHeight, kRightBar, kQuestButtonHeight);
  SBReset->setGeometry(CW - kRightBar, halfA, kRightBar, kQuestButtonHeight);
  // Teacher mode's room selector stands above the task list.
  const int roomH = CBRoom && !CBRoom->isHidden() ? CBRoom->sizeHint().height() : 0;
  if (roomH > 0) CBRoom->setGeometry(CW - kRightBar, halfA + kQuestButtonHeight, kRightBar, roomH);
  LBLevelList->setGeometry(CW - kRightBar, halfA + kQuestButtonHeight + roomH, kRightBar,
                           std::max(0, halfA - kQuestButtonHeight - roomH));
  Img->setGeometry(Img->x(), Img->y(), std::max(0, CW - kRightBar), std::max(0, A));
  LVersion->move(MLevelDescription->x() - LVersion->width() - 10, LVersion->y());
  LVersion->raise();

  // The canvas lets go of the bitmap while it is filled and given its new size.
  session_.scene.SetCanvas(nullptr);
  canvas_.reset();
  Img->FillClient(Qt::red);
  Img->SetBitmapSize(QSize(CW, CH));
  RenewCanvas();
  DrawRoom(0);
}

}  // namespace zumlo::gui
