// The rooms of a task in the main window. In teacher mode a selector above the task list shows
// which room of the current task is edited, and the task list's pop-up menu adds a copy of the
// room shown, removes it, hides it from the pupil and opens the solution and limits dialog. In
// pupil mode, after a run that left the room as required, the program recorded with the task
// runs on every room; the history tells the room it came out wrong in, and show-task can show
// that room.

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include "app/texts.h"
#include "main_window.h"
#include "qt_canvas.h"
#include "qt_text.h"
#include "render/difference_view.h"
#include "room_view.h"
#include "task_rules_dialog.h"
#include "world/room_words.h"

namespace zumlo::gui {

void MainWindow::CreateRoomControls() {
  CBRoom = new QComboBox(client_);
  CBRoom->setObjectName(QStringLiteral("CBRoom"));
  CBRoom->setVisible(false);
  connect(CBRoom, &QComboBox::activated, this, &MainWindow::CBRoomChange);

  PMLevelEdit->addSeparator();
  MIAddRoom = PMLevelEdit->addAction(QString());
  MIAddRoom->setObjectName(QStringLiteral("MIAddRoom"));
  MIRemoveRoom = PMLevelEdit->addAction(QString());
  MIRemoveRoom->setObjectName(QStringLiteral("MIRemoveRoom"));
  MIHiddenRoom = PMLevelEdit->addAction(QString());
  MIHiddenRoom->setObjectName(QStringLiteral("MIHiddenRoom"));
  MIHiddenRoom->setCheckable(true);
  MITaskRules = PMLevelEdit->addAction(QString());
  MITaskRules->setObjectName(QStringLiteral("MITaskRules"));
  connect(MIAddRoom, &QAction::triggered, this, &MainWindow::MIAddRoomClick);
  connect(MIRemoveRoom, &QAction::triggered, this, &MainWindow::MIRemoveRoomClick);
  connect(MIHiddenRoom, &QAction::triggered, this, &MainWindow::MIHiddenRoomClick);
  connect(MITaskRules, &QAction::triggered, this, &MainWindow::MITaskRulesClick);
}

// The menu items' texts come with the other menus' (reloadLang); the selector's here.
void MainWindow::ReloadRoomTexts() {
  if (CBRoom) {
    CBRoom->setAccessibleName(Q(LTaskRoomSelector));
    CBRoom->setToolTip(Q(LTaskRoomSelector));
    CBRoom->clear();
  }
  ShowRooms();
}

void MainWindow::ShowRooms() {
  if (!CBRoom) return;
  const Project& project = session_.project;
  const TLevel& task = project.Levels.at(project.LevelID);
  const int rooms = project.RoomCount();
  QStringList items;
  for (int r = 0; r < rooms; ++r) {
    const bool hidden = r > 0 && task.Rules.Rooms[r - 1].Hidden;
    items << Q(FillIn(hidden ? LTaskRoomHidden : LTaskRoom,
                      {std::to_string(r + 1), std::to_string(rooms)}));
  }
  QStringList shown;
  for (int i = 0; i < CBRoom->count(); ++i) shown << CBRoom->itemText(i);
  if (shown != items) {
    CBRoom->clear();
    CBRoom->addItems(items);
  }
  CBRoom->setCurrentIndex(project.RoomID);
  // Teacher mode shows the selector (ShowTeacherControls); nothing hides it again.
  if (IsAdmin() && CBRoom->isHidden()) {
    CBRoom->show();
    FormResize();
  }
  MIRemoveRoom->setEnabled(project.RoomID > 0);
  MIHiddenRoom->setEnabled(project.RoomID > 0);
  MIHiddenRoom->setChecked(project.RoomID > 0 && task.Rules.Rooms[project.RoomID - 1].Hidden);
}

void MainWindow::CBRoomChange(int index) {
  ApplyOutcome(session_.project.SelectRoom(index));
}

void MainWindow::MIAddRoomClick() {
  ApplyOutcome(session_.project.AddRoom());
  session_.globals.WasChanged = true;
}

void MainWindow::MIRemoveRoomClick() {
  if (session_.project.RoomID == 0) {
    PlainMessage(LTaskCannotRemoveOwnRoom);
    return;
  }
  ApplyOutcome(session_.project.RemoveRoom());
  session_.globals.WasChanged = true;
}

void MainWindow::MIHiddenRoomClick(bool hidden) {
  session_.project.SetRoomHidden(session_.project.RoomID, hidden);
  session_.globals.WasChanged = true;
  ShowRooms();
}

void MainWindow::MITaskRulesClick() {
  Project& project = session_.project;
  auto makeRequired = [this](const std::vector<std::string>& solution, const TaskLimits& limits) {
    session_.project.SetTaskRules(solution, limits);
    std::string message;
    const bool editing = session_.world.EditingRequest;
    MakeRequiredRooms(session_, message);
    // The states were stored and are shown again unexchanged.
    if (editing) EditingEnded();
    session_.globals.WasChanged = true;
    DrawRoom(0);
    ShowRooms();
    return message;
  };
  TaskRulesDialog dialog(project.Levels.at(project.LevelID).Rules, makeRequired, this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::vector<std::string> solution;
  TaskLimits limits;
  std::string refusal;
  if (!dialog.Read(solution, limits, refusal)) return;
  project.SetTaskRules(std::move(solution), std::move(limits));
  session_.globals.WasChanged = true;
}

bool MainWindow::CheckAllRooms() {
  ProgramCheck check = CheckProgram(session_);
  if (check.Solved) return true;
  AppendHistory(check.Message);
  Announce(check.Message);
  if (check.CanShow) {
    failedCheck_ = std::move(check);
    failedTask_ = session_.project.LevelID;
  }
  return false;
}

bool MainWindow::ShowFailedRoom() {
  if (!failedCheck_ || failedTask_ != session_.project.LevelID) return false;
  const ProgramCheck& check = *failedCheck_;
  // The room drawn by a session of its own, of the room's size, at the window's view.
  Session room;
  room.view = session_.view;
  PutFailedRoom(check, room.world);
  ShowRequestForm(Q(FailedRoomTitle(check)), room.world, room.scene, room.view,
                  check.Run.Differences, nullptr);
  return true;
}

}  // namespace zumlo::gui
