#pragma once
// Flags and registers shared by the world, the interpreter and the windows. One instance per
// running program (or per test), never scattered statics.

#include <string>

#include "app/colors.h"

namespace zumlo {

struct Globals {
  // The project has changes not yet saved.
  bool WasChanged = false;
  // Colour of every brick put by the plain put statement.
  TColor BrickColor = kYellow;
  // Colour of the brick taken last.
  TColor LastTakenColor = kYellow;
  // Result register of user conditions.
  bool CondResult = true;
  // Text of the last error found by an action, a parser or the interpreter.
  std::string ErrorMsg;
  // The user has confirmed closing the application.
  bool EndOfAppl = false;
  // The drawing switch: true in slow runs and when idle, false while a program runs fast, when
  // nothing is drawn.
  bool ShowGraphic = true;
};

}  // namespace zumlo
