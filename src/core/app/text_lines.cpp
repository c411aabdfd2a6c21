#include "app/text_lines.h"

#include <algorithm>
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

TypedLineFile ReadTypedLineFile(const std::filesystem::path& path, TypedLineBounds bounds,
                                LinkRule links) {
  TypedLineFile result;
  std::string text;
  result.reason = ReadWholeFile(path, bounds.bytes, text, links);
  result.bytes = text.size();
  if (result.reason != FileReason::None) {
    result.status = result.reason == FileReason::TooLarge ? TypedLineFile::Status::TooLarge
                                                          : TypedLineFile::Status::CannotRead;
    return result;
  }
  std::replace(text.begin(), text.end(), '\t', ' ');
  TextLines reader(text);
  while (!reader.AtEnd() && result.lines.size() < bounds.lines)
    result.lines.emplace_back(reader.Next());
  if (!reader.AtEnd()) {
    result.status = TypedLineFile::Status::TooLarge;
    result.reason = FileReason::TooLarge;
    result.lines.clear();
  }
  return result;
}

}  // namespace zumlo
