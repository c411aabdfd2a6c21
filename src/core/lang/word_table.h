#pragma once
// The words a pass compares the first word of a text with: the statement words, then the
// built-in condition words (the statement table's order), of one language, each lower-cased and
// packed into eight bytes in a table of slots, so that finding a word reads one slot.
//
// A word is taken eight characters at a time: every buffer of pending text ends in
// PendingText::kPadding blanks, so eight bytes can be loaded from any character; the first
// blank among them ends the word, and the same bytes are its packed key.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/texts.h"
#include "lang/statements.h"
#include "app/words.h"

namespace zumlo {

class WordTable {
 public:
  // The first condition word's row: statement words come before it.
  static constexpr int kConditionRow = static_cast<int>(kStatementCount);
  static constexpr std::size_t kRows = kStatementCount + kConditionWords.size();
  static constexpr std::size_t kSlots = 128;

  // Made anew when the language is not the one it was made for.
  void Update() {
    if (!valid_ || lang_ != CurrentLang) Build();
  }
  // Made for the current language.
  void Build();

  // The row of `word` in any letter case, or -1; the table must be up to date.
  int LookUp(std::string_view word) const;
  // Takes the first word off `rest` as FirstWord does and gives its row as LookUp does; `rest`
  // must lie in a buffer of pending text (padded).
  int Take(std::string_view& rest, std::string_view& word) const;

  // Up to eight characters lower-cased (ASCII) into one number, each character in its own byte.
  static std::uint64_t Pack(std::string_view word);

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  // Every byte of `key` from A to Z gets the bit of lower case.
  static std::uint64_t LowerPacked(std::uint64_t key) {
    const std::uint64_t low7 = key & (0x7f * kOnes);
    const std::uint64_t fromA = low7 + (0x80 - 'A') * kOnes;
    const std::uint64_t beyondZ = low7 + (0x80 - 'Z' - 1) * kOnes;
    const std::uint64_t upper = (fromA ^ beyondZ) & ~key & (0x80 * kOnes);
    return key | (upper >> 2);
  }
  std::size_t SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * multiplier_) >> 57);
  }
  // The row of a packed word of `size` characters, or -1.
  int LookUpKey(std::uint64_t key, std::size_t size) const {
    std::size_t slot = SlotOf(key);
    if (direct_) {
      const int row = places_[slot];
      return row >= 0 && keys_[row] == key && sizes_[row] == size ? row : -1;
    }
    for (; places_[slot] >= 0; slot = (slot + 1) % kSlots)
      if (keys_[places_[slot]] == key && sizes_[places_[slot]] == size) return places_[slot];
    return -1;
  }

  bool valid_ = false;
  TLang lang_ = TLang::LANG_EN;
  // A word longer than eight characters (none in the two languages) is compared one by one.
  bool longWords_ = false;
  // Every word has a slot of its own.
  bool direct_ = false;
  std::uint64_t multiplier_ = 0;
  std::uint64_t keys_[kRows] = {};
  std::uint8_t sizes_[kRows] = {};
  std::int8_t places_[kSlots] = {};
};

inline std::uint64_t WordTable::Pack(std::string_view word) {
  const char* p = word.data();
  const std::size_t size = word.size();
  std::uint64_t key = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two loads that overlap where the word is shorter than eight: the bytes they share are
    // the same characters.
    if (size >= 4) {
      std::uint32_t low = 0, high = 0;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + size - 4, 4);
      key = low | (static_cast<std::uint64_t>(high) << (8 * (size - 4)));
    } else if (size > 0) {
      auto byte = [&](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
      };
      key = byte(0) | byte(size / 2) | byte(size - 1);
    }
  } else {
    for (std::size_t i = 0; i < size; ++i)
      key |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  return LowerPacked(key);
}

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline int WordTable::Take(std::string_view& rest, std::string_view& word) const {
  if constexpr (std::endian::native == std::endian::little) {
    const char* const p = rest.data();
    const std::size_t n = rest.size();
    if (n != 0 && *p != ' ') {
      constexpr std::uint64_t kBlanks = ' ' * kOnes;
      std::uint64_t bytes;
      std::memcpy(&bytes, p, sizeof bytes);
      if (n < sizeof bytes) {
        const std::uint64_t inView = (std::uint64_t{1} << (8 * n)) - 1;
        bytes = (bytes & inView) | (kBlanks & ~inView);
      }
      // The lowest byte flagged is the first blank.
      const std::uint64_t x = bytes ^ kBlanks;
      const std::uint64_t blanks = (x - kOnes) & ~x & (0x80 * kOnes);
      if (blanks != 0) {
        const std::size_t size = static_cast<std::size_t>(std::countr_zero(blanks)) / 8;
        word = std::string_view(p, size);
        // Past the blank after the word, and any more blanks (rarely there are).
        std::size_t next = size + 1;
        if (next < n && p[next] == ' ') {
          while (next < n && p[next] == ' ') ++next;
        } else if (next > n) {
          next = n;
        }
        rest = std::string_view(p + next, n - next);
        return LookUpKey(LowerPacked(bytes & ((std::uint64_t{1} << (8 * size)) - 1)), size);
      }
    }
  }
  word = FirstWord(rest);
  return LookUp(word);
}

}  // namespace zumlo
