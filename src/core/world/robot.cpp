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
  TColumn& column = ColumnAt(front);
  if (static_cast<std::int64_t>(column.size()) >= w_.RoomH) {
    g_.ErrorMsg = LMsgErrorPolozVyska;
    return false;
  }
  Changing(front);
  column.push_back(color);
  scene_->RedrawChange({true, front, column.size() - 1});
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
  TColumn& column = ColumnAt(front);
  g_.LastTakenColor = column.back();
  column.pop_back();
  scene_->RedrawChange({true, front, column.size() + 1});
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
  (*w_.Current.Marks)[pos.X][pos.Y] = on;
  scene_->RedrawChange({true, pos, ColumnAt(pos).size()});
}

void Robot::CmdZmaz() {
  if (watcher_ != nullptr) {
    const TBricks& bricks = *w_.Current.Bricks;
    const TMarks& marks = *w_.Current.Marks;
    for (std::size_t x = 0; x < bricks.size(); ++x)
      for (std::size_t y = 0; y < bricks[x].size(); ++y)
        if (!bricks[x][y].empty() || marks[x][y])
          Changing({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
  }
  for (auto& row : *w_.Current.Bricks)
    for (auto& column : row) column.clear();
  for (auto& row : *w_.Current.Marks) row.assign(row.size(), false);
  Redraw();
}

void Robot::CmdPresun(std::int32_t nx, std::int32_t ny) {
  w_.Current.Zumlo.Pos = {nx, ny};
  scene_->RedrawChange({});
}

void Robot::PutBack(const TZumlo& zumlo, const std::vector<TCellState>& cells) {
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
    ColumnAt(cell->At) = cell->Bricks;
    (*w_.Current.Marks)[cell->At.X][cell->At.Y] = cell->Mark;
  }
  w_.Current.Zumlo = zumlo;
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
