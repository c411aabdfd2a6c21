// The definition cache: a definition is read once and again only when the table changed it, and
// each kind of look-up gives the table's answer, kept only while the table stays the same.

#include "lang/definitions.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/statements.h"

namespace zumlo {
namespace {

using Look = DefinitionCache::Look;

class DefinitionCacheTest : public testing::Test {
 protected:
  DefinitionCacheTest() { SetLang(TLang::LANG_EN); }
  ~DefinitionCacheTest() override { SetLang(TLang::LANG_EN); }
  CmdList list;
  DefinitionCache cache{list};
};

TEST_F(DefinitionCacheTest, ADefinitionIsReadOnceUntilTheTableChangesIt) {
  list.Add("turn", TCmd{{"command turn", "left   left", "*command"}, 0});
  const TCmd& turn = list.Cmd(0);
  const DefinitionCache::Definition& first = cache.Read(turn, true, "turn");
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.statements.Text(), "left left");
  EXPECT_GT(cache.TakeCharsRead(), 0u);
  // Read again: the same reading, nothing read anew.
  EXPECT_EQ(&cache.Read(turn, true, "turn"), &first);
  EXPECT_EQ(cache.TakeCharsRead(), 0u);
  // Another table generation with the same lines keeps the reading.
  list.Add("other", TCmd{{"command other", "*command"}, 0});
  EXPECT_EQ(cache.Read(list.Cmd(0), true, "turn").statements.Text(), "left left");
  EXPECT_EQ(cache.TakeCharsRead(), 0u);
  // Changed lines are read anew; so is a reading in the other language or as a condition.
  list.Cmd(0).Lines = {"command turn", "step", "*command"};
  EXPECT_EQ(cache.Read(list.Cmd(0), true, "turn").statements.Text(), "step");
  EXPECT_GT(cache.TakeCharsRead(), 0u);
  EXPECT_FALSE(cache.Read(list.Cmd(0), false, "turn").ok);
  SetLang(TLang::LANG_SK);
  EXPECT_FALSE(cache.Read(list.Cmd(0), true, "turn").ok);
}

TEST_F(DefinitionCacheTest, EachLookUpGivesTheTablesAnswerAsTheTableChanges) {
  list.Add("Walk", TCmd{{"command Walk", "step", "*command"}, 0});
  list.Add("p", TCmd{{"condition p", "true", "*condition"}, 0});
  const TCmd* walk = &list.Cmd(0);
  const TCmd* p = &list.Cmd(1);
  struct Case {
    Look look;
    const char* name;
    const TCmd* found;
  };
  for (const Case& c : {Case{Look::Command, "WALK", walk}, Case{Look::Command, "walk", walk},
                        Case{Look::Command, "run", nullptr}, Case{Look::WhileCondition, "p", p},
                        Case{Look::IfCondition, "P", p}, Case{Look::IfCondition, "q", nullptr},
                        Case{Look::Marked, "p", nullptr}}) {
    // Asked twice: the kept answer is the table's.
    EXPECT_EQ(cache.Find(c.look, c.name), c.found) << c.name;
    EXPECT_EQ(cache.Find(c.look, c.name), c.found) << c.name;
  }
  EXPECT_EQ(cache.Find(Look::Command, "WaLk"), walk);
  EXPECT_EQ(cache.CommandName(), "walk");
  // A definition named with a mark; a name removed.
  list.Add("%p", TCmd{{"condition %p", "false", "*condition"}, 0});
  EXPECT_EQ(cache.Find(Look::Marked, "p"), &list.Cmd(2));
  list.Remove(0);
  EXPECT_EQ(cache.Find(Look::Command, "walk"), nullptr);
}

TEST_F(DefinitionCacheTest, NamesOfStatementsAndOfTheResultFollowTheTableAndTheLanguage) {
  EXPECT_EQ(cache.NamedStatements(), 0u);
  EXPECT_FALSE(cache.ResultIsUser());
  list.Add("Move", TCmd{{"command Move", "left", "*command"}, 0});
  list.Add("result", TCmd{{"condition result", "true", "*condition"}, 0});
  EXPECT_EQ(cache.NamedStatements(), 1u << RowOf(StatementId::Move));
  EXPECT_TRUE(cache.ResultIsUser());
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(cache.NamedStatements(), 0u);
  EXPECT_FALSE(cache.ResultIsUser());
}

}  // namespace
}  // namespace zumlo
