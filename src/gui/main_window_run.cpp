// The main window as the interpreter's host: the timer, the stop, debug and direct-mode
// windows, the running state of the input line, menus and tool bar, and the room picture.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/texts.h"
#include "debug_window.h"
#include "direct_window.h"
#include "main_window.h"
#include "qt_text.h"
#include "room_view.h"
#include "stop_window.h"

namespace zumlo::gui {

void MainWindow::SeedRandom() {
  std::srand(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void MainWindow::ReadZumloPts() {
  std::filesystem::path file = options_.figureFile;
  if (file.empty())
    file = std::filesystem::path(S(QCoreApplication::applicationDirPath())) / "pics" / "zumlo.pts";
  if (!std::filesystem::exists(file)) {
    Message(LMsgRunError, LMsgZumlo_NoPic, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return;
  }
}

void MainWindow::RedrawRoom(int fromY) {
  if (!session_.globals.ShowGraphic) return;
  if (fromY == 0) Img->Bitmap().fill(Qt::white);
  Img->update();
}

void MainWindow::RunCommand(const std::string&) {}

void MainWindow::Timer1Timer() {}

void MainWindow::BStopClick() {}

void MainWindow::BPauseClick() {}

void MainWindow::BContinueClick() {}

void MainWindow::BDebugCloseWrapper() {
  BContinueClick();
}

void MainWindow::BStepClick() {}

void MainWindow::StopRunOnClose() {}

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

void MainWindow::StartAdmin() {
  MLevelDescription->setReadOnly(false);
  SBRequest->setEnabled(true);
  SBRequest->setText(Q(LSBUpravZadanie));
  Admin = true;

  auto* direct = new DirectWindow(this);
  Robot& robot = session_.robot;
  connect(direct, &DirectWindow::krokClicked, this, [&robot] { robot.CmdKrok(); });
  connect(direct, &DirectWindow::vlavoClicked, this, [&robot] { robot.CmdVlavo(); });
  connect(direct, &DirectWindow::oznacClicked, this, [&robot] { robot.CmdOznac(); });
  connect(direct, &DirectWindow::odznacClicked, this, [&robot] { robot.CmdOdznac(); });
  // A refused put or take shows nothing.
  connect(direct, &DirectWindow::polozClicked, this, [&robot] { (void)robot.CmdPoloz(); });
  connect(direct, &DirectWindow::zoberClicked, this, [&robot] { (void)robot.CmdZober(); });
  DirectForm = direct;
  direct->show();
}

}  // namespace zumlo::gui
