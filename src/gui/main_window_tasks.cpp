// The main window's project and tasks: new, open and save, the task list, the description, and
// the show-task and reset buttons.

#include <QListWidget>
#include <QPlainTextEdit>

#include "app/texts.h"
#include "main_window.h"
#include "qt_text.h"

namespace zumlo::gui {

// The project, its file reader and writer and the task operations come with the project work;
// until then the window starts with one unnamed task and its project commands stay disabled.
bool MainWindow::HasProject() const {
  return false;
}

void MainWindow::ConnectProject() {}

void MainWindow::DeleteProject() {
  MLevelDescription->clear();
  LBLevelList->clear();
  DrawRoom(0);
  setWindowTitle(Q(LMsgNoSavedTitle));
}

void MainWindow::MLevelDescriptionKeyUp() {}

void MainWindow::LBLevelListKeyUp(int) {}

void MainWindow::OpenAtStart(const QString&) {}

}  // namespace zumlo::gui
