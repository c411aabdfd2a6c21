#pragma once
// Zumlo's figure: coloured polygons for each of the four directions, read from the text file
// pics/zumlo.pts. Without a usable file the robot is simply not drawn.
//
// File layout, one item per data line (a line whose first non-blank character is ";" is a
// comment; blanks are tidied first):
//   orientation K (0..3)           - four blocks, each:
//   number of polygons N
//   N times: V [outline fill]      - corners, then optionally both colours (red + 256 green +
//            V times: x y z        -   65536 blue); without them the colours of the polygon before
//                                      repeat. Corners are decimal numbers with a point.
// Integers are decimal or hexadecimal after a "$". Figure corners are in cells from the back-left
// corner of the top of the robot's stack (0..1 stays in the cell) and, upward, in units of two
// bricks. Later polygons cover earlier ones.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.h"

namespace zumlo {

// The outcome of looking for and reading the figure file.
struct FigureRead {
  // The figure, or null when no file was found or the file does not follow the layout; the
  // window then warns with LMsgRunError / LMsgZumlo_NoPic and goes on without a figure.
  GraphicHandle Graphic;
  // The file that was read, or the first place looked at when none exists.
  std::filesystem::path Path;
  // Why a file that exists could not be used ("line 7: ..."), for diagnostics; else empty.
  std::string Problem;

  explicit operator bool() const { return Graphic != nullptr; }
};

// Reads figure text. A text that does not follow the layout gives nothing at all, and the reason
// in `problem` when it is given.
std::optional<TGraphic> ParseZumloPts(std::istream& in, std::string* problem = nullptr);

// The places where the figure file is looked for, in order: pics/zumlo.pts in the folder of
// `executable` (relative to the working directory when the path names no folder), then in the
// data folder beside that folder, ../share/zumlo/pics/zumlo.pts as installed. No place is
// compiled in: a moved installation finds its figure.
std::vector<std::filesystem::path> ZumloPtsPlaces(const std::filesystem::path& executable);

// Reads the first figure file of ZumloPtsPlaces that exists.
FigureRead ReadZumloPts(const std::filesystem::path& executable);
// Reads the figure file `file`.
FigureRead ReadZumloPtsFile(const std::filesystem::path& file);

// Gives the live robot and the required and start robots the same figure (they share it).
void SetZumloFigure(World& world, GraphicHandle graphic);

// An integer as the figure file writes it: an optional sign, then decimal digits or "$" and
// hexadecimal digits; it must fit 32 bits (a hexadecimal number may use all 32).
std::optional<std::int32_t> ParseFigureInt(std::string_view word);
// A decimal number with "." as the separator, whatever the locale: optional sign, digits, point,
// exponent; finite.
std::optional<double> ParseFigureDecimal(std::string_view word);

}  // namespace zumlo
