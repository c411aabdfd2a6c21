// The statement table against the lists made beside it: the reserved words and the condition
// words of both languages, and the role of every word of the table.

#include "lang/statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zumlo {

// The language of a row by its name in ctest's list and in a failure.
static void PrintTo(TLang lang, std::ostream* os) {
  *os << (lang == TLang::LANG_SK ? "Slovak" : "English");
}

namespace {

bool Unreserved(std::size_t row) {
  return std::ranges::find(kUnreservedStatements, static_cast<StatementId>(row)) !=
         kUnreservedStatements.end();
}

class StatementsTest : public testing::TestWithParam<TLang> {
 protected:
  void SetUp() override { SetLang(GetParam()); }
  void TearDown() override { SetLang(TLang::LANG_EN); }
};

// The reserved list is kept by hand (a few statement words stay free as names); it must hold
// exactly the table's reserved statement words and its compound words, and the condition list
// exactly the table's condition words.
TEST_P(StatementsTest, ReservedListsAgreeWithTheTable) {
  std::set<std::string> expected;
  for (std::size_t row = 0; row < kStatementCount; ++row) {
    const std::string& word = *kStatementWords[row];
    EXPECT_EQ(BasicCmds().Contains(word), !Unreserved(row)) << word;
    if (!Unreserved(row)) expected.insert(word);
  }
  for (const RoledWord& compound : kCompoundWords) {
    EXPECT_TRUE(BasicCmds().Contains(*compound.word)) << *compound.word;
    expected.insert(*compound.word);
  }
  const auto& reserved = BasicCmds().Words();
  EXPECT_EQ(std::set<std::string>(reserved.begin(), reserved.end()), expected);

  std::set<std::string> conditions;
  for (const std::string* word : kConditionWords) conditions.insert(*word);
  const auto& basic = BasicCnds().Words();
  EXPECT_EQ(std::set<std::string>(basic.begin(), basic.end()), conditions);
}

TEST_P(StatementsTest, EveryWordHasItsRoleInAnyLetterCase) {
  auto upper = [](std::string word) {
    std::ranges::transform(word, word.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return word;
  };
  for (std::size_t row = 0; row < kStatementCount; ++row) {
    const auto id = static_cast<StatementId>(row);
    const bool compound =
        id == StatementId::Repeat || id == StatementId::While || id == StatementId::If;
    const WordRole role = compound ? WordRole::Structure : WordRole::Statement;
    EXPECT_EQ(RoleOf(*kStatementWords[row]), role) << *kStatementWords[row];
    EXPECT_EQ(RoleOf(upper(*kStatementWords[row])), role) << *kStatementWords[row];
  }
  for (const RoledWord& compound : kCompoundWords)
    EXPECT_EQ(RoleOf(*compound.word), compound.role) << *compound.word;
  for (const std::string* word : kConditionWords)
    EXPECT_EQ(RoleOf(*word), WordRole::Condition) << *word;
  for (const char* word : {"", "kroky", "stepp", "3", "cervena", "red"})
    EXPECT_EQ(RoleOf(word), std::nullopt) << word;
  EXPECT_EQ(RoleOf(GetParam() == TLang::LANG_SK ? "step" : "krok"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StatementsTest,
                         testing::Values(TLang::LANG_SK, TLang::LANG_EN), [](const auto& info) {
                           return info.param == TLang::LANG_SK ? "Slovak" : "English";
                         });

}  // namespace
}  // namespace zumlo
