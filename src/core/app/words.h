#pragma once
// Word functions on which all reading of text rests. A word is a maximal run of characters other
// than the blank (character 32); tabs and line breaks belong to words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zumlo {

// Takes the first word off `sentence` together with the blanks around it and returns it.
std::string First(std::string& sentence);
// Takes the last word off `sentence` (no trimming first: a trailing blank gives the empty word)
// and normalises what is left with Unspace.
std::string Last(std::string& sentence);
// Runs of blanks become one blank; leading and trailing blanks go.
void Unspace(std::string& sentence);
// True when `text` holds nothing but blanks.
bool Empty(std::string_view text);

// First on a view: skips the blanks in front, returns the word and drops the blanks after it
// from `sentence`. The word is a view into the same characters.
inline std::string_view FirstWord(std::string_view& sentence) {
  const char* p = sentence.data();
  const char* const end = p + sentence.size();
  while (p != end && *p == ' ') ++p;
  const char* const word = p;
  while (p != end && *p != ' ') ++p;
  const std::string_view found(word, static_cast<std::size_t>(p - word));
  while (p != end && *p == ' ') ++p;
  sentence = std::string_view(p, static_cast<std::size_t>(end - p));
  return found;
}

// A body inside the text being read: from its first word to the blank after its last word.
struct BodyView {
  std::string_view Text;
  // The words are separated by exactly one blank, so Text already is the body text.
  bool Clean = true;
};

// The body text of `body`: each word followed by one blank.
std::string BodyText(const BodyView& body);

// ASCII lower-casing (A to Z only), as the command language compares words.
constexpr char LowerAsciiChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline void LowerAsciiInPlace(std::string& text) {
  for (char& c : text) c = LowerAsciiChar(c);
}
std::string LowerAscii(std::string_view text);

// How many characters of a user's text a message repeats at most.
inline constexpr std::size_t kEchoedCharacters = 80;
// `text` as a message repeats it: its first `characters` UTF-8 characters, and "…" when there are
// more, so that no message grows with what a program holds.
std::string Clipped(std::string_view text, std::size_t characters = kEchoedCharacters);
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAsciiChar(a[i]) != LowerAsciiChar(b[i])) return false;
  return true;
}
// True when `word` lower-cased (ASCII) is exactly `lowerKey`; for keywords, which are lower case.
inline bool LowerEquals(std::string_view word, std::string_view lowerKey) {
  if (word.size() != lowerKey.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (LowerAsciiChar(word[i]) != lowerKey[i]) return false;
  return true;
}

// An optional sign followed by decimal digits that fits a signed 32-bit integer; nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text);
// Decimal digits only (no sign) that fit an unsigned 32-bit integer.
std::optional<std::uint32_t> ParseUInt32(std::string_view text);
// The same for an unsigned 64-bit integer.
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

}  // namespace zumlo
