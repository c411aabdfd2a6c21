#pragma once
// The robot's primitive actions and sensors on the live world. Actions that can fail return an
// OK flag and leave their message in Globals::ErrorMsg; a failed action changes nothing and does
// not redraw. Every action that succeeds asks the scene for a redraw, telling it which cell
// changed besides the robot; the picture ends as a full redraw leaves it.

#include <cstdint>
#include <vector>

#include "world/globals.h"
#include "world/redraw.h"
#include "world/world.h"

namespace zumlo {

struct TPolozF {
  TColor Color = 0;
};

// Told of every cell an action is about to change, with what the cell holds before it.
class CellWatcher {
 public:
  virtual ~CellWatcher() = default;
  virtual void CellChanging(TPoint at, TColumnView bricks, bool mark) = 0;
};

// A cell as it was: its bricks and its mark.
struct TCellState {
  TPoint At;
  TColumn Bricks;
  bool Mark = false;
};

class Robot {
 public:
  Robot(World& world, Globals& globals, SceneRedraw& scene)
      : w_(world), g_(globals), scene_(&scene) {}

  void SetScene(SceneRedraw& scene) { scene_ = &scene; }
  // Nothing: no one is told.
  void SetCellWatcher(CellWatcher* watcher) { watcher_ = watcher; }
  // Zumlo and the cells `cells` as they were (the last given first), then a full redraw.
  void PutBack(const TZumlo& zumlo, const std::vector<TCellState>& cells);

  // One cell forward unless at the room's edge; no climb test (the interpreter asks JeVolno).
  void CmdKrok();
  void CmdVlavo();
  bool CmdPoloz();
  bool CmdPolozF(const TPolozF& info);
  bool CmdZober();
  void CmdOznac();
  void CmdOdznac();
  // Empties every column and clears every mark of the current state.
  void CmdZmaz();
  // Puts Zumlo on (nx, ny); the caller has checked that the cell is inside the room.
  void CmdPresun(std::int32_t nx, std::int32_t ny);

  bool JeStena() const;
  bool JeVolno() const;
  // A brick stands in front (and no wall).
  bool JeTehla() const;
  // Zumlo's own cell is marked.
  bool JeZnacka() const;

 private:
  bool Put(TColor color);
  void SetMark(bool on);
  std::int32_t HeightAt(TPoint p) const { return w_.Current.Bricks->Height(p); }
  void Redraw() { scene_->RedrawAll(0); }
  void Changing(TPoint at) {
    if (watcher_ != nullptr)
      watcher_->CellChanging(at, w_.Current.Bricks->Column(at), w_.Current.Marks->At(at));
  }

  World& w_;
  Globals& g_;
  SceneRedraw* scene_;
  CellWatcher* watcher_ = nullptr;
};

}  // namespace zumlo
