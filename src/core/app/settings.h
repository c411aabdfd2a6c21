#pragma once
// Zumlo's settings in layers: zumlo.ini is read from the system-wide file, the user's own file
// and the working folder's file, in that order, later lines winning (a language set later, a
// colour named again). When no file sets the language, the desktop's language decides. The
// language chosen in the window's menu is remembered in the user's file. The teacher's lines
// keep their own rule (teacher_password.h: the system-wide file, then the working folder's; the
// user's own file is not read for them).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/colors.h"
#include "app/texts.h"
#include "app/file_io.h"

namespace zumlo {

// The three zumlo.ini files in the order they are read: SystemZumloIni(), UserZumloIni() (left
// out when the user has no home folder) and "zumlo.ini" in the working folder.
std::vector<std::filesystem::path> ZumloIniLayers();
// Makes ZumloIniLayers() give `files` from now on (tests keep away from the machine's files).
void OverrideZumloIniLayers(std::vector<std::filesystem::path> files);

// Reads the colours of every file of `files` in order into `colors` and gives the language the
// last "lang" line of them sets, if any. A missing file, or one that cannot be read (a folder, a
// pipe, no permission, larger than kMaxZumloIniBytes), is passed over without a word.
std::optional<TLang> ReadZumloIniLayers(TColorStringList& colors,
                                        const std::vector<std::filesystem::path>& files);

// The language the desktop runs in, as a locale name ("sk_SK.UTF-8", "en-GB"): on Unix the
// first of LC_ALL, LC_MESSAGES and LANG that is set, with LANGUAGE's first entry before it
// unless the locale is C or POSIX; on Windows the language of the user's interface.
std::string DesktopLocale();
// Slovak for a locale of the Slovak language ("sk", "sk_SK.UTF-8", "SK-sk"), else English.
TLang LangOfLocale(std::string_view locale);

// Reads the layers with ReadZumloIniLayers and sets the language they give, or else that of
// `desktopLocale`.
void ApplyZumloIniLayers(TColorStringList& colors, const std::vector<std::filesystem::path>& files,
                         std::string_view desktopLocale);

// The text of a zumlo.ini with `lang` set as its language: the value line after the "lang" line
// that counts is replaced (a value that is neither sk nor en is kept, the new value going in
// before it), or a "lang" line and its value are added at the end, with the file's own line ends;
// every other byte stays as it was.
std::string WithLanguageLine(std::string_view text, TLang lang);
// Remembers `lang` in the user's file `userIni` (made, with its folder, when missing): one line
// changed, the rest kept byte for byte, written safely. A file that exists and cannot be read is
// left alone. Gives why it could not be written, or None.
FileReason RememberLanguage(const std::filesystem::path& userIni, TLang lang);

}  // namespace zumlo
