#include "app/text_lines.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace zumlo {

TextLines::TextLines(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

std::string_view TextLines::Next() {
  ++number_;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  const std::string_view line = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  TextLines reader(text);
  while (!reader.AtEnd()) lines.emplace_back(reader.Next());
  return lines;
}

std::optional<std::vector<std::string>> ReadTypedLineFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (std::filesystem::is_directory(path, ec) || !in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  std::replace(text.begin(), text.end(), '\t', ' ');
  return SplitLines(text);
}

}  // namespace zumlo
