#include "project/solution_check.h"

namespace zumlo {

namespace {

std::string CellText(std::int32_t x, std::int32_t y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): ";
}

std::string ColumnText(const TColumn& column, const TColorStringList& colors) {
  if (column.empty()) return "none";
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

std::string At(TPoint p) {
  return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

}  // namespace

std::vector<std::string> CompareWithRequest(const World& w, const TColorStringList& colors) {
  const bool exchanged = w.EditingRequest;
  const TBricks& bricks = *(exchanged ? w.Request.Bricks : w.Current.Bricks);
  const TBricks& wanted = *(exchanged ? w.Current.Bricks : w.Request.Bricks);
  const TMarks& marks = *(exchanged ? w.Request.Marks : w.Current.Marks);
  const TMarks& wantedMarks = *(exchanged ? w.Current.Marks : w.Request.Marks);
  const TZumlo& zumlo = exchanged ? w.Request.Zumlo : w.Current.Zumlo;
  const TZumlo& wantedZumlo = exchanged ? w.Current.Zumlo : w.Request.Zumlo;

  std::vector<std::string> differences;
  for (std::int32_t x = 0; x < w.RoomX; ++x)
    for (std::int32_t y = 0; y < w.RoomY; ++y) {
      if (bricks[x][y] != wanted[x][y])
        differences.push_back(CellText(x, y) + "bricks " + ColumnText(bricks[x][y], colors) +
                              ", required " + ColumnText(wanted[x][y], colors));
      if (marks[x][y] != wantedMarks[x][y])
        differences.push_back(CellText(x, y) + (marks[x][y] ? "a mark" : "no mark") +
                              ", required " + (wantedMarks[x][y] ? "a mark" : "no mark"));
    }
  if (zumlo.Pos != wantedZumlo.Pos)
    differences.push_back("robot: at " + At(zumlo.Pos) + ", required at " + At(wantedZumlo.Pos));
  if (zumlo.Orientation != wantedZumlo.Orientation)
    differences.push_back("robot: facing " + Facing(zumlo.Orientation) + ", required facing " +
                          Facing(wantedZumlo.Orientation));
  return differences;
}

}  // namespace zumlo
