#pragma once
// The statement table: every statement of the language once, with the id code names it by and
// its word (`statements.inc`). The interpreter's dispatch rows, its word table, the reserved
// words and the dictionary's highlighting all come from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/texts.h"

namespace zumlo {

enum class StatementId : std::uint8_t {
#define X(id, word) id,
#include "lang/statements.inc"
#undef X
};

inline constexpr std::array kStatementWords = {
#define X(id, word) static_cast<const std::string*>(&word),
#include "lang/statements.inc"
#undef X
};
inline constexpr std::size_t kStatementCount = kStatementWords.size();

// The built-in condition words, in the order CmdCond compares them (the words of BasicCnds).
inline constexpr std::array<const std::string*, 6> kConditionWords = {
    &LTehlaCmd, &LStenaCmd, &LNahodaCmd,
    &LVolnoCmd, &LZnackaCmd, &LResultCmd};

constexpr int RowOf(StatementId id) { return static_cast<int>(id); }

// The statement whose word (of the current language) is `word` in any letter case.
std::optional<StatementId> FindStatement(std::string_view word);

}  // namespace zumlo
