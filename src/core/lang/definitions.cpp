#include "lang/definitions.h"

#include "lang/parsers.h"
#include "lang/statements.h"
#include "app/words.h"

namespace zumlo {

const TCmd* DefinitionCache::FindAgain(Found& found, std::string_view name, bool lower) {
  found.name.assign(name);
  if (lower) LowerAsciiInPlace(found.name);
  found.cmd = list_.Find(found.name);
  found.generation = list_.Generation();
  return found.cmd;
}

const TCmd* DefinitionCache::FindMarked(std::string_view name) {
  if (markedGeneration_ != list_.Generation()) {
    markedGeneration_ = list_.Generation();
    markedNames_ = false;
    for (int i = 0; i < list_.Count(); ++i)
      if (list_.Name(i).starts_with('%')) markedNames_ = true;
  }
  if (!markedNames_) return nullptr;
  std::string marked = "%";
  marked += name;
  return list_.Find(marked);
}

const DefinitionCache::Definition& DefinitionCache::Read(const TCmd& def, bool asCommand,
                                                         std::string_view name) {
  const std::uint64_t generation = list_.Generation();
  for (Definition& d : definitions_)
    if (d.cmd == &def && d.asCommand == asCommand && d.lang == CurrentLang) {
      // While the table stays the same, so do its definitions.
      if (d.generation != generation) {
        if (d.lines != def.Lines) {
          definitions_.clear();
          break;
        }
        d.generation = generation;
      }
      return d;
    }
  if (definitions_.size() >= 256) definitions_.clear();
  Definition d;
  d.cmd = &def;
  d.asCommand = asCommand;
  d.lang = CurrentLang;
  d.generation = generation;
  d.lines = def.Lines;
  for (const std::string& line : def.Lines) charsRead_ += line.size() + 1;
  std::string ignoredMessage;
  const std::string statements = asCommand ? GetPrikaz(std::string(name), def.Lines, d.ok,
                                                       ignoredMessage)
                                           : GetCond(def.Lines, d.ok, ignoredMessage).Cmds;
  d.statements = PendingText(statements);
  definitions_.push_back(std::move(d));
  return definitions_.back();
}

bool DefinitionCache::ResultIsUser() {
  if (result_.generation != list_.Generation() || result_.lang != CurrentLang) {
    result_.generation = list_.Generation();
    result_.lang = CurrentLang;
    result_.rows = list_.IndexOf(LResultCmd) >= 0 ? 1 : 0;
  }
  return result_.rows != 0;
}

static_assert(kStatementCount <= 32, "NamedStatements has a bit for each statement");

std::uint32_t DefinitionCache::NamedStatementsAgain() {
  named_.generation = list_.Generation();
  named_.lang = CurrentLang;
  named_.rows = 0;
  if (list_.Count() != 0)
    for (std::size_t row = 0; row < kStatementCount; ++row)
      if (list_.IndexOf(*kStatementWords[row]) >= 0) named_.rows |= 1u << row;
  return named_.rows;
}

}  // namespace zumlo
