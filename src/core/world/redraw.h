#pragma once
// What the world asks of the scene after every change: a full redraw from row `fromY`.

namespace zumlo {

class SceneRedraw {
 public:
  virtual ~SceneRedraw() = default;
  virtual void RedrawAll(int fromY) = 0;
};

// For hosts without a picture (the command-line runner, tests).
class NoRedraw final : public SceneRedraw {
 public:
  void RedrawAll(int) override {}
};

}  // namespace zumlo
