// The undo log, and the interpreter's recording of statements and going back through them.

#include "lang/undo.h"

#include <utility>

#include "lang/interpreter.h"
#include "lang/random.h"
#include "world/globals.h"

namespace zumlo {

UndoRecord& UndoLog::Open(Random& random) {
  const std::size_t slot = Slot(size_);
  if (slot == ring_.size()) ring_.emplace_back();
  UndoRecord& r = ring_[slot];
  r.Cells.clear();
  r.Engine.reset();
  open_ = used_ = true;
  drawing_ = &random;
  random.KeepBeforeNextDraw(&r.Engine);
  return r;
}

void UndoLog::CellChanging(TPoint at, TColumnView bricks, bool mark) {
  if (open_) ring_[Slot(size_)].Cells.push_back({at, TColumn(bricks.begin(), bricks.end()), mark});
}

void UndoLog::Close() {
  if (!open_) return;
  open_ = false;
  StopWatchingDraws();
  if (size_ == kMaxRecords) {
    // The oldest slot is the next one written (its text goes then or with Clear).
    first_ = Slot(1);
  } else {
    ++size_;
  }
}

void UndoLog::Abandon() {
  open_ = false;
  StopWatchingDraws();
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

void Interpreter::BeginUndo(const PendingText& cmd) {
  if (!undo_.Kept()) return;
  UndoRecord& r = undo_.Open(random_);
  const Globals& g = globals_;
  r.Cmd = cmd;
  r.Below = stack_.Count();
  // The last command again after going back; RunCommand replaces it next.
  r.LastCmd = std::move(pomCmdStr_);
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

void Interpreter::EndUndo(bool ok) {
  if (!undo_.Kept()) return;
  robot_.SetCellWatcher(nullptr);
  // A statement that ended the run leaves nothing to go back to.
  if (ok && running_)
    undo_.Close();
  else
    undo_.Abandon();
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
