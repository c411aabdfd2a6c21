// The command dictionary of the web page: the window's TCmdForm without its widgets, over the
// session's own command table, with the same name rules (cmd_names) and hint (definition_check).

#include <algorithm>

#include "app/texts.h"
#include "app/words.h"
#include "lang/cmd_names.h"
#include "lang/definition_check.h"
#include "lang/statements.h"
#include "web/web_engine.h"
#include "web/web_engine_dictionary.h"

namespace zumlo {
namespace {

// The length of UTF-8 text in UTF-16 units, which the editor counts its caret in.
int Utf16Length(std::string_view text) {
  int units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

// The editor's text as its lines; no text, no lines.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) {
      lines.push_back(text.substr(begin));
      return lines;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

}  // namespace

std::vector<std::string> WebEngine::CommandNames() const {
  const CmdList& list = session_->cmdList;
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.Name(i));
  return names;
}

int WebEngine::DictionaryItem() const {
  return dictionary_->HasItem() ? dictionary_->Item : -1;
}

std::string WebEngine::DictionaryTitle() const {
  switch (dictionary_->Title) {
    case Dictionary::TitleForm::Window: return LMenuSlovnik;
    case Dictionary::TitleForm::Empty: return {};
    case Dictionary::TitleForm::Keyword: return LPrikazCmd + " " + dictionary_->TitleName;
    case Dictionary::TitleForm::Bare: return dictionary_->TitleName;
  }
  return {};
}

void WebEngine::ReloadDictionaryLang() {
  if (dictionary_->HasItem())
    dictionary_->ShowDefinitionTitle();
  else
    dictionary_->Title = Dictionary::TitleForm::Window;
}

std::string WebEngine::DefinitionText() const {
  if (!dictionary_->HasItem()) return {};
  std::string text;
  const std::vector<std::string>& lines = session_->cmdList.Cmd(dictionary_->Item).Lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

int WebEngine::DefinitionCaret() const {
  if (!dictionary_->HasItem()) return 0;
  const int caret = session_->cmdList.Cmd(dictionary_->Item).CaretPos;
  return std::clamp(caret, 0, Utf16Length(DefinitionText()));
}

std::string WebEngine::EditDefinition(const std::string& text) {
  if (Running() || !dictionary_->HasItem()) return {};
  session_->cmdList.Cmd(dictionary_->Item).Lines = TextLines(text);
  session_->globals.WasChanged = true;
  return DefinitionHint();
}

void WebEngine::KeepCaret(int caret) {
  if (!dictionary_->HasItem()) return;
  const CmdList& list = session_->cmdList;
  if (list.Cmd(dictionary_->Item).CaretPos != caret)
    session_->cmdList.Cmd(dictionary_->Item).CaretPos = caret;
}

std::string WebEngine::DefinitionHint() const {
  if (!dictionary_->HasItem()) return {};
  const CmdList& list = session_->cmdList;
  const int item = dictionary_->Item;
  return DefinitionProblem(list.Name(item), list.Cmd(item).Lines, session_->DefColors);
}

void WebEngine::ChooseCommand(int index) {
  if (Running() || index == DictionaryItem()) return;
  dictionary_->Item = -1;
  if (index < 0 || index >= session_->cmdList.Count()) {
    dictionary_->Title = Dictionary::TitleForm::Empty;
    return;
  }
  dictionary_->Item = index;
  dictionary_->ShowDefinitionTitle();
}

std::string WebEngine::NewCommand(const std::string& name) {
  if (Running()) return {};
  const NameCheck check = CheckNewName(name);
  if (!check.Accepted()) return check.Message;
  CmdList& list = session_->cmdList;
  int index = list.IndexOf(name);
  if (index < 0) {
    index = list.Add(name, TCmd{NewDefinitionLines(name), 0});
    TCmd& cmd = list.Cmd(index);
    // On the middle line, after its two blanks.
    cmd.CaretPos = Utf16Length(cmd.Lines.front()) + 3;
  }
  dictionary_->Item = index;
  session_->globals.WasChanged = true;
  // The name as typed, also when it opened a definition written in other letter case.
  dictionary_->Title = Dictionary::TitleForm::Keyword;
  dictionary_->TitleName = name;
  return {};
}

std::vector<std::string> WebEngine::RenameCommand(const std::string& name) {
  if (Running() || !dictionary_->HasItem()) return {};
  CmdList& list = session_->cmdList;
  const int item = dictionary_->Item;
  const std::string old = list.Name(item);
  const NameCheck check = CheckRename(list, old, name);
  if (check.Problem == NameProblem::SameName) return {"information", check.Message};
  if (!check.Accepted()) return {"error", check.Message};
  list.Rename(item, name);
  RenameInFirstLine(list.Cmd(item).Lines, old, name);
  session_->globals.WasChanged = true;
  dictionary_->ShowDefinitionTitle();
  return {};
}

std::string WebEngine::DeleteQuestion() const {
  if (!dictionary_->HasItem()) return {};
  return LZmazatPrikaz + " \"" + session_->cmdList.Name(dictionary_->Item) + "\"?";
}

void WebEngine::DeleteCommand() {
  if (Running() || !dictionary_->HasItem()) return;
  CmdList& list = session_->cmdList;
  const int deleted = dictionary_->Item;
  list.Remove(deleted);
  session_->globals.WasChanged = true;
  dictionary_->Item = -1;
  if (list.Count() == 0) {
    dictionary_->Title = Dictionary::TitleForm::Empty;
    return;
  }
  // The one before it, or the new first.
  dictionary_->Item = std::max(deleted - 1, 0);
  dictionary_->Title = Dictionary::TitleForm::Bare;
  dictionary_->TitleName = list.Name(dictionary_->Item);
}

WebEngine::EditorWordLists WebEngine::EditorWords() const {
  EditorWordLists lists;
  // Every word of the statement table, the compound statements and the conditions, in the list
  // of the class the editor gives it.
  auto add = [&lists](const std::string& text) {
    const std::string word = LowerAscii(text);
    const std::optional<WordRole> role = RoleOf(word);
    if (!role) return;
    std::vector<std::string>* list = nullptr;
    switch (*role) {
      case WordRole::Statement: list = &lists.Statement; break;
      case WordRole::Structure: list = &lists.Structure; break;
      case WordRole::End: list = &lists.End; break;
      case WordRole::Condition: list = &lists.Condition; break;
    }
    if (std::find(list->begin(), list->end(), word) == list->end()) list->push_back(word);
  };
  for (const std::string* word : kStatementWords) add(*word);
  for (const RoledWord& compound : kCompoundWords) add(*compound.word);
  for (const std::string* condition : kConditionWords) add(*condition);
  lists.Colour.push_back(LowerAscii(LPoslednaFCmd));
  const TColorStringList& colours = session_->DefColors;
  for (int i = 0; i < colours.Count(); ++i) lists.Colour.push_back(LowerAscii(colours.Name(i)));
  lists.Name = CommandNames();
  return lists;
}

double WebEngine::DictionaryChanges() const {
  return static_cast<double>(session_->cmdList.Generation());
}

}  // namespace zumlo
