#include "project/solution_check.h"

#include <initializer_list>

#include "app/texts.h"

namespace zumlo {

namespace {

// `pattern` with %1 .. %9 replaced by the arguments in order.
std::string FillIn(const std::string& pattern, std::initializer_list<std::string> args) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      text += *(args.begin() + index);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string ColumnText(const TColumn& column, const TColorStringList& colors) {
  if (column.empty()) return LDiffNoBricks;
  std::string text;
  for (TColor brick : column) {
    if (!text.empty()) text += ' ';
    std::string name;
    for (const auto& entry : colors.Entries())
      if (entry.Color == brick) {
        name = entry.Name;
        break;
      }
    text += name.empty() ? std::to_string(brick) : name;
  }
  return text;
}

std::string Facing(std::uint8_t orientation) {
  static const char* const kDirections[] = {"+x", "-y", "-x", "+y"};
  return std::to_string(orientation) + " (" + kDirections[orientation & 3] + ")";
}

std::string Num(std::int32_t n) {
  return std::to_string(n);
}

}  // namespace

std::vector<Difference> CompareWithRequest(const World& w) {
  const RoomState& made = w.Made();
  const RoomState& wanted = w.Required();
  const TBricks& bricks = *made.Bricks;
  const TBricks& wantedBricks = *wanted.Bricks;
  const TMarks& marks = *made.Marks;
  const TMarks& wantedMarks = *wanted.Marks;

  std::vector<Difference> differences;
  for (std::int32_t x = 0; x < w.RoomX; ++x)
    for (std::int32_t y = 0; y < w.RoomY; ++y) {
      if (bricks[x][y] != wantedBricks[x][y]) {
        Difference d;
        d.What = Difference::Kind::Bricks;
        d.Cell = {x, y};
        d.Bricks = bricks[x][y];
        d.RequiredBricks = wantedBricks[x][y];
        differences.push_back(std::move(d));
      }
      if (marks[x][y] != wantedMarks[x][y]) {
        Difference d;
        d.What = Difference::Kind::Mark;
        d.Cell = {x, y};
        d.Mark = marks[x][y];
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
