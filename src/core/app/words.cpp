#include "app/words.h"

#include <charconv>
#include <limits>

namespace zumlo {

namespace {
constexpr char kBlank = ' ';

std::size_t LeadingBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == kBlank) ++i;
  return i;
}
}  // namespace

std::string First(std::string& sentence) {
  std::string_view rest = sentence;
  std::string word(FirstWord(rest));
  sentence.erase(0, sentence.size() - rest.size());
  return word;
}

std::string Last(std::string& sentence) {
  std::size_t end = sentence.size();
  std::size_t start = end;
  while (start > 0 && sentence[start - 1] != kBlank) --start;
  std::string word = sentence.substr(start);
  sentence.erase(start);
  Unspace(sentence);
  return word;
}

void Unspace(std::string& sentence) {
  std::string out;
  out.reserve(sentence.size());
  bool pendingBlank = false;
  for (char c : sentence) {
    if (c == kBlank) {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out.push_back(kBlank);
    pendingBlank = false;
    out.push_back(c);
  }
  sentence.swap(out);
}

bool Empty(std::string_view text) {
  return LeadingBlanks(text) == text.size();
}

std::string BodyText(const BodyView& body) {
  if (body.Clean) return std::string(body.Text);
  std::string text;
  text.reserve(body.Text.size());
  std::string_view rest = body.Text;
  for (std::string_view w = FirstWord(rest); !w.empty(); w = FirstWord(rest)) {
    text += w;
    text += ' ';
  }
  return text;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  LowerAsciiInPlace(out);
  return out;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  auto magnitude = ParseUInt32(text);
  if (!magnitude) return std::nullopt;
  std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

namespace {

template <typename Unsigned>
std::optional<Unsigned> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  Unsigned value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::uint32_t> ParseUInt32(std::string_view text) {
  return ParseDigits<std::uint32_t>(text);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
  return ParseDigits<std::uint64_t>(text);
}

std::string Clipped(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    if (seen++ == characters) break;
  }
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
}

}  // namespace zumlo
