#include "render/image_font.h"

#include <array>

namespace zumlo {

namespace {

// Three columns a row, as the digits 4 (left), 2 and 1 (right).
constexpr std::uint8_t Row(int bits) {
  return static_cast<std::uint8_t>(bits << 5);
}

struct Glyph {
  char c;
  std::array<std::uint8_t, kImageFontHeight> rows;
};

#define G(ch, a, b, c, d, e)                 \
  Glyph {                                    \
    ch, {                                    \
      Row(a), Row(b), Row(c), Row(d), Row(e) \
    }                                        \
  }
constexpr Glyph kGlyphs[] = {
    G(' ', 0, 0, 0, 0, 0), G('0', 7, 5, 5, 5, 7),  G('1', 2, 6, 2, 2, 7), G('2', 7, 1, 7, 4, 7),
    G('3', 7, 1, 3, 1, 7), G('4', 5, 5, 7, 1, 1),  G('5', 7, 4, 7, 1, 7), G('6', 7, 4, 7, 5, 7),
    G('7', 7, 1, 2, 2, 2), G('8', 7, 5, 7, 5, 7),  G('9', 7, 5, 7, 1, 7), G('A', 2, 5, 7, 5, 5),
    G('B', 6, 5, 6, 5, 6), G('C', 3, 4, 4, 4, 3),  G('D', 6, 5, 5, 5, 6), G('E', 7, 4, 6, 4, 7),
    G('F', 7, 4, 6, 4, 4), G('G', 3, 4, 5, 5, 3),  G('H', 5, 5, 7, 5, 5), G('I', 7, 2, 2, 2, 7),
    G('J', 1, 1, 1, 5, 2), G('K', 5, 5, 6, 5, 5),  G('L', 4, 4, 4, 4, 7), G('M', 5, 7, 7, 5, 5),
    G('N', 6, 5, 5, 5, 5), G('O', 2, 5, 5, 5, 2),  G('P', 6, 5, 6, 4, 4), G('Q', 2, 5, 5, 6, 3),
    G('R', 6, 5, 6, 5, 5), G('S', 3, 4, 2, 1, 6),  G('T', 7, 2, 2, 2, 2), G('U', 5, 5, 5, 5, 7),
    G('V', 5, 5, 5, 5, 2), G('W', 5, 5, 7, 7, 5),  G('X', 5, 5, 2, 5, 5), G('Y', 5, 5, 2, 2, 2),
    G('Z', 7, 1, 2, 4, 7), G('.', 0, 0, 0, 0, 2),  G(',', 0, 0, 0, 2, 4), G(':', 0, 2, 0, 2, 0),
    G('-', 0, 0, 7, 0, 0), G('+', 0, 2, 7, 2, 0),  G('*', 5, 2, 7, 2, 5), G('?', 7, 1, 2, 0, 2),
    G('!', 2, 2, 2, 0, 2), G('(', 1, 2, 2, 2, 1),  G(')', 4, 2, 2, 2, 4), G('=', 0, 7, 0, 7, 0),
    G('/', 1, 1, 2, 4, 4), G('_', 0, 0, 0, 0, 7),  G('<', 1, 2, 4, 2, 1), G('>', 4, 2, 1, 2, 4),
    G('#', 5, 7, 5, 7, 5), G('\'', 2, 2, 0, 0, 0), G('"', 5, 5, 0, 0, 0),
};
#undef G
constexpr std::array<std::uint8_t, kImageFontHeight> kBox = {Row(7), Row(5), Row(5), Row(5),
                                                             Row(7)};

// The plain letter of a Slovak letter with a mark, or the character itself.
char32_t PlainLetter(char32_t c) {
  constexpr std::pair<char32_t, char> kMarked[] = {
      {U'á', 'A'}, {U'ä', 'A'}, {U'č', 'C'}, {U'ď', 'D'}, {U'é', 'E'}, {U'í', 'I'}, {U'ĺ', 'L'},
      {U'ľ', 'L'}, {U'ň', 'N'}, {U'ó', 'O'}, {U'ô', 'O'}, {U'ŕ', 'R'}, {U'š', 'S'}, {U'ť', 'T'},
      {U'ú', 'U'}, {U'ý', 'Y'}, {U'ž', 'Z'}, {U'Á', 'A'}, {U'Ä', 'A'}, {U'Č', 'C'}, {U'Ď', 'D'},
      {U'É', 'E'}, {U'Í', 'I'}, {U'Ĺ', 'L'}, {U'Ľ', 'L'}, {U'Ň', 'N'}, {U'Ó', 'O'}, {U'Ô', 'O'},
      {U'Ŕ', 'R'}, {U'Š', 'S'}, {U'Ť', 'T'}, {U'Ú', 'U'}, {U'Ý', 'Y'}, {U'Ž', 'Z'}};
  for (const auto& [marked, plain] : kMarked) {
    if (c == marked) return static_cast<char32_t>(plain);
  }
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  return c;
}

}  // namespace

const std::uint8_t* ImageGlyph(char32_t c) {
  c = PlainLetter(c);
  for (const Glyph& g : kGlyphs) {
    if (static_cast<char32_t>(static_cast<unsigned char>(g.c)) == c) return g.rows.data();
  }
  return kBox.data();
}

std::size_t ImageFontGlyphCount(std::string_view text) {
  std::size_t count = 0;
  ForEachImageGlyph(text, [&](const std::uint8_t*) { ++count; });
  return count;
}

}  // namespace zumlo
