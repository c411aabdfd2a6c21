#include "app/colors.h"

#include "app/words.h"

namespace zumlo {

void TColorStringList::AddColor(std::string_view name, TColor color) {
  int index = IndexOf(name);
  if (index >= 0)
    entries_[index].Color = color;
  else
    entries_.push_back({std::string(name), color});
}

int TColorStringList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (EqualsIgnoreCase(entries_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int TColorStringList::IndexOfColor(TColor color) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Color == color) return static_cast<int>(i);
  return -1;
}

}  // namespace zumlo
