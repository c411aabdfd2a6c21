#include "world/room_words.h"

#include <cstdio>

#include "app/texts.h"

namespace zumlo {

namespace {

std::string Num(std::int64_t n) {
  return std::to_string(n);
}

bool Inside(const World& world, TPoint p) {
  return p.X >= 0 && p.Y >= 0 && p.X < world.RoomX && p.Y < world.RoomY;
}

// The stack of `p`, empty for a cell the grids do not hold.
TColumnView ColumnAt(const World& world, const RoomState& state, TPoint p) {
  if (!Inside(world, p) || !state.Bricks || !state.Bricks->Inside(p)) return {};
  return state.Bricks->Column(p);
}

bool MarkAt(const World& world, const RoomState& state, TPoint p) {
  if (!Inside(world, p) || !state.Marks || !state.Marks->Inside(p)) return false;
  return state.Marks->At(p);
}

std::size_t HeightAt(const World& world, const RoomState& state, TPoint p) {
  return ColumnAt(world, state, p).size();
}

// A cell as the description names the one in front and the one under Zumlo: its height and top
// brick, and its mark.
std::string CellWords(const World& world, const RoomState& state, TPoint p,
                      const TColorStringList& colors) {
  const TColumnView column = ColumnAt(world, state, p);
  std::string text = !column.empty()
                         ? FillIn(LRoomWordsTop, {Num(static_cast<std::int64_t>(column.size())),
                                                  ColorWords(column.back(), colors)})
                         : LRoomWordsNoBricks;
  return text + ", " + (MarkAt(world, state, p) ? LRoomWordsMarked : LRoomWordsUnmarked);
}

// The colours of a stack, bottom first, a run of equal bricks as one "3× red".
std::string StackColors(TColumnView column, const TColorStringList& colors) {
  std::string text;
  for (std::size_t i = 0; i < column.size();) {
    std::size_t end = i + 1;
    while (end < column.size() && column[end] == column[i]) ++end;
    if (!text.empty()) text += ", ";
    const std::string name = ColorWords(column[i], colors);
    text +=
        end - i > 1 ? FillIn(LRoomWordsRun, {Num(static_cast<std::int64_t>(end - i)), name}) : name;
    i = end;
  }
  return text;
}

}  // namespace

std::string RoomWords::Description() const {
  std::string text;
  for (const std::string& sentence : Sentences) {
    if (!text.empty()) text += ' ';
    text += sentence;
  }
  return text;
}

const std::string& FacingWords(std::uint8_t orientation) {
  const std::string* const kFacing[] = {&LRoomWordsFacesPlusX, &LRoomWordsFacesMinusY,
                                        &LRoomWordsFacesMinusX, &LRoomWordsFacesPlusY};
  return *kFacing[orientation & 3];
}

std::string ColorWords(TColor color, const TColorStringList& colors) {
  const int named = colors.IndexOfColor(color);
  if (named >= 0) return colors.Name(named);
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
  return hex;
}

RoomWords DescribeRoom(const World& world, const RoomState& state, const TColorStringList& colors) {
  RoomWords words;
  words.Name = FillIn(LRoomWordsName, {Num(world.RoomX), Num(world.RoomY), Num(world.RoomH)});
  const TZumlo& zumlo = state.Zumlo;
  const TPoint at = zumlo.Pos;
  words.Sentences.push_back(
      FillIn(LRoomWordsZumlo,
             {Num(at.X), Num(at.Y), Num(static_cast<std::int64_t>(HeightAt(world, state, at))),
              FacingWords(zumlo.Orientation)}));
  if (FacesWall(zumlo, world.RoomX, world.RoomY)) {
    words.Sentences.push_back(LRoomWordsWall);
  } else {
    const TPoint front = FrontCell(zumlo);
    words.Sentences.push_back(FillIn(
        LRoomWordsFront, {Num(front.X), Num(front.Y), CellWords(world, state, front, colors)}));
  }
  words.Sentences.push_back(FillIn(LRoomWordsUnder, {CellWords(world, state, at, colors)}));
  return words;
}

std::vector<std::string> DescribeRows(const World& world, const RoomState& state,
                                      const TColorStringList& colors) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < world.RoomY; ++y) {
    std::string cells;
    for (std::int32_t x = 0; x < world.RoomX; ++x) {
      const TPoint p{x, y};
      std::vector<std::string> parts;
      if (state.Zumlo.Pos == p) parts.push_back(LRoomWordsHere);
      const TColumnView column = ColumnAt(world, state, p);
      if (!column.empty())
        parts.push_back(FillIn(LRoomWordsStack, {Num(static_cast<std::int64_t>(column.size())),
                                                 StackColors(column, colors)}));
      if (MarkAt(world, state, p)) parts.push_back(LRoomWordsMarked);
      if (parts.empty()) continue;
      std::string cell;
      for (const std::string& part : parts) cell += (cell.empty() ? "" : ", ") + part;
      if (!cells.empty()) cells += "; ";
      cells += FillIn(LRoomWordsCell, {Num(x), cell});
    }
    rows.push_back(FillIn(LRoomWordsRow, {Num(y), cells.empty() ? LRoomWordsRowEmpty : cells}));
  }
  return rows;
}

std::vector<std::string> DescribeRoomLines(const World& world, const RoomState& state,
                                           const TColorStringList& colors) {
  RoomWords words = DescribeRoom(world, state, colors);
  std::vector<std::string> lines{std::move(words.Name)};
  for (std::string& sentence : words.Sentences) lines.push_back(std::move(sentence));
  for (std::string& row : DescribeRows(world, state, colors)) lines.push_back(std::move(row));
  return lines;
}

}  // namespace zumlo
