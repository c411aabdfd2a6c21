#pragma once
// Reads a definition of the command dictionary as running it would, without running anything,
// and tells the first problem the statement parsers find. The dictionary shows it under its
// editor as a hint; it never keeps a definition from being stored or run.

#include <string>
#include <string_view>
#include <vector>

#include "app/colors.h"

namespace zumlo {

// The message, in the current language, that running the definition `lines` named `name` would
// end with because a statement in it does not parse; empty when every statement parses.
// A definition beginning with the condition keyword is read as a user condition, any other as a
// user command. Words that are no statements are not looked at here (they fail only when run,
// and the editor's highlighting shows them). When every statement parses, a command named like a
// statement word is told that typing the name runs the statement first and then the command.
std::string DefinitionProblem(std::string_view name, const std::vector<std::string>& lines,
                              const TColorStringList& defColors);

}  // namespace zumlo
