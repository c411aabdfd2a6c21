#pragma once
// The statements a slow or paused run carried out, each with what it changed, so that the debug
// window's back button can undo them one by one, the latest first; a session without a back
// button keeps none (UndoLog::SetKept). A record keeps the robot, the
// cells the statement changed as they were, the stack's entries it took (handles into shared
// buffers, no text copied) and the interpreter's registers; never a copy of the room.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "lang/random.h"
#include "lang/stack.h"
#include "world/robot.h"
#include "world/world.h"

namespace zumlo {

struct UndoRecord {
  // The text whose first statement ran, and the number of the stack's entries under it.
  PendingText Cmd;
  std::size_t Below = 0;
  // The text the interpreter was last called with before it, and the statements the run had
  // counted before it (the step bound counts only those not undone).
  PendingText LastCmd;
  std::uint64_t RunPasses = 0;
  // The robot's place, direction and limits (its figure cannot change within a statement and is
  // not kept).
  TZumlo Zumlo;
  // The cells the statement changed, as they were, in the order it changed them.
  std::vector<TCellState> Cells;
  std::int32_t Iteracia = 0;
  bool WasChanged = false;
  bool CondResult = true;
  bool ShowGraphic = true;
  TColor LastTakenColor = 0;
  // The random engine before the statement, when the statement drew from it (the generator
  // copies it here before its first draw, Random::KeepBeforeNextDraw).
  std::unique_ptr<std::mt19937> Engine;
};

// The records lie in a ring of kMaxRecords + 1 that is filled once and then reused: keeping a
// statement allocates nothing but the columns of the cells it changed.
class UndoLog : public CellWatcher {
 public:
  // The statements a run can go back through.
  static constexpr std::size_t kMaxRecords = 1000;

  // Off: nothing is kept (a session without a back button: zumlo-cli, grading).
  void SetKept(bool kept) {
    kept_ = kept;
    if (!kept) Clear();
  }
  bool Kept() const { return kept_; }

  // A statement begins; the caller fills in the state before it. `random` copies its engine into
  // the record before the statement's first draw.
  UndoRecord& Open(Random& random) {
    const std::size_t slot = Slot(size_);
    if (slot == ring_.size()) [[unlikely]]
      ring_.emplace_back();
    UndoRecord& r = ring_[slot];
    r.Cells.clear();
    r.Engine.reset();
    open_ = used_ = true;
    drawing_ = &random;
    random.KeepBeforeNextDraw(&r.Engine);
    return r;
  }
  void CellChanging(TPoint at, TColumnView bricks, bool mark) override;
  // The statement ran: its record is kept (the oldest goes beyond the bound).
  void Close() {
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
  // The statement did not run to its end: nothing is kept of it.
  void Abandon() {
    open_ = false;
    StopWatchingDraws();
  }

  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  const UndoRecord& Last() const { return ring_[Slot(size_ - 1)]; }
  UndoRecord TakeLast();
  // Lets every record go, with the texts it holds.
  void Clear();

  UndoLog() = default;
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;
  ~UndoLog() { StopWatchingDraws(); }

 private:
  static constexpr std::size_t kRing = kMaxRecords + 1;
  std::size_t Slot(std::size_t i) const {
    const std::size_t slot = first_ + i;
    return slot >= kRing ? slot - kRing : slot;
  }

  // The generator is no longer asked to keep its engine in an open record.
  void StopWatchingDraws() {
    if (drawing_ != nullptr) drawing_->KeepBeforeNextDraw(nullptr);
    drawing_ = nullptr;
  }

  std::vector<UndoRecord> ring_;
  // The generator that copies its engine into the open record.
  Random* drawing_ = nullptr;
  // The oldest record's slot and the number of records.
  std::size_t first_ = 0;
  std::size_t size_ = 0;
  // A record is being made in the slot after the last.
  bool open_ = false;
  // Some slot may hold a text since the last Clear.
  bool used_ = false;
  bool kept_ = true;
};

}  // namespace zumlo
