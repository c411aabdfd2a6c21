// Start-up to the first frame: makes the application and the main window as `zumlo` does, shows
// it, waits until it is exposed and painted once, and quits. Run under callgrind
// (bench/start_instructions.sh) for the instructions a start takes.

#include <QApplication>
#include <QtTest>

#include "main_window.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zumlo"));
  zumlo::gui::MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  QApplication::processEvents();
  return 0;
}
