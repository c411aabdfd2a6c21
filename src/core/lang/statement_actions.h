#pragma once
// The actions of the simple statements (those of kind Simple in statements.inc), written once:
// the ordinary pass and the fast stretch both carry a simple statement out through SimpleAction.

#include "app/texts.h"
#include "lang/statements.h"
#include "world/globals.h"
#include "world/robot.h"

// The pass loop's own work: inline where the compiler allows it to be made so.
#if defined(__GNUC__)
#define ZUMLO_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define ZUMLO_ALWAYS_INLINE inline
#endif

namespace zumlo {

// Carries out the simple statement `id`; false when it failed (Globals::ErrorMsg says why).
ZUMLO_ALWAYS_INLINE bool SimpleAction(StatementId id, Robot& robot, Globals& g) {
  switch (id) {
    case StatementId::Step:
      if (!robot.JeVolno()) {
        g.ErrorMsg = LMsgErrorKrok;
        return false;
      }
      robot.CmdKrok();
      return true;
    case StatementId::Put: return robot.CmdPoloz();
    case StatementId::Take: return robot.CmdZober();
    case StatementId::Left: robot.CmdVlavo(); return true;
    case StatementId::Clear: robot.CmdZmaz(); return true;
    case StatementId::True: g.CondResult = true; return true;
    case StatementId::False: g.CondResult = false; return true;
    case StatementId::Mark: robot.CmdOznac(); return true;
    case StatementId::Unmark: robot.CmdOdznac(); return true;
    // Statements of their own handlers: never asked here.
    case StatementId::Repeat:
    case StatementId::Move:
    case StatementId::While:
    case StatementId::Stop:
    case StatementId::Slowly:
    case StatementId::Fast:
    case StatementId::Pause:
    case StatementId::If:
    case StatementId::PutColour: break;
  }
  return true;
}

}  // namespace zumlo
