#include "world/world.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace zumlo {

TBricks::TBricks(std::int32_t sizeX, std::int32_t sizeY)
    : sizeX_(std::max(sizeX, 0)), sizeY_(std::max(sizeY, 0)),
      cells_(static_cast<std::size_t>(sizeX_) * static_cast<std::size_t>(sizeY_)) {}

std::uint32_t TBricks::Capacity(std::uint32_t height) {
  return height == 0 ? 0 : std::bit_ceil(height);
}

void TBricks::Move(Cell& c, std::uint32_t height) {
  const std::uint32_t from = c.Start();
  const std::uint32_t keep = std::min<std::uint32_t>(c.Height, height);
  const auto to = static_cast<std::uint32_t>(pool_.size());
  pool_.resize(pool_.size() + Capacity(height));
  std::copy_n(pool_.begin() + from, keep, pool_.begin() + to);
  held_ += Capacity(height);
  held_ -= Capacity(c.Height);
  c.SetStart(to);
}

void TBricks::PackIfWasteful() {
  if (pool_.size() - held_ <= held_ + 4096) return;
  std::vector<TColor> packed;
  packed.reserve(held_ + held_ / 2);
  for (Cell& c : cells_) {
    if (c.Height == 0) continue;
    const auto to = static_cast<std::uint32_t>(packed.size());
    packed.insert(packed.end(), pool_.begin() + c.Start(), pool_.begin() + c.Start() + c.Height);
    packed.resize(to + Capacity(c.Height));
    c.SetStart(to);
  }
  pool_ = std::move(packed);
  held_ = pool_.size();
}

void TBricks::Push(TPoint p, TColor color) {
  Cell& c = cells_[Index(p)];
  if (c.Height == UINT16_MAX) return;
  const bool moves = c.Height == Capacity(c.Height);
  if (moves) Move(c, c.Height + 1u);
  pool_[c.Start() + c.Height] = color;
  ++c.Height;
  if (moves) PackIfWasteful();
}

TColor TBricks::Pop(TPoint p) {
  Cell& c = cells_[Index(p)];
  const TColor top = pool_[c.Start() + c.Height - 1];
  // The column keeps the space it had: a column that shrinks past a power of two holds more
  // than its height asks for, which the next packing gives back.
  held_ -= Capacity(c.Height);
  --c.Height;
  held_ += Capacity(c.Height);
  return top;
}

void TBricks::SetColumn(TPoint p, TColumnView bricks) {
  const auto height = static_cast<std::uint32_t>(std::min<std::size_t>(bricks.size(), UINT16_MAX));
  Cell& c = cells_[Index(p)];
  if (Capacity(height) > Capacity(c.Height)) {
    // `bricks` may lie in this pool: keep a copy while the pool grows.
    const TColumn copy(bricks.begin(), bricks.begin() + height);
    Move(c, height);
    std::copy(copy.begin(), copy.end(), pool_.begin() + c.Start());
  } else {
    std::copy_n(bricks.begin(), height, pool_.begin() + c.Start());
    held_ -= Capacity(c.Height);
    held_ += Capacity(height);
  }
  c.Height = static_cast<std::uint16_t>(height);
  PackIfWasteful();
}

void TBricks::Fill(TPoint p, std::int32_t count, TColor color) {
  const TColumn bricks(static_cast<std::size_t>(std::max(count, 0)), color);
  SetColumn(p, bricks);
}

void TBricks::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  pool_.clear();
  held_ = 0;
}

bool TBricks::Empty() const {
  return std::all_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.Height == 0; });
}

std::size_t TBricks::Bytes() const {
  return cells_.capacity() * sizeof(Cell) + pool_.capacity() * sizeof(TColor);
}

bool operator==(const TBricks& a, const TBricks& b) {
  if (a.sizeX_ != b.sizeX_ || a.sizeY_ != b.sizeY_) return false;
  for (std::int32_t x = 0; x < a.sizeX_; ++x)
    for (std::int32_t y = 0; y < a.sizeY_; ++y) {
      const TColumnView ca = a.Column({x, y}), cb = b.Column({x, y});
      if (!std::equal(ca.begin(), ca.end(), cb.begin(), cb.end())) return false;
    }
  return true;
}

bool TMarks::Empty() const {
  return std::all_of(marks_.begin(), marks_.end(), [](std::uint8_t m) { return m == 0; });
}

BricksHandle NewBricks(std::int32_t x, std::int32_t y) {
  return std::make_shared<TBricks>(x, y);
}

MarksHandle NewMarks(std::int32_t x, std::int32_t y) {
  return std::make_shared<TMarks>(std::max(x, 0), std::max(y, 0));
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
BricksHandle Resized(const BricksHandle& old, BricksHandle fresh) {
  if (!old) return fresh;
  const std::int32_t keepX = std::min(fresh->SizeX(), old->SizeX());
  const std::int32_t keepY = std::min(fresh->SizeY(), old->SizeY());
  for (std::int32_t x = 0; x < keepX; ++x)
    for (std::int32_t y = 0; y < keepY; ++y)
      if (old->Height({x, y}) != 0) fresh->SetColumn({x, y}, old->Column({x, y}));
  return fresh;
}

MarksHandle Resized(const MarksHandle& old, MarksHandle fresh) {
  if (!old) return fresh;
  const std::int32_t keepX = std::min(fresh->SizeX(), old->SizeX());
  const std::int32_t keepY = std::min(fresh->SizeY(), old->SizeY());
  for (std::int32_t x = 0; x < keepX; ++x)
    for (std::int32_t y = 0; y < keepY; ++y) fresh->Set({x, y}, old->At({x, y}));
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
