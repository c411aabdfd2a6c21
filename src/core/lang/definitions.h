#pragma once
// What a run reads of the user command table, kept for as long as it holds: each definition read
// once (its statements as a pending text, read again only after the table changed it), and the
// answers to the look-ups a run asks again and again (a loop asks each place for the same name),
// kept while the table's generation stays the same. Lookups stay at run time, so a definition
// changed between two statements counts.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/texts.h"
#include "lang/cmd_list.h"
#include "lang/stack.h"

namespace zumlo {

class DefinitionCache {
 public:
  // A user definition read: `lines` tells whether it is still what was read, and it is while the
  // table's generation is still `generation`.
  struct Definition {
    const TCmd* cmd = nullptr;
    bool asCommand = false;
    TLang lang = TLang::LANG_EN;
    std::uint64_t generation = 0;
    std::vector<std::string> lines;
    bool ok = false;
    PendingText statements;
    // Made when a place in it is first asked for: where each word of `statements` begins, and
    // where each word of `lines` lies in the lines joined with line breaks (begin, end).
    mutable std::vector<std::uint32_t> statementWords;
    mutable std::vector<std::pair<std::uint32_t, std::uint32_t>> lineWords;
    void IndexWords() const;
  };

  // What Find looks for; each kind keeps its last answer apart.
  enum class Look : std::uint8_t {
    Command,         // a statement word of any letter case; CommandName() keeps it lower-cased
    WhileCondition,  // a while statement's condition word as written
    IfCondition,     // an if statement's
    Marked,          // a definition named as the word with a mark (%) in front
  };

  explicit DefinitionCache(const CmdList& list) : list_(list) {}

  // The definition named `name` (as `look` says), or nullptr.
  const TCmd* Find(Look look, std::string_view name);
  // The word Find(Look::Command, ...) was last asked for, lower-cased.
  const std::string& CommandName() const { return found_[0].name; }

  // `def` read as a command (named `name`, lower-cased) or as a condition, in the current
  // language.
  const Definition& Read(const TCmd& def, bool asCommand, std::string_view name);
  // The characters of definitions read anew since the last call.
  std::size_t TakeCharsRead() { return std::exchange(charsRead_, 0); }
  const std::vector<Definition>& All() const { return definitions_; }
  void Clear() { definitions_.clear(); }

  // A user condition is named as the result condition word.
  bool ResultIsUser();
  // The statements (a bit for each row of the statement table) whose words name a user command
  // as well.
  std::uint32_t NamedStatements() {
    if (named_.generation == list_.Generation() && named_.lang == CurrentLang) return named_.rows;
    return NamedStatementsAgain();
  }

 private:
  struct Found {
    std::uint64_t generation = 0;  // no table has generation 0
    std::string name;
    const TCmd* cmd = nullptr;
  };
  const TCmd* FindAgain(Found& found, std::string_view name, bool lower);
  const TCmd* FindMarked(std::string_view name);
  std::uint32_t NamedStatementsAgain();

  const CmdList& list_;
  std::vector<Definition> definitions_;
  std::size_t charsRead_ = 0;
  // The last answers for Command, WhileCondition and IfCondition.
  Found found_[3];
  // Whether a name of the table begins with a mark, as of the table's generation.
  std::uint64_t markedGeneration_ = 0;
  bool markedNames_ = false;
  struct ByLanguage {
    std::uint64_t generation = 0;
    TLang lang = TLang::LANG_EN;
    std::uint32_t rows = 0;
  };
  ByLanguage result_;
  ByLanguage named_;
};

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline const TCmd* DefinitionCache::Find(Look look, std::string_view name) {
  if (look == Look::Marked) return FindMarked(name);
  Found& found = found_[static_cast<int>(look)];
  const bool lower = look == Look::Command;
  // Names are short: compared here rather than by a call.
  if (found.generation == list_.Generation() && found.name.size() == name.size()) {
    const char* const kept = found.name.data();
    std::size_t i = 0;
    if (lower)
      while (i < name.size() && kept[i] == LowerAsciiChar(name[i])) ++i;
    else
      while (i < name.size() && kept[i] == name[i]) ++i;
    if (i == name.size()) return found.cmd;
  }
  return FindAgain(found, name, lower);
}

}  // namespace zumlo
