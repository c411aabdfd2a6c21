#include "app/settings.h"

#include <cstdlib>
#include <mutex>

#include "app/config.h"
#include "app/teacher_password.h"
#include "app/user_folders.h"
#include "app/words.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zumlo {

namespace fs = std::filesystem;

namespace {

std::mutex gLayersMutex;
std::optional<std::vector<fs::path>> gLayers;

// One line of a text: where it begins, where its characters end and where its line end ends.
struct LineSpan {
  std::size_t begin, end, next;
};

// The lines of `text` as TextLines hands them out (a byte-order mark before the first).
std::vector<LineSpan> Lines(std::string_view text) {
  std::vector<LineSpan> lines;
  std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back({at, text.size(), text.size()});
      break;
    }
    std::size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    lines.push_back({at, end, next});
    at = next;
  }
  return lines;
}

std::string_view LangCode(TLang lang) {
  return lang == TLang::LANG_SK ? "sk" : "en";
}

}  // namespace

std::vector<fs::path> ZumloIniLayers() {
  {
    std::lock_guard lock(gLayersMutex);
    if (gLayers) return *gLayers;
  }
  std::vector<fs::path> files{SystemZumloIni()};
  if (auto user = UserZumloIni(); !user.empty()) files.push_back(std::move(user));
  files.emplace_back("zumlo.ini");
  return files;
}

void OverrideZumloIniLayers(std::vector<fs::path> files) {
  std::lock_guard lock(gLayersMutex);
  gLayers = std::move(files);
}

std::optional<TLang> ReadZumloIniLayers(TColorStringList& colors,
                                        const std::vector<fs::path>& files) {
  std::optional<TLang> lang;
  for (const fs::path& file : files) {
    if (file.empty()) continue;
    std::string text;
    if (ReadWholeFile(file, kMaxZumloIniBytes, text) != FileReason::None) continue;
    if (const auto set = ReadZumloIniText(colors, text)) lang = set;
  }
  return lang;
}

std::string DesktopLocale() {
#ifdef _WIN32
  // The language of the user's interface (not of the number formats).
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  std::string locale;
  if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                       LOCALE_NAME_MAX_LENGTH, 0) > 0)
    for (const wchar_t* c = name; *c; ++c) locale += *c < 128 ? static_cast<char>(*c) : '?';
  return locale;
#else
  auto variable = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  std::string locale = variable("LC_ALL");
  if (locale.empty()) locale = variable("LC_MESSAGES");
  if (locale.empty()) locale = variable("LANG");
  const bool plain =
      locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
  const std::string language = variable("LANGUAGE");
  if (!plain && !language.empty()) {
    const std::string first = language.substr(0, language.find(':'));
    if (!first.empty()) return first;
  }
  return locale;
#endif
}

TLang LangOfLocale(std::string_view locale) {
  const bool slovak = locale.size() >= 2 && LowerAsciiChar(locale[0]) == 's' &&
                      LowerAsciiChar(locale[1]) == 'k' &&
                      (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' ||
                       locale[2] == '.' || locale[2] == '@');
  return slovak ? TLang::LANG_SK : TLang::LANG_EN;
}

void ApplyZumloIniLayers(TColorStringList& colors, const std::vector<fs::path>& files,
                         std::string_view desktopLocale) {
  SetLang(ReadZumloIniLayers(colors, files).value_or(LangOfLocale(desktopLocale)));
}

std::string WithLanguageLine(std::string_view text, TLang lang) {
  const std::vector<LineSpan> lines = Lines(text);
  auto lower = [&](std::size_t i) {
    return LowerAscii(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
  };
  // The "lang" line that counts, found as the reader finds it: colour sections are skipped and
  // the line after "lang" is its value, not a keyword.
  std::optional<std::size_t> langLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string keyword = lower(i);
    if (keyword == "colors") {
      while (i + 1 < lines.size() && lower(i + 1) != "*colors") ++i;
      ++i;
    } else if (keyword == "lang") {
      langLine = i;
      ++i;
    }
  }
  std::string_view eol = "\n";
  if (!lines.empty() && lines[0].end < lines[0].next)
    eol = text.substr(lines[0].end, lines[0].next - lines[0].end);
  const std::string code(LangCode(lang));
  std::string out(text);
  if (!langLine) {
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
    if (out == "\xEF\xBB\xBF" + std::string(eol)) out.resize(3);
    return out + "lang" + std::string(eol) + code + std::string(eol);
  }
  const LineSpan& keyword = lines[*langLine];
  if (*langLine + 1 < lines.size()) {
    const LineSpan& value = lines[*langLine + 1];
    const std::string old = lower(*langLine + 1);
    if (old == "sk" || old == "en") return out.replace(value.begin, value.end - value.begin, code);
    return out.insert(value.begin, code + std::string(eol));
  }
  // "lang" is the last line.
  if (keyword.end == keyword.next) return out + std::string(eol) + code + std::string(eol);
  return out + code + std::string(eol);
}

FileReason RememberLanguage(const fs::path& userIni, TLang lang) {
  if (userIni.empty()) return FileReason::NoFolder;
  std::string text;
  const FileReason read = ReadWholeFile(userIni, kMaxZumloIniBytes, text);
  if (read != FileReason::None && read != FileReason::NoFile) return read;
  const std::string changed = WithLanguageLine(text, lang);
  if (read == FileReason::None && changed == text) return FileReason::None;
  std::error_code ec;
  fs::create_directories(userIni.parent_path(), ec);
  return WriteWholeFile(userIni, changed);
}

}  // namespace zumlo
