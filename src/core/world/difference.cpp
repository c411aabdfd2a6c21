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
  static const TColumn kNoColumn;
  auto column = [](const TBricks& grid, std::size_t x, std::size_t y) -> const TColumn& {
    return x < grid.size() && y < grid[x].size() ? grid[x][y] : kNoColumn;
  };
  auto mark = [](const TMarks& grid, std::size_t x, std::size_t y) {
    return x < grid.size() && y < grid[x].size() && grid[x][y];
  };
  auto rows = [](const auto& grid) { return grid.empty() ? std::size_t{0} : grid[0].size(); };
  const std::size_t sizeX =
      std::max({bricks.size(), wantedBricks.size(), marks.size(), wantedMarks.size()});
  const std::size_t sizeY =
      std::max({rows(bricks), rows(wantedBricks), rows(marks), rows(wantedMarks)});

  std::vector<Difference> differences;
  for (std::size_t x = 0; x < sizeX; ++x)
    for (std::size_t y = 0; y < sizeY; ++y) {
      const TPoint cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
      const TColumn& have = column(bricks, x, y);
      const TColumn& want = column(wantedBricks, x, y);
      if (have != want) {
        Difference d;
        d.What = Difference::Kind::Bricks;
        d.Cell = cell;
        d.Bricks = have;
        d.RequiredBricks = want;
        differences.push_back(std::move(d));
      }
      if (mark(marks, x, y) != mark(wantedMarks, x, y)) {
        Difference d;
        d.What = Difference::Kind::Mark;
        d.Cell = cell;
        d.Mark = mark(marks, x, y);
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
