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

// The further words of the compound statements and the words of the definitions, each with
// what it does in a text: a Structure word opens or divides a statement or a definition, an End
// word closes one.
enum class WordRole : std::uint8_t { Statement, Structure, End, Condition };
struct RoledWord {
  const std::string* word;
  WordRole role;
};
inline constexpr std::array kCompoundWords = {
    RoledWord{&LKratCmd, WordRole::Structure},  RoledWord{&LOpakujEndCmd, WordRole::End},
    RoledWord{&LRobCmd, WordRole::Structure},   RoledWord{&LKymEndCmd, WordRole::End},
    RoledWord{&LTakCmd, WordRole::Structure},   RoledWord{&LInakCmd, WordRole::Structure},
    RoledWord{&LAkEndCmd, WordRole::End},       RoledWord{&LJeCmd, WordRole::Structure},
    RoledWord{&LNieCmd, WordRole::Structure},   RoledWord{&LPrikazCmd, WordRole::Structure},
    RoledWord{&LPrikazEndCmd, WordRole::End},   RoledWord{&LPodmienkaCmd, WordRole::Structure},
    RoledWord{&LPodmienkaEndCmd, WordRole::End}};

// The statements whose words are not reserved: a user's command or condition may be named so
// (the name then stands for the user's definition). Every other statement word, every compound
// word and every condition word is reserved (BasicCmds, BasicCnds); a test holds the two lists
// to this.
inline constexpr std::array kUnreservedStatements = {StatementId::Move, StatementId::Stop,
                                                     StatementId::Pause, StatementId::PutColour};

constexpr int RowOf(StatementId id) { return static_cast<int>(id); }
constexpr StatementKind KindOf(StatementId id) { return kStatementKinds[RowOf(id)]; }

// The statements whose words begin the rewritten texts (a bit for each row).
inline constexpr std::uint32_t kFormRows = 1u << RowOf(StatementId::Repeat) |
                                           1u << RowOf(StatementId::While) |
                                           1u << RowOf(StatementId::If);

// What `word` (any letter case) is in the current language: the first word of a compound
// statement (Repeat, While, If) is a Structure word, the other statements' words are Statement
// words; nothing when it is none of the table's words.
std::optional<WordRole> RoleOf(std::string_view word);

// The statement whose word (of the current language) is `word` in any letter case.
std::optional<StatementId> FindStatement(std::string_view word);

}  // namespace zumlo
