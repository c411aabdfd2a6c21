// The main window as the interpreter's host: the timer, the stop, debug and direct-mode
// windows, the running state of the input line, menus and tool bar, and the room picture.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/texts.h"
#include "cmd_form.h"
#include "debug_window.h"
#include "direct_window.h"
#include "main_window.h"
#include "project/solution_check.h"
#include "qt_canvas.h"
#include "qt_paths.h"
#include "qt_text.h"
#include "render/figure.h"
#include "room_view.h"
#include "stop_window.h"
#include "teacher_password_dialog.h"

namespace zumlo::gui {

void MainWindow::SeedRandom() {
  session_.random.Seed(Random::ClockSeed());
}

// The figure beside the program, or the one the options name; without one Zumlo is not drawn.
void MainWindow::ReadZumloPts() {
  const FigureRead figure = options_.figureFile.empty() ? zumlo::ReadZumloPts(ExecutablePath())
                                                        : ReadZumloPtsFile(options_.figureFile);
  if (!figure) {
    Message(LMsgRunError, LMsgZumlo_NoPic, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return;
  }
  session_.world.Current.Zumlo.Graphic = figure.Graphic;
}

void MainWindow::RenewCanvas() {
  session_.scene.SetCanvas(nullptr);
  canvas_.reset();
  canvas_ = std::make_unique<QtCanvas>(Img->Bitmap());
  session_.scene.SetCanvas(canvas_.get());
}

// While a fast run keeps drawing off the scene draws nothing (it only notes that the picture no
// longer shows the world), so there is nothing to repaint; the redraw at the end of the run or
// on the slow statement repaints it once.
void MainWindow::DrawRoom(int fromY) {
  session_.scene.RedrawAll(fromY);
  if (!session_.globals.ShowGraphic) return;
  Img->update();
  // What the picture shows, a screen reader reads; a fast run shows nothing until its end.
  UpdateRoomWords();
}

void MainWindow::DrawRoomChange(const TCellChange& change) {
  session_.scene.RedrawChange(change);
  if (!session_.globals.ShowGraphic) return;
  UpdateRoomWords();
  const TRect area = session_.scene.LastArea();
  if (area.Right <= area.Left || area.Bottom <= area.Top) return;
  // The area is in the bitmap's pixels; the widget counts in its own, which may be larger.
  const double ratio = Img->Bitmap().devicePixelRatio();
  const QRectF shown(area.Left / ratio, area.Top / ratio, (area.Right - area.Left) / ratio,
                     (area.Bottom - area.Top) / ratio);
  Img->update(shown.toAlignedRect());
}

void MainWindow::StartTimer() {
  Timer1->start();
}

void MainWindow::StopTimer() {
  Timer1->stop();
}

bool MainWindow::TimerRunning() const {
  return Timer1->isActive();
}

// The stop window stands centred over the top edge of the main window.
void MainWindow::PlaceStopWindow() {
  const QRect main = frameGeometry();
  DStop->move(main.left() + (main.width() - DStop->width()) / 2, main.top());
}

void MainWindow::ShowStopWindow() {
  PlaceStopWindow();
  DStop->show();
  DStop->raise();
}

void MainWindow::SetStopWindowVisible(bool visible) {
  StopKeyAction->setEnabled(visible);
  PauseKeyAction->setEnabled(visible);
  if (visible)
    ShowStopWindow();
  else
    DStop->hide();
}

void MainWindow::SetDebugWindowVisible(bool visible) {
  if (!visible) {
    DDebugWin->hide();
    return;
  }
  // The first time it stands in the room picture's top right corner, clear of the robot's
  // usual place; afterwards where the user left it.
  if (!debugPlaced_) {
    DDebugWin->move(Img->mapToGlobal(QPoint(Img->width() - DDebugWin->width() - 20, 20)));
    debugPlaced_ = true;
  }
  const bool wasShown = DDebugWin->isVisible();
  DDebugWin->show();
  DDebugWin->raise();
  ShowPlaceInDebugWindow(nextPlace_);
  // The keyboard goes with the pause: the input line waits, the step button is at hand.
  if (!wasShown) {
    DDebugWin->activateWindow();
    DDebugWin->BStep()->setFocus();
  }
}

void MainWindow::ShowDebugValues(const TDebugValues& values) {
  DDebugWin->SetValues({Q(values.LastCmd), Q(values.NextCmd), Q(values.Iteration), Q(values.Stena),
                        Q(values.Tehla), Q(values.Znacka), Q(values.Volno)});
}

void MainWindow::SetStepBackEnabled(bool enabled) {
  DDebugWin->BBack()->setEnabled(enabled);
}

void MainWindow::SetInputEnabled(bool enabled) {
  EInput->setEnabled(enabled);
  // Choosing, resetting or showing a task during a run would leave the rest of the program
  // working on another world, or on the task's record.
  LBLevelList->setEnabled(enabled);
  SBRequest->setEnabled(enabled);
  SBReset->setEnabled(enabled);
  menusEnabled_ = enabled;
  toolBarEnabled_ = enabled;
  UpdateEnabled();
}

void MainWindow::FocusInput() {
  EInput->setFocus();
  // After a click in one of the run's windows the keyboard comes back to the main window.
  const QWidget* active = QApplication::activeWindow();
  if (active && active != this && active->parentWidget() == this && !active->isModal())
    activateWindow();
}

void MainWindow::ProcessEvents() {
  QCoreApplication::processEvents();
}

void MainWindow::AppendHistory(const std::string& line) {
  MHistory->appendPlainText(Q(line));
}

void MainWindow::AppendTypedLine(const std::string& line) {
  // The status line tells of the run this line starts, nothing older.
  LStatus->clear();
  AppendHistory(line);
  runLine_ = QTextCursor(MHistory->document()->lastBlock());
  runLineText_ = line;
}

void MainWindow::ShowNextStatement(const std::optional<StatementPlace>& place) {
  ShowPlaceInDebugWindow(place);
  const bool inDefinition = CmdForm != nullptr && CmdForm->ShowRunningStatement(place);
  QList<QTextEdit::ExtraSelection> lit;
  if (place && place->In == StatementPlace::Source::Line && !inDefinition && !runLine_.isNull()) {
    const QTextBlock block = runLine_.block();
    const std::string& line = runLineText_;
    if (block.isValid() && place->Offset + place->Length <= line.size() &&
        block.text() == Q(line)) {
      // The place counts bytes of the line, the document characters.
      const int begin =
          block.position() + static_cast<int>(Q(line.substr(0, place->Offset)).size());
      const int end = begin + static_cast<int>(Q(line.substr(place->Offset, place->Length)).size());
      QTextEdit::ExtraSelection selection;
      selection.cursor = QTextCursor(MHistory->document());
      selection.cursor.setPosition(begin);
      selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
      selection.format.setBackground(RunningStatementColor());
      lit << selection;
    }
  }
  // The history repaints only when the lit words move.
  const QList<QTextEdit::ExtraSelection> shown = MHistory->extraSelections();
  const auto same = [](const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b) {
    return a.cursor.selectionStart() == b.cursor.selectionStart() &&
           a.cursor.selectionEnd() == b.cursor.selectionEnd();
  };
  if (shown.size() == lit.size() && std::equal(lit.begin(), lit.end(), shown.begin(), same))
    return;
  MHistory->setExtraSelections(lit);
}

// The debug window names the typed line or the user command (with the line of its definition)
// the next statement comes from, and shows that line with the statement lit.
void MainWindow::ShowPlaceInDebugWindow(const std::optional<StatementPlace>& place) {
  // Kept, and shown once the window is: a slow run does not change a hidden window every step.
  nextPlace_ = place;
  if (!DDebugWin->isVisible()) return;
  if (!place) {
    DDebugWin->ClearPlace();
    return;
  }
  std::string text = runLineText_;
  std::string caption = LDebugPlaceLine;
  if (place->In == StatementPlace::Source::Definition) {
    const int index = session_.cmdList.IndexOf(place->Name);
    if (index < 0) {
      DDebugWin->ClearPlace();
      return;
    }
    text.clear();
    for (const std::string& line : session_.cmdList.Cmd(index).Lines) text += line + '\n';
  }
  if (place->Offset + place->Length > text.size()) {
    DDebugWin->ClearPlace();
    return;
  }
  // The line the statement begins on; the place counts bytes, the window characters.
  const std::size_t lineStart = text.rfind('\n', place->Offset == 0 ? 0 : place->Offset - 1);
  const std::size_t begin =
      place->Offset == 0 || lineStart == std::string::npos ? 0 : lineStart + 1;
  const std::size_t end = std::min(text.find('\n', place->Offset), text.size());
  if (place->In == StatementPlace::Source::Definition) {
    const auto number =
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(begin), '\n') + 1;
    caption = FillIn(LDebugPlaceCmd, {place->Name, std::to_string(number)});
  }
  const QString line = Q(text.substr(begin, end - begin));
  const int litBegin = static_cast<int>(Q(text.substr(begin, place->Offset - begin)).size());
  const int litEnd =
      litBegin +
      static_cast<int>(
          Q(text.substr(place->Offset, std::min(place->Length, end - place->Offset))).size());
  DDebugWin->SetPlace(Q(caption), line, litBegin, litEnd);
}

void MainWindow::ShowErrorDialog(const std::string& title, const std::string& message) {
  Announce(message);
  Message(title, message, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

void MainWindow::RedrawRoom() {
  DrawRoom(0);
}

void MainWindow::RunEnded(const RunOutcome& outcome) {
  UpdateRoomWords();
  failedCheck_.reset();
  if (outcome.End != RunEnd::Finished || IsAdmin()) return;
  const TaskCheck check = CheckTask(session_.world);
  // A task whose own room asks for nothing may still ask for something in its other rooms.
  const Project& project = session_.project;
  if (check == TaskCheck::NoGoal && project.Levels.at(project.LevelID).Rules.Rooms.empty()) return;
  // Right here; then the program recorded with the task must be right in every room.
  const bool solved = check != TaskCheck::Unsolved && CheckAllRooms();
  if (solved) {
    AppendHistory(LTaskSolved);
    Announce(LTaskSolved);
  }
  // The mark follows the last check: a room changed away from the solution loses it.
  if (session_.project.LevelListCount() > 0) ShowSolved(session_.project.LevelID, solved);
}

// Closing the window ends a run that is still going, so that a fast run stops taking
// statements once the close has been confirmed.
void MainWindow::StopRunOnClose() {
  if (!session_.stack.IsEmpty() || Timer1->isActive() || DStop->isVisible() ||
      DDebugWin->isVisible())
    session_.interpreter.BStopClick();
}

void MainWindow::AskForTeacherMode() {
  const TeacherPassword& password = teacherLogin_.Password();
  // Once teacher mode is on, the Pause key opens one more direct-mode window without asking.
  if (password.Required() && !IsAdmin()) {
    if (password.state() == TeacherPassword::State::Malformed) {
      const QString file = QString::fromStdU16String(password.Source().u16string());
      Message(LTeacherModeCaption, S(Q(LTeacherPasswordBroken).arg(file)), QMessageBox::Warning,
              QMessageBox::Ok, QMessageBox::Ok);
      return;
    }
    if (password.state() == TeacherPassword::State::Unreadable) {
      const QString file = QString::fromStdU16String(password.Source().u16string());
      Message(LTeacherModeCaption,
              S(Q(LTeacherIniUnreadable).arg(file, Q(FileReasonText(password.Reason())))),
              QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
      return;
    }
    TeacherPasswordDialog dialog(teacherLogin_, options_.clock, this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  session_.interpreter.StartAdmin();
}

void MainWindow::ShowTeacherControls() {
  MLevelDescription->setReadOnly(false);
  SBRequest->setEnabled(true);
  SBRequest->setText(Q(LSBUpravZadanie));
  LBLevelList->setContextMenuPolicy(Qt::CustomContextMenu);
  CBRoom->show();
  FormResize();
  ShowRooms();
}

void MainWindow::OpenDirectWindow() {
  auto* direct = new DirectWindow(this);
  Robot& robot = session_.robot;
  Interpreter& interpreter = session_.interpreter;
  // Each button changes the task, so the project asks before its work is thrown away; the
  // keyboard goes back to the input line for the next typed line.
  auto act = [this, direct](auto signal, std::function<void()> action) {
    connect(direct, signal, this, [this, action = std::move(action)] {
      action();
      session_.globals.WasChanged = true;
      ReturnFocus();
    });
  };
  act(&DirectWindow::krokClicked, [&robot] { robot.CmdKrok(); });
  act(&DirectWindow::vlavoClicked, [&robot] { robot.CmdVlavo(); });
  act(&DirectWindow::oznacClicked, [&robot] { robot.CmdOznac(); });
  act(&DirectWindow::odznacClicked, [&robot] { robot.CmdOdznac(); });
  act(&DirectWindow::polozClicked, [&interpreter] { interpreter.WrapperPoloz(); });
  act(&DirectWindow::zoberClicked, [&interpreter] { interpreter.WrapperZober(); });
  // Each further window stands a little below and to the right of the one before.
  const int open = static_cast<int>(findChildren<DirectWindow*>().size()) - 1;
  const QPoint corner = Img->mapToGlobal(QPoint(20, 20));
  direct->move(corner + QPoint(open * 24, open * 24));
  DirectForm = direct;
  direct->show();
}

void MainWindow::ReturnFocus() {
  if (!isVisible() || !EInput->isEnabled() || QApplication::activeModalWidget()) return;
  activateWindow();
  EInput->setFocus();
}

}  // namespace zumlo::gui
