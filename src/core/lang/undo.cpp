// The undo log, and the interpreter's recording of statements and going back through them.

#include "lang/undo.h"

#include <utility>

#include "lang/interpreter.h"
#include "lang/random.h"
#include "world/globals.h"

namespace zumlo {

UndoRecord& UndoLog::Open(const std::mt19937& engine, std::uint64_t draws) {
  record_ = UndoRecord{};
  open_ = true;
  engineBefore_ = engine;
  drawsBefore_ = draws;
  return record_;
}

void UndoLog::CellChanging(TPoint at, const TColumn& bricks, bool mark) {
  if (open_) record_.Cells.push_back({at, bricks, mark});
}

void UndoLog::Close(std::uint64_t draws) {
  if (!open_) return;
  open_ = false;
  if (draws != drawsBefore_) record_.Engine = engineBefore_;
  records_.push_back(std::move(record_));
  if (records_.size() > kMaxRecords) records_.pop_front();
}

UndoRecord UndoLog::TakeLast() {
  UndoRecord record = std::move(records_.back());
  records_.pop_back();
  return record;
}

void Interpreter::BeginUndo(const PendingText& cmd) {
  UndoRecord& r = undo_.Open(random_.Engine(), random_.Draws());
  const Globals& g = globals_;
  r.Cmd = cmd;
  r.Below = stack_.Count();
  r.LastCmd = pomCmdBefore_;
  r.RunPasses = runPasses_;
  r.Zumlo = world_.Current.Zumlo;
  r.Iteracia = iteracia_;
  r.WasChanged = g.WasChanged;
  r.CondResult = g.CondResult;
  r.ShowGraphic = g.ShowGraphic;
  r.LastTakenColor = g.LastTakenColor;
  robot_.SetCellWatcher(&undo_);
}

void Interpreter::EndUndo(bool ok) {
  robot_.SetCellWatcher(nullptr);
  // A statement that ended the run leaves nothing to go back to.
  if (ok && running_)
    undo_.Close(random_.Draws());
  else
    undo_.Abandon();
}

bool Interpreter::CanStepBack() const {
  return running_ && pause_ && !undo_.Empty();
}

void Interpreter::BBackClick() {
  if (!CanStepBack()) return;
  UndoRecord r = undo_.TakeLast();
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
