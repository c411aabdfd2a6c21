#pragma once
// The configuration file zumlo.ini: the start language and named colours. Only ever read.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "app/colors.h"
#include "app/texts.h"

namespace zumlo {

// Reads zumlo.ini from `path` (the working directory's file by default) if it exists: a "lang"
// line followed by sk or en sets the language; a "colors" ... "*colors" section adds colours to
// `colors`. Any other line is a comment. A missing file changes nothing.
void ReadZumloIni(TColorStringList& colors, const std::filesystem::path& path = "zumlo.ini");
// The same, from an open stream.
void ReadZumloIni(TColorStringList& colors, std::istream& in);
// The same from the text of a zumlo.ini, setting no language: gives the language it sets.
std::optional<TLang> ReadZumloIniText(TColorStringList& colors, std::string_view text);

// The line after the last "teacher" line of zumlo.ini (the teacher's password hash, read by
// ReadTeacherPassword): nothing when there is no such line, an empty text when the file ends
// right after it.
std::optional<std::string> ReadTeacherLine(std::istream& in);

}  // namespace zumlo
