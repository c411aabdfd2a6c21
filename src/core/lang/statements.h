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
#define X(id, word, kind) id,
#include "lang/statements.inc"
#undef X
};

enum class StatementKind : std::uint8_t { Simple, Other };

inline constexpr std::array kStatementWords = {
#define X(id, word, kind) static_cast<const std::string*>(&word),
#include "lang/statements.inc"
#undef X
};
inline constexpr std::size_t kStatementCount = kStatementWords.size();

inline constexpr std::array kStatementKinds = {
#define X(id, word, kind) StatementKind::kind,
#include "lang/statements.inc"
#undef X
};

// The built-in condition words, in the order CmdCond compares them (the words of BasicCnds).
inline constexpr std::array<const std::string*, 6> kConditionWords = {
    &LTehlaCmd, &LStenaCmd, &LNahodaCmd,
    &LVolnoCmd, &LZnackaCmd, &LResultCmd};

constexpr int RowOf(StatementId id) { return static_cast<int>(id); }
constexpr StatementKind KindOf(StatementId id) { return kStatementKinds[RowOf(id)]; }

// The statements whose words begin the rewritten texts (a bit for each row).
inline constexpr std::uint32_t kFormRows = 1u << RowOf(StatementId::Repeat) |
                                           1u << RowOf(StatementId::While) |
                                           1u << RowOf(StatementId::If);

// The statement whose word (of the current language) is `word` in any letter case.
std::optional<StatementId> FindStatement(std::string_view word);

}  // namespace zumlo
