#include "lang/cmd_list.h"

#include "lang/words.h"

namespace zumlo {

int CmdList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (EqualsIgnoreCase(items_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

const TCmd* CmdList::Find(std::string_view name) const {
  int index = IndexOf(name);
  return index < 0 ? nullptr : items_[index].Cmd.get();
}

int CmdList::Add(std::string name, TCmd cmd) {
  items_.push_back({std::move(name), std::make_unique<TCmd>(std::move(cmd))});
  return Count() - 1;
}

void CmdList::Remove(int index) {
  items_.erase(items_.begin() + index);
}

void CmdList::Rename(int index, std::string name) {
  items_.at(index).Name = std::move(name);
}

}  // namespace zumlo
