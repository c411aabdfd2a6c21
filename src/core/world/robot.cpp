#include "world/robot.h"

#include "app/texts.h"

namespace zumlo {

void Robot::CmdKrok() {
  if (!JeStena()) w_.Current.Zumlo.Pos = FrontCell(w_.Current.Zumlo);
  scene_->RedrawChange({});
}

void Robot::CmdVlavo() {
  w_.Current.Zumlo.Orientation = static_cast<std::uint8_t>((w_.Current.Zumlo.Orientation + 1) % 4);
  scene_->RedrawChange({});
}

bool Robot::Put(TColor color) {
  if (JeStena()) {
    g_.ErrorMsg = LMsgErrorPolozPriStene;
    return false;
  }
  const TPoint front = FrontCell(w_.Current.Zumlo);
  const std::int32_t height = HeightAt(front);
  if (height >= w_.RoomH) {
    g_.ErrorMsg = LMsgErrorPolozVyska;
    return false;
  }
  Changing(front);
  w_.Current.Bricks->Push(front, color);
  scene_->RedrawChange({true, front, static_cast<std::size_t>(height)});
  return true;
}

bool Robot::CmdPoloz() {
  return Put(g_.BrickColor);
}

bool Robot::CmdPolozF(const TPolozF& info) {
  return Put(info.Color);
}

bool Robot::CmdZober() {
  if (!JeTehla()) {
    g_.ErrorMsg = LMsgErrorZoberNietCo;
    return false;
  }
  const TPoint front = FrontCell(w_.Current.Zumlo);
  Changing(front);
  const auto height = static_cast<std::size_t>(HeightAt(front));
  g_.LastTakenColor = w_.Current.Bricks->Pop(front);
  scene_->RedrawChange({true, front, height});
  return true;
}

void Robot::CmdOznac() {
  SetMark(true);
}

void Robot::CmdOdznac() {
  SetMark(false);
}

void Robot::SetMark(bool on) {
  const TPoint pos = w_.Current.Zumlo.Pos;
  Changing(pos);
  w_.Current.Marks->Set(pos, on);
  scene_->RedrawChange({true, pos, static_cast<std::size_t>(HeightAt(pos))});
}

void Robot::CmdZmaz() {
  if (watcher_ != nullptr) {
    const TBricks& bricks = *w_.Current.Bricks;
    const TMarks& marks = *w_.Current.Marks;
    for (std::int32_t x = 0; x < bricks.SizeX(); ++x)
      for (std::int32_t y = 0; y < bricks.SizeY(); ++y)
        if (bricks.Height({x, y}) != 0 || marks.At({x, y})) Changing({x, y});
  }
  w_.Current.Bricks->Clear();
  w_.Current.Marks->Clear();
  Redraw();
}

void Robot::CmdPresun(std::int32_t nx, std::int32_t ny) {
  w_.Current.Zumlo.Pos = {nx, ny};
  scene_->RedrawChange({});
}

void Robot::PutBack(const TZumlo& zumlo, const std::vector<TCellState>& cells) {
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
    w_.Current.Bricks->SetColumn(cell->At, cell->Bricks);
    w_.Current.Marks->Set(cell->At, cell->Mark);
  }
  w_.Current.Zumlo = zumlo;
  Redraw();
}

bool Robot::JeStena() const {
  return FacesWall(w_.Current.Zumlo, w_.RoomX, w_.RoomY);
}

bool Robot::JeVolno() const {
  if (JeStena()) return false;
  const std::int64_t h0 = HeightAt(w_.Current.Zumlo.Pos);
  const std::int64_t h1 = HeightAt(FrontCell(w_.Current.Zumlo));
  return h1 - h0 <= w_.Current.Zumlo.Limits.Up;
}

bool Robot::JeTehla() const {
  return !JeStena() && HeightAt(FrontCell(w_.Current.Zumlo)) != 0;
}

bool Robot::JeZnacka() const {
  return w_.Current.Marks->At(w_.Current.Zumlo.Pos);
}

}  // namespace zumlo
