#include "world/difference.h"

#include <algorithm>

namespace zumlo {

std::vector<Difference> CompareStates(const RoomState& made, const RoomState& wanted) {
  static const TBricks kNoBricks;
  static const TMarks kNoMarks;
  const TBricks& bricks = made.Bricks ? *made.Bricks : kNoBricks;
  const TBricks& wantedBricks = wanted.Bricks ? *wanted.Bricks : kNoBricks;
  const TMarks& marks = made.Marks ? *made.Marks : kNoMarks;
  const TMarks& wantedMarks = wanted.Marks ? *wanted.Marks : kNoMarks;
  // A cell outside one of the grids has no bricks and no mark there.
  auto column = [](const TBricks& grid, TPoint p) {
    return grid.Inside(p) ? grid.Column(p) : TColumnView{};
  };
  auto mark = [](const TMarks& grid, TPoint p) { return grid.Inside(p) && grid.At(p); };
  const std::int32_t sizeX =
      std::max({bricks.SizeX(), wantedBricks.SizeX(), marks.SizeX(), wantedMarks.SizeX()});
  const std::int32_t sizeY =
      std::max({bricks.SizeY(), wantedBricks.SizeY(), marks.SizeY(), wantedMarks.SizeY()});

  std::vector<Difference> differences;
  for (std::int32_t x = 0; x < sizeX; ++x)
    for (std::int32_t y = 0; y < sizeY; ++y) {
      const TPoint cell{x, y};
      const TColumnView have = column(bricks, cell);
      const TColumnView want = column(wantedBricks, cell);
      if (!std::equal(have.begin(), have.end(), want.begin(), want.end())) {
        Difference d;
        d.What = Difference::Kind::Bricks;
        d.Cell = cell;
        d.Bricks.assign(have.begin(), have.end());
        d.RequiredBricks.assign(want.begin(), want.end());
        differences.push_back(std::move(d));
      }
      if (mark(marks, cell) != mark(wantedMarks, cell)) {
        Difference d;
        d.What = Difference::Kind::Mark;
        d.Cell = cell;
        d.Mark = mark(marks, cell);
        differences.push_back(std::move(d));
      }
    }
  if (made.Zumlo.Pos != wanted.Zumlo.Pos) {
    Difference d;
    d.What = Difference::Kind::Place;
    d.Cell = made.Zumlo.Pos;
    d.RequiredCell = wanted.Zumlo.Pos;
    differences.push_back(std::move(d));
  }
  if (made.Zumlo.Orientation != wanted.Zumlo.Orientation) {
    Difference d;
    d.What = Difference::Kind::Direction;
    d.Facing = made.Zumlo.Orientation;
    d.RequiredFacing = wanted.Zumlo.Orientation;
    differences.push_back(std::move(d));
  }
  return differences;
}

std::vector<Difference> CompareWithRequest(const World& w) {
  return CompareStates(w.Made(), w.Required());
}

}  // namespace zumlo
