#include "project/solution_check.h"

#include <algorithm>

#include "app/texts.h"
#include "lang/words.h"
#include "world/room_words.h"

namespace zumlo {

namespace {

// The bricks of a column from the bottom, named as the room's description names them, as a
// message repeats them: at most kEchoedCharacters characters, so that no difference grows with a
// column a file may hold.
std::string ColumnText(const TColumn& column, const TColorStringList& colors) {
  if (column.empty()) return LDiffNoBricks;
  std::string text;
  for (TColor brick : column) {
    // More bytes than a UTF-8 text of kEchoedCharacters characters can have: enough to clip.
    if (text.size() > 4 * kEchoedCharacters) break;
    if (!text.empty()) text += ' ';
    text += ColorWords(brick, colors);
  }
  return Clipped(text);
}

std::string Facing(std::uint8_t orientation) {
  return FacingWords(orientation);
}

std::string Num(std::int32_t n) {
  return std::to_string(n);
}

}  // namespace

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
      if (!std::ranges::equal(have, want)) {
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

TaskCheck CheckTask(const World& w) {
  if (CompareStates(w.Orig, w.Required()).empty()) return TaskCheck::NoGoal;
  return CompareWithRequest(w).empty() ? TaskCheck::Solved : TaskCheck::Unsolved;
}

std::string DifferenceText(const Difference& d, const TColorStringList& colors) {
  switch (d.What) {
    case Difference::Kind::Bricks:
      return FillIn(LDiffBricks, {Num(d.Cell.X), Num(d.Cell.Y), ColumnText(d.Bricks, colors),
                                  ColumnText(d.RequiredBricks, colors)});
    case Difference::Kind::Mark:
      return FillIn(d.Mark ? LDiffMarkExtra : LDiffMarkMissing, {Num(d.Cell.X), Num(d.Cell.Y)});
    case Difference::Kind::Place:
      return FillIn(LDiffRobotAt,
                    {Num(d.Cell.X), Num(d.Cell.Y), Num(d.RequiredCell.X), Num(d.RequiredCell.Y)});
    case Difference::Kind::Direction:
      return FillIn(LDiffRobotFacing, {Facing(d.Facing), Facing(d.RequiredFacing)});
  }
  return {};
}

std::vector<std::string> DifferenceTexts(const std::vector<Difference>& differences,
                                         const TColorStringList& colors) {
  std::vector<std::string> texts;
  texts.reserve(differences.size());
  for (const Difference& d : differences) texts.push_back(DifferenceText(d, colors));
  return texts;
}

}  // namespace zumlo
