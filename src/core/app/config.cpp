#include "app/config.h"

#include <fstream>
#include <string>
#include <string_view>

#include "app/texts.h"
#include "lang/words.h"

namespace zumlo {

namespace {

// Reads one line and removes its line end: CR LF, LF or CR.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  int c = in.get();
  if (c == std::char_traits<char>::eof()) return false;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      break;
    }
    line += static_cast<char>(c);
  }
  return true;
}

// Editors that save UTF-8 may put a byte-order mark in front of the first line.
void SkipByteOrderMark(std::istream& in) {
  if (in.peek() != 0xEF) return;
  char mark[3] = {};
  in.read(mark, 3);
  if (in.gcount() == 3 && std::string_view(mark, 3) == "\xEF\xBB\xBF") return;
  in.clear();
  in.seekg(0);
}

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

void ReadColors(TColorStringList& colors, std::istream& in) {
  std::string line;
  while (ReadLine(in, line)) {
    if (LowerAscii(line) == "*colors") return;
    ReadColorLine(colors, line);
  }
}

void ReadLanguage(std::istream& in) {
  std::string line;
  if (!ReadLine(in, line)) return;
  std::string code = LowerAscii(line);
  if (code == "sk")
    SetLang(TLang::LANG_SK);
  else if (code == "en")
    SetLang(TLang::LANG_EN);
}

}  // namespace

void ReadZumloIni(TColorStringList& colors, std::istream& in) {
  std::string line;
  SkipByteOrderMark(in);
  while (ReadLine(in, line)) {
    std::string keyword = LowerAscii(line);
    if (keyword == "colors") ReadColors(colors, in);
    if (keyword == "lang") ReadLanguage(in);
  }
}

std::optional<std::string> ReadTeacherLine(std::istream& in) {
  std::optional<std::string> hash;
  std::string line;
  SkipByteOrderMark(in);
  while (ReadLine(in, line)) {
    if (LowerAscii(line) != "teacher") continue;
    if (!ReadLine(in, line)) line.clear();
    hash = line;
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
