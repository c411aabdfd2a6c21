// The main window's project and tasks: new, open and save, the task list with its pop-up menu,
// the description, and the show-task and reset buttons. The operations are the project's; the
// window asks the questions, shows the messages and mirrors the project's state.

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

#include "app/texts.h"
#include "main_window.h"
#include "qt_canvas.h"
#include "qt_paths.h"
#include "qt_text.h"
#include "render/difference_view.h"
#include "room_view.h"
#include "task_list.h"

namespace zumlo::gui {
namespace {

const QString kProjectFilter = QStringLiteral("Zumlo project file (*.zpf);;All files (*.*)");

}  // namespace

void MainWindow::ConnectProject() {
  connect(Novyprojekt1, &QAction::triggered, this, &MainWindow::Novyprojekt1Click);
  connect(Otvoritprojekt1, &QAction::triggered, this, &MainWindow::OtvorPojektClick);
  connect(Ulozitprojekt1, &QAction::triggered, this, &MainWindow::SaveProjectClick);
  connect(LBLevelList, &QListWidget::clicked, this, &MainWindow::LBLevelListClicked);
  connect(LBLevelList, &QWidget::customContextMenuRequested, this,
          &MainWindow::LBLevelListMouseDown);
  connect(MIAddLevel, &QAction::triggered, this, &MainWindow::MIAddLevelClick);
  connect(MIRemoveLevel, &QAction::triggered, this, &MainWindow::MIRemoveLevelClick);
  connect(MIRenameLevel, &QAction::triggered, this, &MainWindow::MIRenameLevelClick);
  connect(SBRequest, &QToolButton::clicked, this, &MainWindow::SBRequestClick);
  connect(SBReset, &QToolButton::clicked, this, &MainWindow::SBResetClick);
  LBLevelList->installEventFilter(this);
  LBLevelList->setItemDelegate(new TaskListDelegate(LBLevelList));
}

void MainWindow::ShowSolved(int row, bool solved) {
  QListWidgetItem* item = LBLevelList->item(row);
  if (!item || item->data(kSolvedRole).toBool() == solved) return;
  item->setData(kSolvedRole, solved);
  // Told in words too, for the tooltip and for screen readers.
  const QString told = solved ? Q(LTaskSolved) : QString();
  item->setToolTip(told);
  item->setData(Qt::AccessibleDescriptionRole, told);
}

void MainWindow::ShowProject() {
  const Project& project = session_.project;
  const int count = project.LevelListCount();
  bool same = LBLevelList->count() == count;
  for (int i = 0; same && i < count; ++i)
    same = LBLevelList->item(i)->text() == Q(project.LevelListItem(i));
  if (!same) {
    const int row = LBLevelList->currentRow();
    LBLevelList->clear();
    for (int i = 0; i < count; ++i) LBLevelList->addItem(Q(project.LevelListItem(i)));
    if (row >= 0 && row < count) LBLevelList->setCurrentRow(row);
  }

  QStringList lines;
  for (const std::string& line : project.MLevelDescription) lines << Q(line);
  const QString description = lines.join(QLatin1Char('\n'));
  if (MLevelDescription->toPlainText() != description) MLevelDescription->setPlainText(description);

  setWindowTitle(Q(project.Caption));
  ShowRooms();
}

void MainWindow::PlainMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Q(text),
                  QMessageBox::Ok, this);
  box.exec();
}

void MainWindow::EditingEnded() {
  SBRequest->setText(Q(session_.project.RequestCaption(IsAdmin())));
  // The states were exchanged back: the picture shows the state typed lines now act on.
  DrawRoom(0);
}

void MainWindow::ApplyOutcome(const TaskOutcome& outcome) {
  ShowProject();
  if (outcome.Select >= 0 && outcome.Select < LBLevelList->count())
    LBLevelList->setCurrentRow(outcome.Select);
  if (outcome.EditingEnded) EditingEnded();
  if (outcome.Message != TaskMessage::None) PlainMessage(TaskMessageText(outcome.Message));
}

void MainWindow::ApplyFileOutcome(const FileOutcome& outcome) {
  ShowProject();
  if (outcome.Select >= 0 && outcome.Select < LBLevelList->count())
    LBLevelList->setCurrentRow(outcome.Select);
  if (outcome.EditingEnded) EditingEnded();
  const FileMessage message = FileStatusMessage(outcome.Status);
  if (message.Title && message.Text)
    Message(*message.Title, FileStatusText(outcome.Status, outcome.Reason), QMessageBox::Critical,
            QMessageBox::Ok, QMessageBox::Ok);
}

void MainWindow::DeleteProject() {
  ApplyOutcome(session_.project.DeleteProject());
}

// The unsaved-project question before new and open; true when the user goes on.
bool MainWindow::AskUnsavedProject() {
  if (!session_.globals.WasChanged) return true;
  return Message(LMsgNeulozeny, LMsgNoSavedWarn, QMessageBox::Warning,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Cancel) == QMessageBox::Yes;
}

void MainWindow::Novyprojekt1Click() {
  if (!AskUnsavedProject()) return;
  // A room the last check found wrong belongs to the project it was found in.
  failedCheck_.reset();
  ApplyOutcome(session_.project.NewProject());
}

void MainWindow::OtvorPojektClick() {
  if (!AskUnsavedProject()) return;
  QFileDialog dialog(this, Q(LMsgOpenTitle), QString(), kProjectFilter);
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("zpf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  Otvor(dialog.selectedFiles().constFirst());
}

void MainWindow::Otvor(const QString& fileName) {
  failedCheck_.reset();
  ApplyFileOutcome(session_.project.Otvor(ToPath(fileName)));
}

void MainWindow::OpenAtStart(const QString& fileName) {
  Otvor(fileName);
}

void MainWindow::SaveProjectClick() {
  ApplyOutcome(session_.project.StoreCurrentTask());
  QFileDialog dialog(this, Q(LMsgSaveTitle), QString(), kProjectFilter);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("zpf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path target = ToPath(dialog.selectedFiles().constFirst());
  // The file the last opening could not read whole still holds what this project lacks.
  if (session_.project.IsUnreadFile(target) &&
      Message(LMsgUkladanie, LMsgSaveOverUnread, QMessageBox::Warning,
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  FileOutcome outcome;
  outcome.Status = session_.project.WriteProject(target);
  outcome.Reason = session_.project.LastFileReason();
  ApplyFileOutcome(outcome);
}

void MainWindow::LBLevelListClick() {
  ApplyOutcome(session_.project.ChooseTask(LBLevelList->currentRow()));
}

// A click chooses the task and gives the keyboard back to the input line; choosing with the
// arrow keys leaves it in the list, so that the next key goes on browsing.
void MainWindow::LBLevelListClicked() {
  LBLevelListClick();
  EInput->setFocus();
}

// Choosing a task with the keyboard loads it as a click does.
void MainWindow::LBLevelListKeyUp(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (LBLevelList->currentRow() != session_.project.LevelID) LBLevelListClick();
      break;
    default: break;
  }
}

// The right button selects the item under it and, in teacher mode, opens the task menu.
void MainWindow::LBLevelListMouseDown(const QPoint& pos) {
  if (QListWidgetItem* item = LBLevelList->itemAt(pos)) LBLevelList->setCurrentItem(item);
  if (IsAdmin()) PMLevelEdit->popup(LBLevelList->viewport()->mapToGlobal(pos));
}

void MainWindow::MIAddLevelClick() {
  const QString name = QInputDialog::getText(this, Q(LLevelName), Q(LWriteLevelName));
  const TaskOutcome outcome = session_.project.AddTask(S(name), Img->height());
  // The teacher's work is protected by the questions before closing and opening.
  if (outcome.Message == TaskMessage::None) session_.globals.WasChanged = true;
  ApplyOutcome(outcome);
}

void MainWindow::MIRenameLevelClick() {
  const int selected = LBLevelList->currentRow();
  if (selected < 0) return;
  bool ok = false;
  const QString current = LBLevelList->item(selected)->text();
  QString name = QInputDialog::getText(this, Q(LLevelName), Q(LWriteLevelName), QLineEdit::Normal,
                                       current, &ok);
  if (!ok) name = current;
  const TaskOutcome outcome = session_.project.RenameTask(selected, S(name));
  if (outcome.Message == TaskMessage::None && name != current) session_.globals.WasChanged = true;
  ApplyOutcome(outcome);
}

// Removing asks nothing: the question before closing or opening protects the work.
void MainWindow::MIRemoveLevelClick() {
  const int selected = LBLevelList->currentRow();
  const TaskOutcome outcome = session_.project.RemoveTask(selected);
  if (outcome.Message == TaskMessage::None && selected >= 0) session_.globals.WasChanged = true;
  ApplyOutcome(outcome);
}

void MainWindow::MLevelDescriptionKeyUp() {
  std::vector<std::string> lines = EditorLines(MLevelDescription);
  if (lines == session_.project.MLevelDescription) return;
  session_.project.SetDescription(std::move(lines));
  session_.globals.WasChanged = true;
}

// Pupil mode shows the required state in a window of its own; teacher mode switches between
// editing the room and editing the required state.
void MainWindow::SBRequestClick() {
  Project& project = session_.project;
  if (IsAdmin()) {
    SBRequest->setText(Q(project.ToggleEditingRequest()));
    session_.globals.WasChanged = true;
    return;
  }
  // After a check that found a room the program came out wrong in, that room is shown.
  if (ShowFailedRoom()) return;
  // The required state is drawn onto a picture of its own, with what the room does differently
  // outlined over it; the live room stays as it is.
  const std::vector<Difference> differences = CompareWithRequest(session_.world);
  ShowRequestForm(SBRequest->text(), session_.world, session_.scene, session_.view, differences,
                  canvas_.get());
}

void MainWindow::ShowRequestForm(const QString& title, const World& world, RoomScene& scene,
                                 const View& view, const std::vector<Difference>& differences,
                                 Canvas* sceneCanvas) {
  const qreal ratio = Img->devicePixelRatioF();
  QImage required(Img->size().expandedTo(QSize(1, 1)) * ratio, QImage::Format_RGB32);
  required.setDevicePixelRatio(ratio);
  required.fill(Qt::white);
  {
    QtCanvas canvas(required);
    scene.SetCanvas(&canvas);
    scene.Draw(world.Request);
    scene.SetCanvas(sceneCanvas);
    DrawDifferences(differences, world.Request, view, canvas);
  }

  QDialog requestForm(this);
  requestForm.setObjectName(QStringLiteral("RequestForm"));
  requestForm.setWindowTitle(title);
  auto* requestImg = new QLabel(&requestForm);
  requestImg->setObjectName(QStringLiteral("RequestImg"));
  requestImg->setGeometry(0, 0, Img->width(), Img->height());
  requestImg->setPixmap(QPixmap::fromImage(required));
  // Under the picture, how many differences there are.
  auto* count = new QLabel(Q(FillIn(LRequestDifferences, {std::to_string(differences.size())})),
                           &requestForm);
  count->setObjectName(QStringLiteral("RequestDifferences"));
  count->setContentsMargins(8, 4, 8, 4);
  const int countHeight = count->sizeHint().height();
  count->setGeometry(0, Img->height(), Img->width(), countHeight);
  requestForm.setFixedSize(Img->width(), Img->height() + countHeight);
  DescribeRequest(*requestImg, *count, world, differences);
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    requestForm.move(area.left() + (area.width() - requestForm.width()) / 2,
                     area.top() + (area.height() - requestForm.height()) / 2);
  }
  requestForm.exec();
}

void MainWindow::SBResetClick() {
  ApplyOutcome(session_.project.ResetTask());
  failedCheck_.reset();
  ShowSolved(session_.project.LevelID, false);
}

}  // namespace zumlo::gui
