#pragma once
// The statements a slow or paused run carried out, each with what it changed, so that the debug
// window's back button can undo them one by one, the latest first. A record keeps the robot, the
// cells the statement changed as they were, the stack's entries it took (handles into shared
// buffers, no text copied) and the interpreter's registers; never a copy of the room.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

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
  TZumlo Zumlo;
  // The cells the statement changed, as they were, in the order it changed them.
  std::vector<TCellState> Cells;
  std::int32_t Iteracia = 0;
  bool WasChanged = false;
  bool CondResult = true;
  bool ShowGraphic = true;
  TColor LastTakenColor = 0;
  // The random engine before the statement, when the statement drew from it.
  std::optional<std::mt19937> Engine;
};

class UndoLog : public CellWatcher {
 public:
  // The statements a run can go back through.
  static constexpr std::size_t kMaxRecords = 1000;

  // A statement begins; the caller fills in the state before it. `engine` and `draws` are the
  // random generator's before it.
  UndoRecord& Open(const std::mt19937& engine, std::uint64_t draws);
  void CellChanging(TPoint at, const TColumn& bricks, bool mark) override;
  // The statement ran: its record is kept (the oldest goes beyond the bound). `draws`: the random
  // generator's count after it.
  void Close(std::uint64_t draws);
  // The statement did not run to its end: nothing is kept of it.
  void Abandon() { open_ = false; }

  bool Empty() const { return records_.empty(); }
  std::size_t Size() const { return records_.size(); }
  const UndoRecord& Last() const { return records_.back(); }
  UndoRecord TakeLast();
  void Clear() {
    if (!records_.empty()) records_.clear();
  }

 private:
  std::deque<UndoRecord> records_;
  UndoRecord record_;
  bool open_ = false;
  std::mt19937 engineBefore_;
  std::uint64_t drawsBefore_ = 0;
};

}  // namespace zumlo
