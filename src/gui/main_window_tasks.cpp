// The main window's project and tasks: new, open and save, the task list, the description, and
// the show-task and reset buttons.

#include <QListWidget>
#include <QPlainTextEdit>

#include "app/texts.h"
#include "main_window.h"
#include "qt_text.h"

namespace zumlo::gui {

bool MainWindow::HasProject() const {
  return false;
}

void MainWindow::DeleteProject() {
  MLevelDescription->clear();
  LBLevelList->clear();
  RedrawRoom(0);
  setWindowTitle(Q(LMsgNoSavedTitle));
}

void MainWindow::MLevelDescriptionKeyUp() {}

void MainWindow::OpenAtStart(const QString&) {}

}  // namespace zumlo::gui
