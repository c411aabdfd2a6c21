#include "lang/stack.h"

#include <cstring>

#include "lang/words.h"

namespace zumlo {

PendingText::PendingText(std::string_view text) : size_(text.size()) {
  if (text.empty()) return;
  auto buffer = std::make_shared_for_overwrite<char[]>(text.size());
  std::memcpy(buffer.get(), text.data(), text.size());
  data_ = buffer.get();
  buffer_ = std::move(buffer);
}

PendingText::PendingText(const PendingText& source, std::string_view part, bool normalized)
    : buffer_(source.buffer_), data_(part.data()), size_(part.size()), normalized_(normalized) {}

std::string PendingText::Text() const {
  std::string text(View());
  if (normalized_) Unspace(text);
  return text;
}

bool TStack::Push(PendingText item) {
  if (items_.size() >= kMaxItems || item.Size() > kMaxChars - chars_) {
    overflowed_ = true;
    return false;
  }
  chars_ += item.Size();
  items_.push_back(std::move(item));
  return true;
}

PendingText TStack::PopText() {
  if (items_.empty()) return {};
  PendingText item = std::move(items_.back());
  items_.pop_back();
  chars_ -= item.Size();
  return item;
}

void TStack::Clear() {
  items_.clear();
  // A run that filled the stack should not keep its memory.
  if (items_.capacity() > 4096) items_.shrink_to_fit();
  chars_ = 0;
  overflowed_ = false;
}

std::vector<std::string> TStack::Items() const {
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const PendingText& item : items_) texts.push_back(item.Text());
  return texts;
}

}  // namespace zumlo
