#include "world/world.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace zumlo {

BricksHandle NewBricks(std::int32_t x, std::int32_t y) {
  return std::make_shared<TBricks>(std::max(x, 0), std::vector<TColumn>(std::max(y, 0)));
}

MarksHandle NewMarks(std::int32_t x, std::int32_t y) {
  return std::make_shared<TMarks>(std::max(x, 0), std::vector<bool>(std::max(y, 0), false));
}

void ExchangeStates(World& w) {
  std::swap(w.Current, w.Request);
}

void NewGrids(World& w) {
  for (RoomState* state : {&w.Current, &w.Request, &w.Orig}) {
    state->Bricks = NewBricks(w.RoomX, w.RoomY);
    state->Marks = NewMarks(w.RoomX, w.RoomY);
  }
}

void FreshWorld(World& w, bool resetLimit) {
  w.RoomX = DefRoomX;
  w.RoomY = DefRoomY;
  w.RoomH = DefRoomH;
  NewGrids(w);
  w.Current.Zumlo.Pos = {0, 0};
  w.Current.Zumlo.Orientation = 0;
  if (resetLimit) w.Current.Zumlo.Limits.Up = 1;
  w.Request.Zumlo = w.Current.Zumlo;
  w.Orig.Zumlo = w.Current.Zumlo;
}

namespace {

// Copies the cells of `old` that lie inside `fresh` into it.
template <typename Grid>
std::shared_ptr<Grid> Resized(const std::shared_ptr<Grid>& old, std::shared_ptr<Grid> fresh) {
  if (!old) return fresh;
  std::size_t keepX = std::min(fresh->size(), old->size());
  for (std::size_t i = 0; i < keepX; ++i) {
    std::size_t keepY = std::min((*fresh)[i].size(), (*old)[i].size());
    for (std::size_t j = 0; j < keepY; ++j) (*fresh)[i][j] = (*old)[i][j];
  }
  return fresh;
}

void KeepInside(TZumlo& z, std::int32_t x, std::int32_t y) {
  if (z.Pos.X >= x || z.Pos.Y >= y) z.Pos = {0, 0};
}

}  // namespace

void ResizeRoom(World& w, std::int32_t roomX, std::int32_t roomY, std::int32_t roomH) {
  w.RoomX = roomX;
  w.RoomY = roomY;
  w.RoomH = roomH;
  for (RoomState* state : {&w.Current, &w.Request, &w.Orig}) {
    state->Bricks = Resized(state->Bricks, NewBricks(roomX, roomY));
    state->Marks = Resized(state->Marks, NewMarks(roomX, roomY));
    KeepInside(state->Zumlo, roomX, roomY);
  }
}

}  // namespace zumlo
