// The web page's command dictionary: new, rename and delete under the window's name rules, the
// editor's text as the definition the input line runs and the project saves, the hint line, the
// title, and the words the editor colours in each language.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/texts.h"
#include "web/web_engine.h"

namespace zumlo {
namespace {

using Strings = std::vector<std::string>;

void RunOut(WebEngine& e) {
  for (int ticks = 0; (e.TimerRunning() || e.FastPending()) && ticks < 1'000'000; ++ticks) e.Tick();
}

bool Contains(const Strings& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

class WebDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { e.SetLanguage("sk"); }
  void TearDown() override { SetLang(TLang::LANG_EN); }
  WebEngine e{200, 150};
};

TEST_F(WebDictionaryTest, ANewCommandIsShownWithItsThreeLinesAndTheCaretOnTheMiddleOne) {
  EXPECT_EQ(e.DictionaryTitle(), "Príkazy Zumla");
  EXPECT_EQ(e.DictionaryItem(), -1);
  EXPECT_EQ(e.NewCommand("štvorec"), "");
  EXPECT_EQ(e.CommandNames(), Strings{"štvorec"});
  EXPECT_EQ(e.DictionaryItem(), 0);
  EXPECT_EQ(e.DefinitionText(), "prikaz štvorec\n  \n*prikaz");
  // "prikaz štvorec" is 14 UTF-16 units, though 15 bytes.
  EXPECT_EQ(e.DefinitionCaret(), 14 + 3);
  EXPECT_EQ(e.DictionaryTitle(), "prikaz štvorec");
  EXPECT_EQ(e.DefinitionHint(), "");
}

struct RefusedName {
  const char* label;
  const char* name;
  std::string message;
};

class WebDictionaryRefusedTest : public WebDictionaryTest,
                                 public ::testing::WithParamInterface<RefusedName> {};

TEST_P(WebDictionaryRefusedTest, ANewNameAgainstTheRulesIsRefusedAndChangesNothing) {
  ASSERT_EQ(e.NewCommand("prvy"), "");
  const RefusedName& row = GetParam();
  EXPECT_EQ(e.NewCommand(row.name), row.message);
  EXPECT_EQ(e.CommandNames(), Strings{"prvy"});
  EXPECT_EQ(e.DictionaryItem(), 0);
  EXPECT_EQ(e.DictionaryTitle(), "prikaz prvy");
}

INSTANTIATE_TEST_SUITE_P(
    Names, WebDictionaryRefusedTest,
    ::testing::Values(
        RefusedName{"Blank", "dva kroky", "Meno príkazu musí byť jedno slovo (bez medzier)"},
        RefusedName{"Empty", "", "Meno príkazu musí byť jedno slovo (bez medzier)"},
        RefusedName{"StatementWord", "krok",
                    "krok nemôžeš použiť ako meno príkazu. krok je zakladný príkaz alebo je jeho "
                    "súčasťou."},
        RefusedName{"ConditionWordInOtherCase", "Tehla",
                    "Tehla nemôžeš použiť ako meno príkazu. Tehla je zakladný príkaz alebo je "
                    "jeho súčasťou."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WebDictionaryTest, NewWithAKnownNameOpensThatDefinitionWithItsCaret) {
  ASSERT_EQ(e.NewCommand("vez"), "");
  e.EditDefinition("prikaz vez\n  krok\n*prikaz");
  e.KeepCaret(5);
  ASSERT_EQ(e.NewCommand("step"), "") << "the other language's word is a name here";
  EXPECT_EQ(e.DictionaryItem(), 1);
  EXPECT_EQ(e.NewCommand("VEZ"), "");
  EXPECT_EQ(e.CommandNames(), (Strings{"vez", "step"}));
  EXPECT_EQ(e.DictionaryItem(), 0);
  EXPECT_EQ(e.DefinitionText(), "prikaz vez\n  krok\n*prikaz");
  EXPECT_EQ(e.DefinitionCaret(), 5);
  EXPECT_EQ(e.DictionaryTitle(), "prikaz VEZ");
}

TEST_F(WebDictionaryTest, WhatTheEditorHoldsRunsFromTheInputLineAtOnceAndIsSaved) {
  ASSERT_EQ(e.NewCommand("stvorec"), "");
  EXPECT_EQ(
      e.EditDefinition("prikaz stvorec\n  presun 5 5 opakuj 4 krat poloz vlavo *opakuj\n*prikaz"),
      "");
  ASSERT_TRUE(e.TypeLine("stvorec"));
  RunOut(e);
  EXPECT_EQ(e.TakeError(), Strings{});
  WebEngine direct(200, 150);
  direct.TypeLine("presun 5 5 opakuj 4 krat poloz vlavo *opakuj");
  RunOut(direct);
  EXPECT_EQ(e.RoomWordsLines(), direct.RoomWordsLines());
  const std::string saved = e.SaveProject();
  EXPECT_NE(
      saved.find("prikaz stvorec\r\n  presun 5 5 opakuj 4 krat poloz vlavo *opakuj\r\n*prikaz\r\n"),
      std::string::npos)
      << saved;

  // Opened again, the first definition is the dictionary's item.
  WebEngine opened(200, 150);
  ASSERT_EQ(opened.OpenProject(saved, "a.zpf"), "");
  EXPECT_EQ(opened.CommandNames(), Strings{"stvorec"});
  EXPECT_EQ(opened.DictionaryItem(), 0);
  EXPECT_EQ(opened.DictionaryTitle(), "prikaz stvorec");
  EXPECT_EQ(opened.DefinitionText(),
            "prikaz stvorec\n  presun 5 5 opakuj 4 krat poloz vlavo *opakuj\n*prikaz");
}

TEST_F(WebDictionaryTest, TheHintTellsTheFirstStatementThatDoesNotParse) {
  ASSERT_EQ(e.NewCommand("zly"), "");
  const std::string hint = e.EditDefinition("prikaz zly\n  opakuj x krat krok *opakuj\n*prikaz");
  EXPECT_FALSE(hint.empty());
  EXPECT_EQ(e.DefinitionHint(), hint);
  EXPECT_EQ(e.EditDefinition("prikaz zly\n  opakuj 2 krat krok *opakuj\n*prikaz"), "");
  // A text that is no definition at all says so, naming it.
  EXPECT_EQ(e.EditDefinition("krok"), LErrorMsgPrikazZly + " \"zly\".");
  EXPECT_EQ(e.EditDefinition(""), LErrorMsgPrikazZly + " \"zly\".");
  EXPECT_EQ(e.DefinitionText(), "");
}

struct RefusedRename {
  const char* label;
  const char* name;
  std::string kind;
};

class WebDictionaryRenameTest : public WebDictionaryTest,
                                public ::testing::WithParamInterface<RefusedRename> {};

TEST_P(WebDictionaryRenameTest, ARefusedNewNameLeavesTheDefinitionAsItWas) {
  ASSERT_EQ(e.NewCommand("iny"), "");
  ASSERT_EQ(e.NewCommand("abc"), "");
  const RefusedRename& row = GetParam();
  const Strings answer = e.RenameCommand(row.name);
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0], row.kind);
  EXPECT_FALSE(answer[1].empty());
  EXPECT_EQ(e.CommandNames(), (Strings{"iny", "abc"}));
  EXPECT_EQ(e.DefinitionText(), "prikaz abc\n  \n*prikaz");
}

INSTANTIATE_TEST_SUITE_P(Names, WebDictionaryRenameTest,
                         ::testing::Values(RefusedRename{"SameName", "abc", "information"},
                                           RefusedRename{"SameInOtherCase", "ABC", "error"},
                                           RefusedRename{"AnotherDefinition", "Iny", "error"},
                                           RefusedRename{"Reserved", "vlavo", "error"},
                                           RefusedRename{"Blank", "a b", "error"},
                                           RefusedRename{"Empty", "", "error"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WebDictionaryTest, RenamingChangesTheFirstLineOnlyAndTheNewNameRuns) {
  ASSERT_EQ(e.NewCommand("abc"), "");
  e.EditDefinition("\n   prikaz   abc  \n  krok\n  abc\n*prikaz");
  EXPECT_EQ(e.RenameCommand("kroky"), Strings{});
  EXPECT_EQ(e.CommandNames(), Strings{"kroky"});
  EXPECT_EQ(e.DefinitionText(), "\n   prikaz   kroky  \n  krok\n  abc\n*prikaz");
  EXPECT_EQ(e.DictionaryTitle(), "prikaz kroky");
  ASSERT_TRUE(e.TypeLine("kroky"));
  RunOut(e);
  // The old name in the body is left as it was: running it calls what no longer exists.
  EXPECT_EQ(e.TakeError().size(), 2u);
}

TEST_F(WebDictionaryTest, DeletingShowsTheOneBeforeOrTheNewFirstAndAtLastNothing) {
  for (const char* name : {"a1", "a2", "a3"}) ASSERT_EQ(e.NewCommand(name), "");
  e.ChooseCommand(0);
  EXPECT_EQ(e.DeleteQuestion(), "Mám zmazať príkaz \"a1\"?");
  e.DeleteCommand();
  EXPECT_EQ(e.CommandNames(), (Strings{"a2", "a3"}));
  EXPECT_EQ(e.DictionaryItem(), 0);
  EXPECT_EQ(e.DictionaryTitle(), "a2");
  e.ChooseCommand(1);
  e.DeleteCommand();
  EXPECT_EQ(e.DictionaryItem(), 0);
  e.DeleteCommand();
  EXPECT_EQ(e.CommandNames(), Strings{});
  EXPECT_EQ(e.DictionaryItem(), -1);
  EXPECT_EQ(e.DictionaryTitle(), "");
  EXPECT_EQ(e.DefinitionText(), "");
  EXPECT_EQ(e.DeleteQuestion(), "");
  e.DeleteCommand();
  EXPECT_EQ(e.RenameCommand("x"), Strings{});
  EXPECT_EQ(e.EditDefinition("krok"), "");
}

TEST_F(WebDictionaryTest, NothingChangesWhileARunGoesOn) {
  ASSERT_EQ(e.NewCommand("abc"), "");
  const double changes = e.DictionaryChanges();
  ASSERT_TRUE(e.TypeLine("opakuj 50 krat vlavo *opakuj"));
  ASSERT_TRUE(e.Running());
  EXPECT_EQ(e.NewCommand("iny"), "");
  e.EditDefinition("krok");
  e.DeleteCommand();
  EXPECT_EQ(e.CommandNames(), Strings{"abc"});
  EXPECT_EQ(e.DictionaryChanges(), changes);
  e.Stop();
}

TEST_F(WebDictionaryTest, TheEditorsWordsFollowTheLanguageAndTheNames) {
  ASSERT_EQ(e.NewCommand("Vez"), "");
  WebEngine::EditorWordLists sk = e.EditorWords();
  EXPECT_TRUE(Contains(sk.Statement, "krok"));
  EXPECT_FALSE(Contains(sk.Statement, "step"));
  EXPECT_TRUE(Contains(sk.Structure, "opakuj"));
  EXPECT_TRUE(Contains(sk.Structure, "krat"));
  EXPECT_TRUE(Contains(sk.Structure, "prikaz"));
  EXPECT_TRUE(Contains(sk.End, "*opakuj"));
  EXPECT_TRUE(Contains(sk.Condition, "tehla"));
  EXPECT_TRUE(Contains(sk.Colour, "poslednaf"));
  EXPECT_EQ(sk.Name, Strings{"Vez"});

  e.SetLanguage("en");
  EXPECT_EQ(e.DictionaryTitle(), "command Vez");
  const WebEngine::EditorWordLists en = e.EditorWords();
  EXPECT_TRUE(Contains(en.Statement, "step"));
  EXPECT_FALSE(Contains(en.Statement, "krok"));
  EXPECT_TRUE(Contains(en.End, "*repeat"));
  EXPECT_TRUE(Contains(en.Colour, "lastc"));
  EXPECT_EQ(e.DefinitionHint(), LErrorMsgPrikazZly + " \"Vez\".") << "read with English words";
}

}  // namespace
}  // namespace zumlo
