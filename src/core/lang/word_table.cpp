#include "lang/word_table.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace zumlo {

static_assert(WordTable::kRows <= 127, "a row fits a slot's byte");

namespace {

// The word of `row`: a statement word, then a condition word.
const std::string& WordOfRow(std::size_t row) {
  return row < kStatementCount ? *kStatementWords[row]
                               : *kConditionWords[row - kStatementCount];
}

}  // namespace

void WordTable::Build() {
  *this = WordTable{};
  valid_ = true;
  lang_ = CurrentLang;
  for (std::size_t row = 0; row < kRows; ++row) {
    const std::string& word = WordOfRow(row);
    if (word.size() > 8 || word.empty()) {
      longWords_ = true;
      continue;
    }
    keys_[row] = Pack(word);
    sizes_[row] = static_cast<std::uint8_t>(word.size());
  }
  // A multiplier that gives every word a slot of its own, so that a look-up reads one slot;
  // failing that (never with the words of the two languages), neighbouring slots are tried.
  for (std::uint64_t attempt = 0; attempt < 4096; ++attempt) {
    // Odd multipliers spread by the splitmix64 steps.
    std::uint64_t z = 0x9E3779B97F4A7C15ULL * (attempt + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    multiplier_ = (z ^ (z >> 31)) | 1;
    std::fill(std::begin(places_), std::end(places_), std::int8_t{-1});
    direct_ = true;
    for (std::size_t row = 0; row < kRows; ++row) {
      if (sizes_[row] == 0) continue;
      std::size_t slot = SlotOf(keys_[row]);
      if (places_[slot] >= 0) direct_ = false;
      while (places_[slot] >= 0) slot = (slot + 1) % kSlots;
      places_[slot] = static_cast<std::int8_t>(row);
    }
    if (direct_) break;
  }
}

int WordTable::LookUp(std::string_view word) const {
  if (word.empty()) return -1;
  if (word.size() <= 8) return LookUpKey(Pack(word), word.size());
  if (longWords_)
    for (std::size_t row = 0; row < kRows; ++row)
      if (LowerEquals(word, WordOfRow(row))) return static_cast<int>(row);
  return -1;
}

}  // namespace zumlo
