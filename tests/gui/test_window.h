#pragma once
// The main window as the window tests start it: Slovak, the shipped robot figure, no zumlo.ini
// (neither the working directory's nor the system-wide one).

#include <QLineEdit>
#include <QString>
#include <QtTest>
#include <memory>

#include "app/texts.h"
#include "main_window.h"
#include "modal.h"

namespace zumlo::gui::test {

inline std::unique_ptr<MainWindow> OpenTestWindow() {
  SetLang(TLang::LANG_SK);
  StartOptions options;
  options.figureFile = ZUMLO_SOURCE_DIR "/pics/zumlo.pts";
  options.iniFile = "no-such-zumlo.ini";
  options.systemIniFile = "no-such-system-zumlo.ini";
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  return window;
}

// Closes the window at the end of a test, without its unsaved-changes question; the test fails
// for every dialog answer it set that no dialog used.
inline void CloseTestWindow(std::unique_ptr<MainWindow>& window) {
  VerifyAllAnswered();
  window->session().globals.WasChanged = false;
  window.reset();
}

// Types `line` into the input line and presses Enter.
inline void TypeLine(MainWindow& window, const QString& line) {
  auto* input = window.findChild<QLineEdit*>("EInput");
  QTest::keyClicks(input, line);
  QTest::keyClick(input, Qt::Key_Return);
}

}  // namespace zumlo::gui::test
