// The dictionary's name rules and the definition hint, without windows.
#include "lang/cmd_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/texts.h"
#include "lang/definition_check.h"

namespace zumlo {
namespace {

struct NameCase {
  TLang lang;
  const char* oldName;  // nullptr: a new definition
  const char* name;
  NameProblem problem;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << (c.lang == TLang::LANG_SK ? "sk " : "en ") << (c.oldName ? c.oldName : "(new)") << " -> \""
      << c.name << '"';
}

class NameRulesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRulesTest, GivesTheProblemAndItsMessage) {
  const NameCase& c = GetParam();
  SetLang(c.lang);
  CmdList list;
  list.Add("abc");
  list.Add("veza");
  const NameCheck check = c.oldName ? CheckRename(list, c.oldName, c.name) : CheckNewName(c.name);
  EXPECT_EQ(check.Problem, c.problem);
  std::string expected;
  switch (c.problem) {
    case NameProblem::None: break;
    case NameProblem::NotOneWord: expected = LMsgErrorJednoSlovo; break;
    case NameProblem::Reserved:
      expected = std::string(c.name) + LMsgErrorRezSlovo1 + c.name + LMsgErrorRezSlovo2;
      break;
    case NameProblem::SameName: expected = MsgErrorRovnakeMeno; break;
    case NameProblem::Exists: expected = MsgErrorUzExistuje; break;
  }
  EXPECT_EQ(check.Message, expected);
  SetLang(TLang::LANG_EN);
}

constexpr TLang SK = TLang::LANG_SK, EN = TLang::LANG_EN;
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRulesTest,
    ::testing::Values(
        // New names: the reserved words of the current language only, ignoring case.
        NameCase{SK, nullptr, "krok", NameProblem::Reserved},
        NameCase{SK, nullptr, "KROK", NameProblem::Reserved},
        NameCase{SK, nullptr, "step", NameProblem::None},
        NameCase{EN, nullptr, "STEP", NameProblem::Reserved},
        NameCase{EN, nullptr, "krok", NameProblem::None},
        NameCase{SK, nullptr, "tehla", NameProblem::Reserved},
        NameCase{SK, nullptr, "*opakuj", NameProblem::Reserved},
        // move, stop, putc and pause are not reserved.
        NameCase{SK, nullptr, "presun", NameProblem::None},
        NameCase{SK, nullptr, "", NameProblem::NotOneWord},
        NameCase{SK, nullptr, "moja veza", NameProblem::NotOneWord},
        NameCase{SK, nullptr, " veza", NameProblem::NotOneWord},
        NameCase{SK, nullptr, "ve\tza", NameProblem::NotOneWord},
        // An existing name is no problem for a new definition: it is opened.
        NameCase{SK, nullptr, "VEZA", NameProblem::None},
        NameCase{SK, nullptr, "stĺp", NameProblem::None},
        // Renaming.
        NameCase{SK, "abc", "abc", NameProblem::SameName},
        NameCase{SK, "abc", "ABC", NameProblem::Exists},
        NameCase{SK, "abc", "Veza", NameProblem::Exists},
        NameCase{SK, "abc", "vlavo", NameProblem::Reserved},
        NameCase{EN, "abc", "vlavo", NameProblem::None},
        NameCase{SK, "abc", "", NameProblem::NotOneWord},
        NameCase{SK, "abc", "a b", NameProblem::NotOneWord},
        NameCase{SK, "abc", "stlp", NameProblem::None}));

TEST(NewDefinitionTest, HasTheKeywordTheNameAndTheEndWord) {
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(NewDefinitionLines("veza"), (std::vector<std::string>{"prikaz veza", "  ", "*prikaz"}));
  SetLang(TLang::LANG_EN);
  EXPECT_EQ(NewDefinitionLines("tower"),
            (std::vector<std::string>{"command tower", "  ", "*command"}));
}

struct RenameCase {
  const char* name;
  TLang lang;
  std::vector<std::string> lines;
  const char* oldName;
  const char* newName;
  std::vector<std::string> expected;
  int line;
};

class RenameInFirstLineTest : public ::testing::TestWithParam<RenameCase> {};

// Only the name word after the keyword of the first line that is not blank changes.
TEST_P(RenameInFirstLineTest, ChangesOnlyTheNameAfterTheKeyword) {
  const RenameCase& c = GetParam();
  SetLang(c.lang);
  std::vector<std::string> lines = c.lines;
  EXPECT_EQ(RenameInFirstLine(lines, c.oldName, c.newName), c.line);
  EXPECT_EQ(lines, c.expected);
  SetLang(TLang::LANG_EN);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RenameInFirstLineTest,
    ::testing::Values(
        RenameCase{"later_lines_stay",
                   TLang::LANG_SK,
                   {"prikaz abc", "  abc krok", "*prikaz"},
                   "abc",
                   "xyz",
                   {"prikaz xyz", "  abc krok", "*prikaz"},
                   0},
        RenameCase{"first_line_not_blank",
                   TLang::LANG_SK,
                   {"", "   ", "prikaz abc abc", "abc"},
                   "abc",
                   "xyz",
                   {"", "   ", "prikaz xyz abc", "abc"},
                   2},
        // A name inside the keyword is no name: "command com" does not become "xyzmand com".
        RenameCase{"name_inside_the_keyword",
                   TLang::LANG_EN,
                   {"command com", "  step", "*command"},
                   "com",
                   "xyz",
                   {"command xyz", "  step", "*command"},
                   0},
        RenameCase{"one_letter_name",
                   TLang::LANG_SK,
                   {"  prikaz   a  krok", "*prikaz"},
                   "a",
                   "b",
                   {"  prikaz   b  krok", "*prikaz"},
                   0},
        RenameCase{"one_letter_name_en", TLang::LANG_EN, {"command a"}, "a", "b", {"command b"}, 0},
        RenameCase{"condition",
                   TLang::LANG_EN,
                   {"condition k", "  true", "*condition"},
                   "k",
                   "free2",
                   {"condition free2", "  true", "*condition"},
                   0},
        RenameCase{"part_of_a_longer_name",
                   TLang::LANG_SK,
                   {"prikaz abcd"},
                   "abc",
                   "xyz",
                   {"prikaz abcd"},
                   0},
        RenameCase{"other_letter_case",
                   TLang::LANG_SK,
                   {"prikaz ABC", "abc"},
                   "abc",
                   "xyz",
                   {"prikaz xyz", "abc"},
                   0},
        RenameCase{"no_keyword_first",
                   TLang::LANG_SK,
                   {"krok abc", "prikaz abc"},
                   "abc",
                   "xyz",
                   {"krok abc", "prikaz abc"},
                   0},
        RenameCase{"keyword_of_the_other_language",
                   TLang::LANG_SK,
                   {"command abc"},
                   "abc",
                   "xyz",
                   {"command abc"},
                   0},
        RenameCase{
            "keyword_alone", TLang::LANG_SK, {"prikaz", "abc"}, "abc", "xyz", {"prikaz", "abc"}, 0},
        RenameCase{"all_blank", TLang::LANG_SK, {"  ", ""}, "abc", "xyz", {"  ", ""}, -1},
        RenameCase{"no_lines", TLang::LANG_SK, {}, "abc", "xyz", {}, -1}),
    [](const ::testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

struct HintCase {
  TLang lang;
  std::vector<std::string> lines;
  std::string expected;  // the message text, "" for none
};

TEST(DefinitionProblemTest, TellsTheFirstStatementThatDoesNotParse) {
  SetLang(TLang::LANG_SK);
  TColorStringList colors;
  colors.AddColor("cervena", 0x0000FF);
  const std::string badCommand = std::string("Nesprávny formát príkazu \"veza\".");
  const HintCase cases[] = {
      {TLang::LANG_SK, {"prikaz veza", "  opakuj 3 krat poloz *opakuj", "*prikaz"}, ""},
      // Words that are no statements are for the highlighter, not for the hint.
      {TLang::LANG_SK, {"prikaz veza", "  kork polozz", "*prikaz"}, ""},
      {TLang::LANG_SK, {"prikaz veza", "  opakuj 3 krat poloz", "*prikaz"}, "LMsgErrorOpakujEnd"},
      {TLang::LANG_SK,
       {"prikaz veza", "  opakuj x krat poloz *opakuj", "*prikaz"},
       "LMsgErrorOpakujCislo"},
      // Inside a body, and in the second branch of an if.
      {TLang::LANG_SK,
       {"prikaz veza opakuj 2 krat kym stena rob krok *kym *opakuj *prikaz"},
       "LMsgErrorKymJe"},
      {TLang::LANG_SK,
       {"prikaz veza ak je stena tak vlavo inak presun 1 *ak *prikaz"},
       "LMsgErrorPresun"},
      {TLang::LANG_SK, {"prikaz veza polozf cervena polozf modra *prikaz"}, "LMsgErrorPolozF"},
      {TLang::LANG_SK, {"prikaz veza krok"}, "quoted command"},
      {TLang::LANG_SK, {}, "quoted command"},
      {TLang::LANG_SK, {"podmienka veza je stena *podmienka"}, ""},
      {TLang::LANG_SK, {"podmienka veza krok"}, "quoted condition"},
      // English words in Slovak mode are unknown statements, not structures.
      {TLang::LANG_SK, {"prikaz veza repeat 3 times put *prikaz"}, ""},
      {TLang::LANG_EN, {"command veza repeat 3 times put *command"}, "LMsgErrorOpakujEnd"},
      {TLang::LANG_EN, {"command veza while is not wall do step *while *command"}, ""},
  };
  for (const HintCase& c : cases) {
    SetLang(c.lang);
    std::string expected;
    if (c.expected == "quoted command")
      expected = LErrorMsgPrikazZly + " \"veza\".";
    else if (c.expected == "quoted condition")
      expected = LMsgErrorCnd + " \"veza\".";
    else if (!c.expected.empty())
      expected = *TextByName(c.expected);
    EXPECT_EQ(DefinitionProblem("veza", c.lines, colors), expected) << c.lines.size();
  }
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(DefinitionProblem("veza", {"prikaz veza krok"}, colors), badCommand);
  SetLang(TLang::LANG_EN);
}

// A name the dictionary takes although it is a statement word of the current language: the hint
// says that typing it runs the statement first; a problem in the statements is told before it.
TEST(DefinitionProblemTest, ANameThatIsAStatementWordIsTold) {
  const TColorStringList colors;
  SetLang(TLang::LANG_EN);
  EXPECT_EQ(DefinitionProblem("Pause", {"command Pause", "left", "*command"}, colors),
            "The name pause is also a statement of the language: typed, it runs the statement "
            "pause first and then this command.");
  EXPECT_EQ(DefinitionProblem("move", {"command move", "move 1", "*command"}, colors),
            LMsgErrorPresun);
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(DefinitionProblem("pause", {"prikaz pause", "vlavo", "*prikaz"}, colors), "");
  EXPECT_EQ(DefinitionProblem("stoj", {"prikaz stoj", "vlavo", "*prikaz"}, colors),
            "Meno stoj je aj príkaz jazyka: napísané vykoná najprv príkaz stoj a potom tento "
            "príkaz.");
  SetLang(TLang::LANG_EN);
}

TEST(DefinitionProblemTest, ADeeplyNestedBodyEndsQuietly) {
  SetLang(TLang::LANG_SK);
  std::string text = "prikaz hlboko ";
  for (int i = 0; i < 5000; ++i) text += "opakuj 2 krat ";
  text += "krok ";
  for (int i = 0; i < 5000; ++i) text += "*opakuj ";
  text += "*prikaz";
  EXPECT_EQ(DefinitionProblem("hlboko", {text}, TColorStringList()), "");
  SetLang(TLang::LANG_EN);
}

}  // namespace
}  // namespace zumlo
