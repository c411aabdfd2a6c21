#include "project/solution_check.h"

#include <algorithm>

#include "app/texts.h"

namespace zumlo {

namespace {

std::string ColumnText(const TColumn& column, const TColorStringList& colors) {
  if (column.empty()) return LDiffNoBricks;
  std::string text;
  for (TColor brick : column) {
    if (!text.empty()) text += ' ';
    const int named = colors.IndexOfColor(brick);
    text += named >= 0 ? colors.Name(named) : std::to_string(brick);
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
