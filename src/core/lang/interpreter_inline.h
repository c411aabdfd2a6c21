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

// The record of a slow or paused statement, begun and ended once a slow statement: inline in the
// pass loop.
ZUMLO_ALWAYS_INLINE void Interpreter::BeginUndo(const PendingText& cmd) {
  if (!undo_.Kept()) return;
  UndoRecord& r = undo_.Open(random_);
  const Globals& g = globals_;
  r.Cmd = cmd;
  r.Below = stack_.Count();
  // The last command again after going back; RunCommand replaces it next (and with it what the
  // record's slot held before).
  r.LastCmd.Swap(pomCmdStr_);
  r.RunPasses = runPasses_;
  const TZumlo& z = world_.Current.Zumlo;
  r.Zumlo.Pos = z.Pos;
  r.Zumlo.Limits = z.Limits;
  r.Zumlo.Orientation = z.Orientation;
  r.Iteracia = iteracia_;
  r.WasChanged = g.WasChanged;
  r.CondResult = g.CondResult;
  r.ShowGraphic = g.ShowGraphic;
  r.LastTakenColor = g.LastTakenColor;
  robot_.SetCellWatcher(&undo_);
}

ZUMLO_ALWAYS_INLINE void Interpreter::EndUndo(bool ok) {
  if (!undo_.Kept()) return;
  robot_.SetCellWatcher(nullptr);
  // A statement that ended the run leaves nothing to go back to.
  if (ok && running_)
    undo_.Close();
  else
    undo_.Abandon();
}

}  // namespace zumlo
