// The undo log, and the interpreter's recording of statements and going back through them.

#include "lang/undo.h"

#include <utility>

#include "lang/interpreter.h"
#include "lang/random.h"
#include "world/globals.h"

namespace zumlo {

void UndoLog::CellChanging(TPoint at, TColumnView bricks, bool mark) {
  if (open_) ring_[Slot(size_)].Cells.push_back({at, TColumn(bricks.begin(), bricks.end()), mark});
}

UndoRecord UndoLog::TakeLast() {
  UndoRecord record = std::move(ring_[Slot(size_ - 1)]);
  --size_;
  return record;
}

void UndoLog::Clear() {
  if (!used_) return;
  StopWatchingDraws();
  for (UndoRecord& r : ring_) {
    r.Cmd = PendingText();
    r.Cells.clear();
    r.Engine.reset();
  }
  first_ = size_ = 0;
  used_ = open_ = false;
}

void Interpreter::SetStepBack(bool on) {
  undo_.SetKept(on);
}

bool Interpreter::CanStepBack() const {
  return running_ && pause_ && !undo_.Empty();
}

void Interpreter::BBackClick() {
  if (!CanStepBack()) return;
  UndoRecord r = undo_.TakeLast();
  r.Zumlo.Graphic = world_.Current.Zumlo.Graphic;
  robot_.PutBack(r.Zumlo, r.Cells);
  stack_.Truncate(r.Below);
  stack_.Push(std::move(r.Cmd));
  Globals& g = globals_;
  iteracia_ = r.Iteracia;
  g.WasChanged = r.WasChanged;
  g.CondResult = r.CondResult;
  g.ShowGraphic = r.ShowGraphic;
  g.LastTakenColor = r.LastTakenColor;
  if (r.Engine) random_.SetEngine(*r.Engine);
  // The text before it is the last one run now, also when it ran fast and left no record.
  pomCmdStr_ = std::move(r.LastCmd);
  runPasses_ = r.RunPasses;
  host_->RedrawRoom();
  RedrawDebug();
  TellNextStatement();
}

}  // namespace zumlo
