#pragma once
// What the world asks of the scene after every change: a full redraw from row `fromY`, or, after
// a robot action, the same finished picture told what the action changed, so that a scene may
// repaint only that part.

#include <cstddef>

#include "world/world.h"

namespace zumlo {

// What one robot action changed besides the robot itself: nothing, or the stack or the mark of
// one cell, whose stack was `FormerHeight` bricks high before.
struct TCellChange {
  bool HasCell = false;
  TPoint Cell;
  std::size_t FormerHeight = 0;
};

class SceneRedraw {
 public:
  virtual ~SceneRedraw() = default;
  virtual void RedrawAll(int fromY) = 0;
  // After a robot action that changed at most the robot and `change`: the picture must end as
  // RedrawAll(0) leaves it.
  virtual void RedrawChange(const TCellChange& change) {
    (void)change;
    RedrawAll(0);
  }
};

// For hosts without a picture (the command-line runner, tests).
class NoRedraw final : public SceneRedraw {
 public:
  void RedrawAll(int) override {}
  void RedrawChange(const TCellChange&) override {}
};

}  // namespace zumlo
