#include "lang/cmd_list.h"

#include <atomic>

#include "app/words.h"

namespace zumlo {

std::uint64_t CmdList::NextGeneration() {
  // Tables live on several threads when pupils are graded side by side.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void CmdList::Changed() {
  generation_ = NextGeneration();
}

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
  Changed();
  return Count() - 1;
}

void CmdList::Remove(int index) {
  items_.erase(items_.begin() + index);
  Changed();
}

void CmdList::Rename(int index, std::string name) {
  items_.at(index).Name = std::move(name);
  Changed();
}

}  // namespace zumlo
