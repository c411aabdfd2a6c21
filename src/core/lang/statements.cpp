#include "lang/statements.h"

#include "app/words.h"

namespace zumlo {

std::optional<StatementId> FindStatement(std::string_view word) {
  for (std::size_t row = 0; row < kStatementCount; ++row)
    if (LowerEquals(word, *kStatementWords[row])) return static_cast<StatementId>(row);
  return std::nullopt;
}

}  // namespace zumlo
