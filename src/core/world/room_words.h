#pragma once
// The room in words, in the current language, for those who cannot see its picture: a screen
// reader reads them from the room picture, and `zumlo-cli describe` prints them for a braille
// display. Bricks are named by the colour table's name of their colour, otherwise by its value
// as #RRGGBB.

#include <string>
#include <vector>

#include "app/colors.h"
#include "world/world.h"

namespace zumlo {

struct RoomWords {
  // The room's sizes, e.g. "Room of 20 by 10 cells, height 10."
  std::string Name;
  // Where Zumlo stands and faces, what is in front of him and what is under him, e.g.
  //   Zumlo stands on cell (2, 3) at height 1, facing right (+x).
  //   In front of him is cell (3, 3): height 2, top brick red, marked.
  //   Under him: height 1, top brick #FFFF00, not marked.
  std::vector<std::string> Sentences;

  // The sentences in one paragraph.
  std::string Description() const;
};

// Describes `state`, a state in the room sizes of `world` (such as world.Current).
RoomWords DescribeRoom(const World& world, const RoomState& state, const TColorStringList& colors);

// One line for each row of `state`, the back row (y = 0) first, naming every cell of the row
// that holds bricks (its height and colours, bottom first), a mark or Zumlo, e.g.
//   Row y = 3: x = 2: Zumlo; x = 3: height 3 (2× red, #FFFF00), marked.
//   Row y = 4: empty.
std::vector<std::string> DescribeRows(const World& world, const RoomState& state,
                                      const TColorStringList& colors);

// The whole room in words, one line each, as `zumlo-cli describe` prints it: the name, the
// sentences of DescribeRoom, then the rows of DescribeRows.
std::vector<std::string> DescribeRoomLines(const World& world, const RoomState& state,
                                           const TColorStringList& colors);

// A brick colour in words: its name in `colors`, or "#RRGGBB".
std::string ColorWords(TColor color, const TColorStringList& colors);

// A direction in words, in the current language: "right (+x)", "to the back (-y)", ...
const std::string& FacingWords(std::uint8_t orientation);

}  // namespace zumlo
