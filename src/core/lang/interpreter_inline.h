#pragma once
// The interpreter's work that its pass, its statements and its fast stretch all do for most
// statements, inline in each of them.

#include "lang/interpreter.h"
#include "lang/random.h"
#include "lang/statement_actions.h"
#include "world/globals.h"
#include "world/robot.h"

namespace zumlo {

// Every simple statement ends with it: inline, held back without a call.
ZUMLO_ALWAYS_INLINE void Interpreter::PushRest(const PendingText& cmd, std::string_view rest) {
  if (rest.empty()) return;
  if (fastPass_ && !hasHeldRest_ && &cmd == runningCmd_) {
    // Held back as if pushed: the bound counts it.
    if (!stack_.Admit(rest.size())) return;
    heldRest_ = rest;
    hasHeldRest_ = true;
    return;
  }
  PushRestOnStack(cmd, rest);
}

// The built-in condition of `row` of the word table (a condition row), ErrorMsg emptied.
ZUMLO_ALWAYS_INLINE bool Interpreter::ConditionOfRow(int row) {
  Globals& g = globals_;
  g.ErrorMsg.clear();
  const Robot& robot = robot_;
  switch (row - WordTable::kConditionRow) {
    case 0: return robot.JeTehla();
    case 1: return robot.JeStena();
    case 2: return random_.Below(2) == 1;
    case 3: return robot.JeVolno();
    case 4: return robot.JeZnacka();
    default: return g.CondResult;
  }
}


}  // namespace zumlo
