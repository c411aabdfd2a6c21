#include "project/solution_check.h"

#include <algorithm>

#include "app/texts.h"
#include "app/words.h"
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
