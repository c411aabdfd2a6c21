#pragma once
// The user command table: named definitions of user commands and user conditions, in the order
// they were added. The command dictionary window shows and edits this same object; the
// interpreter only reads it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zumlo {

struct TCmd {
  // The definition text line by line, as typed.
  std::vector<std::string> Lines;
  // Where the caret stood in the definition editor.
  std::int32_t CaretPos = 0;
};

class CmdList {
 public:
  struct Item {
    std::string Name;
    std::unique_ptr<TCmd> Cmd;
  };

  CmdList() = default;
  CmdList(CmdList&& other) noexcept : items_(std::move(other.items_)) {
    Changed();
    other.Changed();
  }
  CmdList& operator=(CmdList&& other) noexcept {
    items_ = std::move(other.items_);
    Changed();
    other.Changed();
    return *this;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Name(int index) const { return items_.at(index).Name; }
  // A definition to change: it counts as changed (see Generation).
  TCmd& Cmd(int index) {
    Changed();
    return *items_.at(index).Cmd;
  }
  const TCmd& Cmd(int index) const { return *items_.at(index).Cmd; }
  // A number that differs after every change of the table or of a definition taken to change
  // (the one above), and no two tables share: what was read from the table while it stayed the
  // same still holds. A definition changed through a reference kept from before is not seen.
  std::uint64_t Generation() const { return generation_; }

  // Index of the first entry whose name equals `name` ignoring ASCII case, or -1.
  int IndexOf(std::string_view name) const;
  // The definition named `name`, or nullptr.
  const TCmd* Find(std::string_view name) const;

  // Appends an entry and returns its index.
  int Add(std::string name, TCmd cmd = {});
  void Remove(int index);
  void Rename(int index, std::string name);
  void Clear() {
    items_.clear();
    Changed();
  }

 private:
  void Changed();

  std::vector<Item> items_;
  std::uint64_t generation_ = NextGeneration();
  static std::uint64_t NextGeneration();
};

}  // namespace zumlo
