#pragma once
// The pending-command stack: program texts waiting to run, the text pushed last running first.
//
// An entry refers to characters of a shared buffer instead of holding a copy, so that taking a
// statement off the front of a long text and pushing the rest costs the same for any length.
// Whoever looks at an entry (the debug window, the tests) gets the text it stands for.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zumlo {

// One piece of program text: a run of characters of a shared, unchangeable buffer.
class PendingText {
 public:
  PendingText() = default;
  // A buffer of its own holding a copy of `text`.
  explicit PendingText(std::string_view text);
  // The characters `part` of `source`'s buffer (`part` must lie inside `source`). With
  // `normalized` the entry stands for `part` with its blanks normalised (Unspace), as the rest
  // of a normalised line reads.
  PendingText(const PendingText& source, std::string_view part, bool normalized);

  // The characters as they lie in the buffer; the words are the same as those of Text().
  std::string_view View() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  // The text this entry stands for.
  std::string Text() const;

 private:
  std::shared_ptr<const char[]> buffer_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool normalized_ = false;
};

class TStack {
 public:
  // The bound of the stack: a program that would push beyond it has run away.
  static constexpr std::size_t kMaxItems = 1'000'000;
  static constexpr std::size_t kMaxChars = std::size_t{256} << 20;

  // Appends an entry; refuses it (and returns false) when the stack would exceed its bound.
  bool Push(std::string_view item) { return Push(PendingText(item)); }
  bool Push(PendingText item);
  // Removes the last entry and returns its text; the empty string when there is none.
  std::string Pop() { return PopText().Text(); }
  PendingText PopText();
  bool IsEmpty() const { return items_.empty(); }
  // Removes all entries and forgets a refused push.
  void Clear();

  std::size_t Count() const { return items_.size(); }
  // The text of the entry `index`, counted from the bottom.
  std::string Item(std::size_t index) const { return items_.at(index).Text(); }
  // All entries' texts, bottom first.
  std::vector<std::string> Items() const;
  // The last entry; the stack must not be empty.
  const PendingText& Top() const { return items_.back(); }
  // Characters of all entries together.
  std::size_t Chars() const { return chars_; }
  // A push was refused since the stack was last cleared.
  bool Overflowed() const { return overflowed_; }

 private:
  std::vector<PendingText> items_;
  std::size_t chars_ = 0;
  bool overflowed_ = false;
};

}  // namespace zumlo
