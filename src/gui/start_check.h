#pragma once
// zumlo --check-start: opens the main window as a normal start does, lets it settle for a
// moment and reports everything that would have needed the user's attention: a message box
// (the missing figure's warning, a project that cannot be read), a warning Qt printed, or a
// robot without a figure. Made for checking an installation without anyone at the screen.

#include <QString>
#include <QStringList>

#include "app/texts.h"
#include "main_window.h"

namespace zumlo::gui {

struct StartCheckResult {
  bool figureLoaded = false;
  // The language the window started in (from zumlo.ini or the desktop).
  TLang language = TLang::LANG_EN;
  QStringList problems;  // one line each: message boxes closed, Qt's warnings

  bool Ok() const { return figureLoaded && problems.isEmpty(); }
};

// Needs a QApplication. `project` is opened as from the command line when not empty. Any
// message box that opens is closed with its default answer and counted as a problem.
StartCheckResult CheckStart(const StartOptions& options, const QString& project);

}  // namespace zumlo::gui
