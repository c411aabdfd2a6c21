// The main window's view settings: the four dialogs of the settings menu and the room under
// the mouse (the wheel zooms, a drag with the left button moves the room).

#include <QAction>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "main_window.h"
#include "room_dialogs.h"
#include "room_mouse.h"
#include "room_view.h"

namespace zumlo::gui {
namespace {

constexpr std::int32_t kMinZoom = 1;
constexpr std::int32_t kMaxZoom = 10;
// How far one click of the position dialog moves the room, at every zoom.
constexpr std::int32_t kMoveStep = 10;

}  // namespace

void MainWindow::ConnectViewSettings() {
  connect(Rozmerymiestnosti1, &QAction::triggered, this, &MainWindow::Rozmerymiestnosti1Click);
  connect(Posunmiestnosti1, &QAction::triggered, this, &MainWindow::Posunmiestnosti1Click);
  connect(ObmedzenieZumla1, &QAction::triggered, this, &MainWindow::ObmedzenieZumla1Click);
  connect(Lupa1, &QAction::triggered, this, &MainWindow::Lupa1Click);

  // The menus are disabled exactly while a program runs.
  auto* mouse = new RoomMouse(Img, [this] { return menusEnabled_; });
  connect(mouse, &RoomMouse::zoomSteps, this, [this](int steps) {
    const std::int32_t zoom = session_.view.Zoom;
    // A zoom read from a file beyond the usual range comes back into it step by step.
    if ((steps > 0 && zoom >= kMaxZoom) || (steps < 0 && zoom <= kMinZoom)) return;
    ZoomChange(std::clamp(zoom + steps, kMinZoom, kMaxZoom));
  });
  connect(mouse, &RoomMouse::dragStarted, this, [this] { dragOrigin_ = session_.view.O; });
  connect(mouse, &RoomMouse::dragged, this, [this](QPoint offset) {
    const TPoint wanted{dragOrigin_.X + offset.x(), dragOrigin_.Y + offset.y()};
    // The room cannot be dragged out of the picture: at least one cell stays in view. Beyond
    // that it slides along the picture's edge, or stays.
    const TPoint now = session_.view.O;
    // A room out of view already (placed so by a file) goes where it is dragged.
    if (!CellInView(now)) {
      MoveOrigin(wanted);
      return;
    }
    for (const TPoint o : {wanted, TPoint{wanted.X, now.Y}, TPoint{now.X, wanted.Y}}) {
      if (!CellInView(o)) continue;
      if (o != now) MoveOrigin(o);
      return;
    }
  });
}

// Whether the middle of some floor cell of the room would be in the picture with the origin `o`.
bool MainWindow::CellInView(TPoint o) const {
  const View& view = session_.view;
  const World& world = session_.world;
  for (std::int32_t y = 0; y < world.RoomY; ++y) {
    const double top = o.Y - (y + 0.5) * view.UY.Y;
    if (top < 0 || top >= Img->height()) continue;
    for (std::int32_t x = 0; x < world.RoomX; ++x) {
      const double left = o.X + (x + 0.5) * view.UX.X + (y + 0.5) * view.UY.X;
      if (left >= 0 && left < Img->width()) return true;
    }
  }
  return false;
}

void MainWindow::Rozmerymiestnosti1Click() {
  const World& world = session_.world;
  TDMiestnost dialog(this);
  dialog.Fill(world.RoomH, world.RoomX, world.RoomY);
  if (dialog.exec() != QDialog::Accepted) return;
  // The arrows give the sizes; a number typed into a field has moved its arrows.
  ResizeRoomTo(dialog.UDDlzka()->Position(), dialog.UDSirka()->Position(),
               dialog.UDVyska()->Position());
}

// Every change of the room's size asked for in the window comes through here, so that whatever
// must agree to a new size is asked in this one place.
void MainWindow::ResizeRoomTo(std::int32_t roomX, std::int32_t roomY, std::int32_t roomH) {
  // The project refuses a size that would make it too large to be opened again.
  const TaskOutcome outcome = session_.project.ResizeRoom(roomX, roomY, roomH);
  if (outcome.Message != TaskMessage::None) {
    PlainMessage(TaskMessageText(outcome.Message));
    return;
  }
  session_.globals.WasChanged = true;
  DrawRoom(0);
}

void MainWindow::Posunmiestnosti1Click() {
  TDRoomMove dialog(this);
  connect(&dialog, &TDRoomMove::moveClicked, this, &MainWindow::RoomMoveClick);
  dialog.exec();
}

void MainWindow::RoomMoveClick(int tag) {
  TPoint o = session_.view.O;
  switch (tag) {
    case 0: o.X += kMoveStep; break;
    case 1: o.Y -= kMoveStep; break;
    case 2: o.X -= kMoveStep; break;
    case 3: o.Y += kMoveStep; break;
    default: return;
  }
  MoveOrigin(o);
}

void MainWindow::MoveOrigin(TPoint o) {
  session_.view.O = o;
  session_.globals.WasChanged = true;
  DrawRoom(0);
}

// The limit belongs to the robot of the room shown; the required and start robots keep theirs.
void MainWindow::ObmedzenieZumla1Click() {
  TDLimitZumlo dialog(this);
  dialog.Fill(session_.world.Current.Zumlo.Limits.Up, SpeedPosition(Timer1->interval()));
  if (dialog.exec() != QDialog::Accepted) return;
  session_.world.Current.Zumlo.Limits.Up = dialog.Limit();
  Timer1->setInterval(SpeedInterval(dialog.SpeedPos()));
  session_.globals.WasChanged = true;
}

void MainWindow::Lupa1Click() {
  TDZoom dialog(this);
  // Set before listening, so that the first setting changes nothing.
  dialog.SBSize()->setValue(session_.view.Zoom);
  connect(dialog.SBSize(), &QScrollBar::valueChanged, this, &MainWindow::ZoomChange);
  dialog.exec();
}

void MainWindow::ZoomChange(int position) {
  session_.view.SetZoom(position);
  session_.globals.WasChanged = true;
  DrawRoom(0);
}

}  // namespace zumlo::gui
