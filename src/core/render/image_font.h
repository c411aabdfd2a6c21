#pragma once
// The image canvas's built-in font: capitals, digits and a few signs in cells of 3 by 5
// pixels. Small letters are written as capitals and Slovak letters as their plain letters; any
// other character is a small box.

#include <cstdint>
#include <string_view>

namespace zumlo {

inline constexpr int kImageFontWidth = 3;
inline constexpr int kImageFontHeight = 5;
// A glyph's step to the right and a line's height, in the font's pixels.
inline constexpr int kImageFontAdvance = 4;
inline constexpr int kImageFontLineHeight = 7;

// The rows of the glyph for a code point, top first, the leftmost pixel in bit 7.
const std::uint8_t* ImageGlyph(char32_t c);

// Calls `f` with each glyph of the UTF-8 `text`, in order.
template <class F>
void ForEachImageGlyph(std::string_view text, F&& f) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<std::size_t>(length);
    f(ImageGlyph(c));
  }
}

// The number of glyphs the UTF-8 `text` is written with.
std::size_t ImageFontGlyphCount(std::string_view text);

}  // namespace zumlo
