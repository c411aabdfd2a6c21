// The project menu's "Open a course task…": the course installed with Zumlo, in the language of
// the window, opened like any project.

#include <QFileDialog>
#include <QMessageBox>

#include "app/texts.h"
#include "main_window.h"
#include "project/course.h"
#include "qt_paths.h"
#include "qt_text.h"

namespace zumlo::gui {

void MainWindow::OpenCourseTaskClick() {
  std::optional<std::filesystem::path> folder;
  std::filesystem::path looked;
  if (!options_.courseFolder.empty()) {
    looked = options_.courseFolder / (CurrentLang == TLang::LANG_SK ? "sk" : "en");
    std::error_code ec;
    if (std::filesystem::is_directory(looked, ec)) folder = looked;
  } else {
    folder = CourseFolder(ExecutablePath(), CurrentLang);
    looked = CourseFolderPlaces(ExecutablePath(), CurrentLang).back();
  }
  if (!folder) {
    Message(LCourseTitle, FillIn(LMsgNoCourse, {FromPath(looked).toStdString()}),
            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return;
  }
  if (!AskUnsavedProject()) return;
  QFileDialog dialog(this, Q(LCourseTitle), FromPath(*folder),
                     QStringLiteral("Zumlo project file (*.zpf)"));
  dialog.setObjectName(QStringLiteral("CourseDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  Otvor(dialog.selectedFiles().constFirst());
}

}  // namespace zumlo::gui
