#pragma once
// Colour values and the table of named brick colours.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zumlo {

// A colour: red in bits 0-7, green in 8-15, blue in 16-23, the top byte zero.
using TColor = std::int32_t;

constexpr TColor MakeColor(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}
constexpr int RedOf(TColor c) {
  return c & 0xFF;
}
constexpr int GreenOf(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(TColor c) {
  return (c >> 16) & 0xFF;
}

inline constexpr TColor kYellow = MakeColor(255, 255, 0);

// An ordered list of named colours. Names are compared without regard to ASCII letter case and
// occur once; entries keep the order in which their names were first added and are never removed.
class TColorStringList {
 public:
  struct Entry {
    std::string Name;
    TColor Color;
  };

  // Replaces the colour of an entry with an equal name (keeping its name and place), or appends.
  void AddColor(std::string_view name, TColor color);
  // Index of the entry named `name` (any letter case), or -1.
  int IndexOf(std::string_view name) const;
  // Index of the first entry of colour `color`, or -1.
  int IndexOfColor(TColor color) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Name(int index) const { return entries_.at(index).Name; }
  TColor Color(int index) const { return entries_.at(index).Color; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace zumlo
