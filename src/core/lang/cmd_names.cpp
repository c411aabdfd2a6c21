#include "lang/cmd_names.h"

#include <algorithm>
#include <utility>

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
    std::string& line = lines[i];
    if (Empty(line)) continue;
    // The keyword is the line's first word, the name the word after it.
    auto wordAt = [&line](std::size_t from) {
      const std::size_t begin = std::min(line.find_first_not_of(' ', from), line.size());
      const std::size_t end = std::min(line.find(' ', begin), line.size());
      return std::pair{begin, end};
    };
    const auto [keyBegin, keyEnd] = wordAt(0);
    const std::string_view keyword = std::string_view(line).substr(keyBegin, keyEnd - keyBegin);
    if (keyword != LPrikazCmd && keyword != LPodmienkaCmd) return static_cast<int>(i);
    const auto [nameBegin, nameEnd] = wordAt(keyEnd);
    const std::string_view name = std::string_view(line).substr(nameBegin, nameEnd - nameBegin);
    if (!oldName.empty() && EqualsIgnoreCase(name, oldName))
      line.replace(nameBegin, nameEnd - nameBegin, newName);
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace zumlo
