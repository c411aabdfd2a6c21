#include "lang/statements.h"

#include "app/words.h"

namespace zumlo {

std::optional<StatementId> FindStatement(std::string_view word) {
  for (std::size_t row = 0; row < kStatementCount; ++row)
    if (LowerEquals(word, *kStatementWords[row])) return static_cast<StatementId>(row);
  return std::nullopt;
}

std::optional<WordRole> RoleOf(std::string_view word) {
  if (const auto statement = FindStatement(word))
    return (kFormRows >> RowOf(*statement) & 1u) != 0 ? WordRole::Structure : WordRole::Statement;
  for (const RoledWord& compound : kCompoundWords)
    if (LowerEquals(word, *compound.word)) return compound.role;
  for (const std::string* condition : kConditionWords)
    if (LowerEquals(word, *condition)) return WordRole::Condition;
  return std::nullopt;
}

}  // namespace zumlo
