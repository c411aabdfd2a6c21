#include "app/config.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/text_lines.h"
#include "app/texts.h"
#include "app/words.h"

namespace zumlo {

namespace {

// Components are bytes: a larger number skips the line rather than entering a wrapped value.
std::optional<int> Component(std::string_view word) {
  auto value = ParseUInt32(word);
  if (!value || *value > 255) return std::nullopt;
  return static_cast<int>(*value);
}

void ReadColorLine(TColorStringList& colors, std::string line) {
  std::string name = LowerAscii(First(line));
  auto red = Component(First(line));
  auto green = Component(First(line));
  auto blue = Component(line);
  if (red && green && blue) colors.AddColor(name, MakeColor(*red, *green, *blue));
}

void ReadColors(TColorStringList& colors, TextLines& lines) {
  while (!lines.AtEnd()) {
    std::string line(lines.Next());
    if (LowerAscii(line) == "*colors") return;
    ReadColorLine(colors, line);
  }
}

void ReadLanguage(TextLines& lines, std::optional<TLang>& lang) {
  if (lines.AtEnd()) return;
  std::string code = LowerAscii(lines.Next());
  if (code == "sk")
    lang = TLang::LANG_SK;
  else if (code == "en")
    lang = TLang::LANG_EN;
}

}  // namespace

std::optional<TLang> ReadZumloIniText(TColorStringList& colors, std::string_view text) {
  TextLines lines(text);
  std::optional<TLang> lang;
  while (!lines.AtEnd()) {
    std::string keyword = LowerAscii(lines.Next());
    if (keyword == "colors") ReadColors(colors, lines);
    if (keyword == "lang") ReadLanguage(lines, lang);
  }
  return lang;
}

void ReadZumloIni(TColorStringList& colors, std::istream& in) {
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (const auto lang = ReadZumloIniText(colors, text)) SetLang(*lang);
}

std::optional<std::string> ReadTeacherLine(std::istream& in) {
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TextLines lines(text);
  std::optional<std::string> hash;
  while (!lines.AtEnd()) {
    // Unlike the other keywords, blanks around "teacher" do not matter: a line that only looks
    // like it to a reader must not leave the password unread.
    std::string_view keyword = lines.Next();
    const auto first = keyword.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    keyword = keyword.substr(first, keyword.find_last_not_of(" \t") - first + 1);
    if (LowerAscii(keyword) != "teacher") continue;
    hash = std::string(lines.Next());
  }
  return hash;
}

void ReadZumloIni(TColorStringList& colors, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  if (in) ReadZumloIni(colors, in);
}

}  // namespace zumlo
