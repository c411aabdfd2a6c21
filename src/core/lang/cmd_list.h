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

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Name(int index) const { return items_.at(index).Name; }
  TCmd& Cmd(int index) { return *items_.at(index).Cmd; }
  const TCmd& Cmd(int index) const { return *items_.at(index).Cmd; }

  // Index of the first entry whose name equals `name` ignoring ASCII case, or -1.
  int IndexOf(std::string_view name) const;
  // The definition named `name`, or nullptr.
  const TCmd* Find(std::string_view name) const;

  // Appends an entry and returns its index.
  int Add(std::string name, TCmd cmd = {});
  void Remove(int index);
  void Rename(int index, std::string name);
  void Clear() { items_.clear(); }

 private:
  std::vector<Item> items_;
};

}  // namespace zumlo
