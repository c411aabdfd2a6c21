// The word table: every statement and condition word of both languages has its row, in any
// letter case, and taking a word off a padded text gives the word, the rest and the row.

#include "lang/word_table.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/stack.h"

namespace zumlo {
namespace {

std::string Upper(std::string word) {
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return word;
}

TEST(WordTableTest, EveryWordHasItsRowInAnyLetterCase) {
  for (TLang lang : {TLang::LANG_SK, TLang::LANG_EN}) {
    SetLang(lang);
    WordTable table;
    table.Build();
    for (std::size_t row = 0; row < kStatementCount; ++row) {
      const std::string& word = *kStatementWords[row];
      EXPECT_EQ(table.LookUp(word), static_cast<int>(row)) << word;
      EXPECT_EQ(table.LookUp(Upper(word)), static_cast<int>(row)) << word;
    }
    for (std::size_t i = 0; i < kConditionWords.size(); ++i)
      EXPECT_EQ(table.LookUp(*kConditionWords[i]), WordTable::kConditionRow + static_cast<int>(i));
    // Near misses: a letter more or less, a statement word of the other language, no word.
    for (const char* word : {"kro", "kroky", "stepp", "ste", "", "[rok", "k@ok", "krok8"})
      EXPECT_EQ(table.LookUp(word), -1) << word;
    EXPECT_EQ(table.LookUp(lang == TLang::LANG_SK ? "step" : "krok"), -1);
  }
  SetLang(TLang::LANG_EN);
}

TEST(WordTableTest, TheTableFollowsTheLanguage) {
  SetLang(TLang::LANG_SK);
  WordTable table;
  table.Update();
  EXPECT_EQ(table.LookUp("krok"), RowOf(StatementId::Step));
  SetLang(TLang::LANG_EN);
  table.Update();
  EXPECT_EQ(table.LookUp("krok"), -1);
  EXPECT_EQ(table.LookUp("Step"), RowOf(StatementId::Step));
}

TEST(WordTableTest, TakingAWordGivesTheWordTheRestAndTheRow) {
  SetLang(TLang::LANG_EN);
  WordTable table;
  table.Build();
  struct Case {
    const char* text;
    const char* word;
    const char* rest;
    int row;
  };
  const Case cases[] = {
      {"step left", "step", "left", RowOf(StatementId::Step)},
      {"LEFT", "LEFT", "", RowOf(StatementId::Left)},
      {"repeat   2 times", "repeat", "2 times", RowOf(StatementId::Repeat)},
      {"wall step", "wall", "step", WordTable::kConditionRow + 1},
      // Eight characters and more: the word goes on beyond the eight loaded at once.
      {"unknowns x", "unknowns", "x", -1},
      {"stepstepstep x", "stepstepstep", "x", -1},
      {"a", "a", "", -1},
  };
  for (const Case& c : cases) {
    // A buffer of pending text, padded with blanks, and a view that ends before its end.
    const PendingText buffer(std::string(c.text) + " zzz");
    std::string_view rest = buffer.View().substr(0, std::string_view(c.text).size());
    std::string_view word;
    EXPECT_EQ(table.Take(rest, word), c.row) << c.text;
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(WordTableTest, PackingLowerCasesLettersOnly) {
  EXPECT_EQ(WordTable::Pack("StEp"), WordTable::Pack("step"));
  EXPECT_EQ(WordTable::Pack("[@]"), WordTable::Pack("[@]"));
  EXPECT_NE(WordTable::Pack("[@]"), WordTable::Pack("{`}"));
  EXPECT_NE(WordTable::Pack("ab"), WordTable::Pack("ba"));
  EXPECT_EQ(WordTable::Pack(""), 0u);
}

}  // namespace
}  // namespace zumlo
