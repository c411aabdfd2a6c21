#include "world/robot.h"

#include "app/texts.h"

namespace zumlo {

void Robot::CmdKrok() {
  if (!JeStena()) w_.Current.Zumlo.Pos = FrontCell(w_.Current.Zumlo);
  Redraw();
}

void Robot::CmdVlavo() {
  w_.Current.Zumlo.Orientation = static_cast<std::uint8_t>((w_.Current.Zumlo.Orientation + 1) % 4);
  Redraw();
}

bool Robot::Put(TColor color) {
  if (JeStena()) {
    g_.ErrorMsg = LMsgErrorPolozPriStene;
    return false;
  }
  TColumn& column = ColumnAt(FrontCell(w_.Current.Zumlo));
  if (static_cast<std::int64_t>(column.size()) >= w_.RoomH) {
    g_.ErrorMsg = LMsgErrorPolozVyska;
    return false;
  }
  column.push_back(color);
  Redraw();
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
  TColumn& column = ColumnAt(FrontCell(w_.Current.Zumlo));
  g_.LastTakenColor = column.back();
  column.pop_back();
  Redraw();
  return true;
}

void Robot::CmdOznac() {
  (*w_.Current.Marks)[w_.Current.Zumlo.Pos.X][w_.Current.Zumlo.Pos.Y] = true;
  Redraw();
}

void Robot::CmdOdznac() {
  (*w_.Current.Marks)[w_.Current.Zumlo.Pos.X][w_.Current.Zumlo.Pos.Y] = false;
  Redraw();
}

void Robot::CmdZmaz() {
  for (auto& row : *w_.Current.Bricks)
    for (auto& column : row) column.clear();
  for (auto& row : *w_.Current.Marks) row.assign(row.size(), false);
  Redraw();
}

void Robot::CmdPresun(std::int32_t nx, std::int32_t ny) {
  w_.Current.Zumlo.Pos = {nx, ny};
  Redraw();
}

bool Robot::JeStena() const {
  return FacesWall(w_.Current.Zumlo, w_.RoomX, w_.RoomY);
}

bool Robot::JeVolno() const {
  if (JeStena()) return false;
  auto h0 = static_cast<std::int64_t>(ColumnAt(w_.Current.Zumlo.Pos).size());
  auto h1 = static_cast<std::int64_t>(ColumnAt(FrontCell(w_.Current.Zumlo)).size());
  return h1 - h0 <= w_.Current.Zumlo.Limits.Up;
}

bool Robot::JeTehla() const {
  return !JeStena() && !ColumnAt(FrontCell(w_.Current.Zumlo)).empty();
}

bool Robot::JeZnacka() const {
  return (*w_.Current.Marks)[w_.Current.Zumlo.Pos.X][w_.Current.Zumlo.Pos.Y];
}

}  // namespace zumlo
