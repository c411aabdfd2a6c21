#pragma once
// The rules for the names of user commands and conditions in the command dictionary, and the
// text changes that come with a new name. The window only shows what these return.

#include <string>
#include <string_view>
#include <vector>

#include "lang/cmd_list.h"

namespace zumlo {

enum class NameProblem {
  None,
  NotOneWord,  // empty, or holds a blank: LMsgErrorJednoSlovo
  Reserved,    // a reserved or condition word of the current language: LMsgErrorRezSlovo1/2
  SameName,    // renaming to exactly the old name: MsgErrorRovnakeMeno (an information)
  Exists,      // renaming to the name of a definition, ignoring case: MsgErrorUzExistuje
};

struct NameCheck {
  NameProblem Problem = NameProblem::None;
  // The message to show, in the current language; empty when the name is accepted.
  std::string Message;
  bool Accepted() const { return Problem == NameProblem::None; }
};

// A name for a new definition. A name already in the table is accepted: the dictionary then
// opens that definition.
NameCheck CheckNewName(std::string_view name);
// A new name for the definition named `oldName`.
NameCheck CheckRename(const CmdList& list, std::string_view oldName, std::string_view name);

// The lines of a new user command: the command keyword, a blank and the name; two blanks; the
// end word.
std::vector<std::string> NewDefinitionLines(std::string_view name);

// Renaming in the text: on the first line that is not blank, when it begins with the command or
// condition keyword, the word after the keyword becomes `newName` if it is `oldName` (in any
// letter case); nothing else of the text changes, neither other words holding the old name
// (the keyword itself among them) nor later lines. Returns the index of that line, -1 when
// every line is blank.
int RenameInFirstLine(std::vector<std::string>& lines, std::string_view oldName,
                      std::string_view newName);

}  // namespace zumlo
