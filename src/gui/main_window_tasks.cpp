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

std::vector<std::string> Lines(const QPlainTextEdit* edit) {
  std::vector<std::string> lines;
  const QString text = edit->toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(S(line));
  return lines;
}

}  // namespace

void MainWindow::ConnectProject() {
  connect(Novyprojekt1, &QAction::triggered, this, &MainWindow::Novyprojekt1Click);
  connect(Otvoritprojekt1, &QAction::triggered, this, &MainWindow::OtvorPojektClick);
  connect(Ulozitprojekt1, &QAction::triggered, this, &MainWindow::SaveProjectClick);
  connect(LBLevelList, &QListWidget::clicked, this, &MainWindow::LBLevelListClick);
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
}

void MainWindow::PlainMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Q(text),
                  QMessageBox::Ok, this);
  box.exec();
}

void MainWindow::ApplyOutcome(const TaskOutcome& outcome) {
  ShowProject();
  if (outcome.Select >= 0 && outcome.Select < LBLevelList->count())
    LBLevelList->setCurrentRow(outcome.Select);
  if (outcome.EditingEnded) SBRequest->setText(Q(session_.project.RequestCaption(IsAdmin())));
  if (outcome.Message != TaskMessage::None) PlainMessage(TaskMessageText(outcome.Message));
}

void MainWindow::ApplyFileOutcome(const FileOutcome& outcome) {
  ShowProject();
  if (outcome.Select >= 0 && outcome.Select < LBLevelList->count())
    LBLevelList->setCurrentRow(outcome.Select);
  if (outcome.EditingEnded) SBRequest->setText(Q(session_.project.RequestCaption(IsAdmin())));
  const FileMessage message = FileStatusMessage(outcome.Status);
  if (message.Title && message.Text)
    Message(*message.Title, *message.Text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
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
  const FileStatus status =
      session_.project.WriteProject(ToPath(dialog.selectedFiles().constFirst()));
  FileOutcome outcome;
  outcome.Status = status;
  ApplyFileOutcome(outcome);
}

void MainWindow::LBLevelListClick() {
  ApplyOutcome(session_.project.ChooseTask(LBLevelList->currentRow()));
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
  ApplyOutcome(session_.project.AddTask(S(name), Img->height()));
}

void MainWindow::MIRenameLevelClick() {
  const int selected = LBLevelList->currentRow();
  if (selected < 0) return;
  bool ok = false;
  const QString current = LBLevelList->item(selected)->text();
  QString name = QInputDialog::getText(this, Q(LLevelName), Q(LWriteLevelName), QLineEdit::Normal,
                                       current, &ok);
  if (!ok) name = current;
  ApplyOutcome(session_.project.RenameTask(selected, S(name)));
}

void MainWindow::MIRemoveLevelClick() {
  ApplyOutcome(session_.project.RemoveTask(LBLevelList->currentRow()));
}

void MainWindow::MLevelDescriptionKeyUp() {
  session_.project.SetDescription(Lines(MLevelDescription));
}

// Pupil mode shows the required state in a window of its own; teacher mode switches between
// editing the room and editing the required state.
void MainWindow::SBRequestClick() {
  Project& project = session_.project;
  if (IsAdmin()) {
    SBRequest->setText(Q(project.ToggleEditingRequest()));
    return;
  }
  // The required state is drawn onto a picture of its own, with what the room does differently
  // outlined over it; the live room stays as it is.
  const std::vector<Difference> differences = CompareWithRequest(session_.world);
  QImage required(Img->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  required.fill(Qt::white);
  {
    QtCanvas canvas(required);
    session_.scene.SetCanvas(&canvas);
    session_.scene.Draw(session_.world.Request);
    session_.scene.SetCanvas(canvas_.get());
    DrawDifferences(differences, session_.world.Request, session_.view, canvas);
  }

  QDialog requestForm(this);
  requestForm.setObjectName(QStringLiteral("RequestForm"));
  requestForm.setWindowTitle(SBRequest->text());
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
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    requestForm.move(area.left() + (area.width() - requestForm.width()) / 2,
                     area.top() + (area.height() - requestForm.height()) / 2);
  }
  requestForm.exec();
}

void MainWindow::SBResetClick() {
  ApplyOutcome(session_.project.ResetTask());
  ShowSolved(session_.project.LevelID, false);
}

}  // namespace zumlo::gui
