#include "lang/cmd_names.h"

#include <algorithm>

#include "app/texts.h"
#include "app/words.h"

namespace zumlo {
namespace {

// A name that holds a blank, or a tab or line break that the input line could never type.
bool OneWord(std::string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
  });
}

bool Reserved(std::string_view name) {
  return BasicCmds().Contains(name) || BasicCnds().Contains(name);
}

NameCheck Problem(NameProblem problem, std::string_view name) {
  NameCheck check{problem, {}};
  switch (problem) {
    case NameProblem::None: break;
    case NameProblem::NotOneWord: check.Message = LMsgErrorJednoSlovo; break;
    case NameProblem::Reserved:
      check.Message.assign(name).append(LMsgErrorRezSlovo1).append(name).append(LMsgErrorRezSlovo2);
      break;
    case NameProblem::SameName: check.Message = MsgErrorRovnakeMeno; break;
    case NameProblem::Exists: check.Message = MsgErrorUzExistuje; break;
  }
  return check;
}

}  // namespace

NameCheck CheckNewName(std::string_view name) {
  if (!name.empty() && !OneWord(name)) return Problem(NameProblem::NotOneWord, name);
  if (Reserved(name)) return Problem(NameProblem::Reserved, name);
  if (name.empty()) return Problem(NameProblem::NotOneWord, name);
  return {};
}

NameCheck CheckRename(const CmdList& list, std::string_view oldName, std::string_view name) {
  if (name == oldName) return Problem(NameProblem::SameName, name);
  if (Reserved(name)) return Problem(NameProblem::Reserved, name);
  if (!OneWord(name)) return Problem(NameProblem::NotOneWord, name);
  if (list.IndexOf(name) >= 0) return Problem(NameProblem::Exists, name);
  return {};
}

std::vector<std::string> NewDefinitionLines(std::string_view name) {
  std::string first = LPrikazCmd;
  first.append(" ").append(name);
  return {first, "  ", LPrikazEndCmd};
}

int RenameInFirstLine(std::vector<std::string>& lines, std::string_view oldName,
                      std::string_view newName) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Empty(lines[i])) continue;
    if (!oldName.empty()) {
      const std::size_t at = lines[i].find(oldName);
      if (at != std::string::npos) lines[i].replace(at, oldName.size(), newName);
    }
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace zumlo
