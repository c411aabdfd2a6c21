#include "lang/parsers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "app/texts.h"
#include "case_name.h"

namespace zumlo {
namespace {

enum class Kind { Opakuj, Kym, Ak, Presun };

struct ParseCase {
  TLang lang;
  Kind kind;
  const char* input;   // the text after the keyword
  const char* record;  // the parts read, when the parse succeeds
  const char* rest;    // what is left of the input
  const char* error;   // the name of the message text, or "" when the parse succeeds
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << (c.lang == TLang::LANG_SK ? "sk \"" : "en \"") << c.input << '"';
}

std::string Show(const std::string& s) {
  return "<" + s + ">";
}

// Runs the parser of `c` and renders what it read as one string.
std::string Parse(const ParseCase& c, std::string& cmd, bool& ok, std::string& msg) {
  switch (c.kind) {
    case Kind::Opakuj: {
      TOpakuj t = GetOpakuj(cmd, ok, msg);
      return std::to_string(t.Pocet) + " " + Show(t.Commands);
    }
    case Kind::Kym: {
      TKym k = GetKym(cmd, ok, msg);
      return std::string(k.Je ? "je " : "nie ") + Show(k.Cond) + " " + Show(k.Commands);
    }
    case Kind::Ak: {
      TAk a = GetAk(cmd, ok, msg);
      return std::string(a.Je ? "je " : "nie ") + Show(a.Cond) + " " + Show(a.TrueCmd) + " " +
             Show(a.FalseCmd);
    }
    case Kind::Presun: {
      TPresun p = GetPresun(cmd, ok, msg);
      return std::to_string(p.NX) + " " + std::to_string(p.NY);
    }
  }
  return {};
}

class ParserTest : public testing::TestWithParam<ParseCase> {
 protected:
  void TearDown() override { SetLang(TLang::LANG_EN); }
};

TEST_P(ParserTest, ReadsTheStatement) {
  const ParseCase& c = GetParam();
  SetLang(c.lang);
  std::string cmd = c.input;
  bool ok = false;
  std::string msg = "before";
  std::string record = Parse(c, cmd, ok, msg);
  if (*c.error == '\0') {
    EXPECT_TRUE(ok) << msg;
    EXPECT_EQ(record, c.record);
    EXPECT_EQ(cmd, c.rest);
    EXPECT_EQ(msg, "");
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, *TextByName(c.error));
  }
}

constexpr TLang SK = TLang::LANG_SK;
constexpr TLang EN = TLang::LANG_EN;

INSTANTIATE_TEST_SUITE_P(
    Repeat, ParserTest,
    testing::Values(
        ParseCase{SK, Kind::Opakuj, "3 krat krok vlavo *opakuj zober", "3 <krok vlavo >", "zober",
                  ""},
        ParseCase{SK, Kind::Opakuj, "2 krat opakuj 3 krat krok *opakuj *opakuj",
                  "2 <opakuj 3 krat krok *opakuj >", "", ""},
        ParseCase{SK, Kind::Opakuj, "3 krat *opakuj", "3 <>", "", ""},
        ParseCase{SK, Kind::Opakuj, "-2 krat krok *opakuj", "-2 <krok >", "", ""},
        ParseCase{SK, Kind::Opakuj, "+7 krat krok *opakuj", "7 <krok >", "", ""},
        ParseCase{SK, Kind::Opakuj, "2 KRAT Krok *OPAKUJ", "2 <Krok >", "", ""},
        // Extra blanks (as rewritten texts hold them) do not reach the body.
        ParseCase{SK, Kind::Opakuj, "2 krat krok   vlavo  *opakuj   x", "2 <krok vlavo >", "x", ""},
        ParseCase{SK, Kind::Opakuj, "", "", "", "LMsgErrorOpakuj"},
        ParseCase{SK, Kind::Opakuj, "tri krat krok *opakuj", "", "", "LMsgErrorOpakujCislo"},
        ParseCase{SK, Kind::Opakuj, "2147483648 krat krok *opakuj", "", "", "LMsgErrorOpakujCislo"},
        ParseCase{SK, Kind::Opakuj, "0x10 krat krok *opakuj", "", "", "LMsgErrorOpakujCislo"},
        ParseCase{SK, Kind::Opakuj, "3 krok *opakuj", "", "", "LMsgErrorOpakujKrat"},
        ParseCase{SK, Kind::Opakuj, "3 krat krok", "", "", "LMsgErrorOpakujEnd"},
        ParseCase{SK, Kind::Opakuj, "3 krat opakuj krok *opakuj", "", "", "LMsgErrorOpakujEnd"},
        ParseCase{EN, Kind::Opakuj, "3 times step *repeat left", "3 <step >", "left", ""},
        ParseCase{EN, Kind::Opakuj, "3 krat krok *opakuj", "", "", "LMsgErrorOpakujKrat"}),
    [](const auto& info) {
      return testing_support::CaseName(info.index, info.param.lang, info.param.input);
    });

INSTANTIATE_TEST_SUITE_P(
    While, ParserTest,
    testing::Values(
        ParseCase{SK, Kind::Kym, "nie je stena rob krok *kym", "nie <stena> <krok >", "", ""},
        ParseCase{EN, Kind::Kym, "is not wall do step *while", "nie <wall> <step >", "", ""},
        ParseCase{SK, Kind::Kym, "je MojaPodm rob krok *kym vlavo", "je <%mojapodm> <krok >",
                  "vlavo", ""},
        ParseCase{SK, Kind::Kym, "je Stena rob kym je volno rob krok *kym vlavo *kym",
                  "je <stena> <kym je volno rob krok *kym vlavo >", "", ""},
        ParseCase{EN, Kind::Kym, "not is wall do step *while", "", "", "LMsgErrorKymJe"},
        ParseCase{SK, Kind::Kym, "nie stena rob krok *kym", "", "", "LMsgErrorKymJeZaNie"},
        ParseCase{SK, Kind::Kym, "je stena krok *kym", "", "", "LMsgErrorKymRob"},
        // A missing condition word becomes the bare mark and the do word is then missing.
        ParseCase{EN, Kind::Kym, "is", "", "", "LMsgErrorKymRob"},
        ParseCase{SK, Kind::Kym, "je stena rob krok", "", "", "LMsgErrorKymEnd"},
        ParseCase{SK, Kind::Kym, "", "", "", "LMsgErrorKym"},
        ParseCase{EN, Kind::Kym, "is wall step *while", "", "", "LMsgErrorKymRob"}),
    [](const auto& info) {
      return testing_support::CaseName(info.index, info.param.lang, info.param.input);
    });

INSTANTIATE_TEST_SUITE_P(
    If, ParserTest,
    testing::Values(ParseCase{SK, Kind::Ak, "je stena tak vlavo inak krok *ak poloz",
                              "je <stena> <vlavo > <krok >", "poloz", ""},
                    ParseCase{SK, Kind::Ak,
                              "je stena tak ak je tehla tak zober inak poloz *ak inak krok *ak",
                              "je <stena> <ak je tehla tak zober inak poloz *ak > <krok >", "", ""},
                    ParseCase{SK, Kind::Ak, "je stena tak vlavo inak krok inak vlavo *ak",
                              "je <stena> <vlavo > <krok inak vlavo >", "", ""},
                    ParseCase{SK, Kind::Ak, "nie je MojaPodm tak krok *ak",
                              "nie <mojapodm> <krok > <>", "", ""},
                    ParseCase{EN, Kind::Ak, "is not brick then take else put *if",
                              "nie <brick> <take > <put >", "", ""},
                    ParseCase{EN, Kind::Ak, "is wall then *if", "je <wall> <> <>", "", ""},
                    ParseCase{SK, Kind::Ak, "", "", "", "LMsgErrorAk"},
                    ParseCase{SK, Kind::Ak, "stena tak krok *ak", "", "", "LMsgErrorAkJe"},
                    ParseCase{SK, Kind::Ak, "nie stena tak krok *ak", "", "", "LMsgErrorAkJeZaNie"},
                    ParseCase{EN, Kind::Ak, "not is wall then step *if", "", "", "LMsgErrorAkJe"},
                    ParseCase{SK, Kind::Ak, "je stena krok *ak", "", "", "LMsgErrorAkTak"},
                    ParseCase{SK, Kind::Ak, "je stena tak krok", "", "", "LMsgErrorAk"},
                    ParseCase{SK, Kind::Ak, "je stena tak krok inak vlavo", "", "", "LMsgErrorAk"}),
    [](const auto& info) {
      return testing_support::CaseName(info.index, info.param.lang, info.param.input);
    });

INSTANTIATE_TEST_SUITE_P(
    Move, ParserTest,
    testing::Values(ParseCase{SK, Kind::Presun, "3 4 krok", "3 4", "krok", ""},
                    ParseCase{EN, Kind::Presun, "-1 +2", "-1 2", "", ""},
                    ParseCase{SK, Kind::Presun, "3 x", "", "", "LMsgErrorPresun"},
                    ParseCase{SK, Kind::Presun, "3", "", "", "LMsgErrorPresun"},
                    ParseCase{EN, Kind::Presun, "1 99999999999", "", "", "LMsgErrorPresun"}),
    [](const auto& info) {
      return testing_support::CaseName(info.index, info.param.lang, info.param.input);
    });

class DefinitionTest : public testing::Test {
 protected:
  void TearDown() override { SetLang(TLang::LANG_EN); }
  bool ok = false;
  std::string msg = "before";
};

TEST_F(DefinitionTest, PutColourReadsOneColourWord) {
  SetLang(TLang::LANG_SK);
  Globals g;
  g.LastTakenColor = MakeColor(1, 2, 3);
  TColorStringList colors;
  Random random(7);
  std::string cmd = "nahoda krok";
  EXPECT_EQ(GetPolozF(cmd, ok, g, colors, random).Color, g.BrickColor);  // empty table
  EXPECT_TRUE(ok);
  EXPECT_EQ(cmd, "krok");
  colors.AddColor("cervena", MakeColor(255, 0, 0));
  colors.AddColor("poslednaf", MakeColor(0, 0, 255));  // the colour word wins over the table
  cmd = "PoslednaF";
  EXPECT_EQ(GetPolozF(cmd, ok, g, colors, random).Color, g.LastTakenColor);
  cmd = "CERVENA";
  EXPECT_EQ(GetPolozF(cmd, ok, g, colors, random).Color, MakeColor(255, 0, 0));
  EXPECT_TRUE(ok);
  for (int i = 0; i < 20; ++i) {
    cmd = "nahoda";
    TColor c = GetPolozF(cmd, ok, g, colors, random).Color;
    EXPECT_TRUE(c == MakeColor(255, 0, 0) || c == MakeColor(0, 0, 255));
  }
  cmd = "modra krok";
  GetPolozF(cmd, ok, g, colors, random);
  EXPECT_FALSE(ok);
  EXPECT_EQ(g.ErrorMsg, "Za príkazom polozf som očakával farbu.");
}

TEST_F(DefinitionTest, UserConditionEndWordIsExact) {
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(GetCond({"podmienka p", "pravda", "*podmienka"}, ok, msg).Cmds, "pravda");
  EXPECT_TRUE(ok);
  EXPECT_EQ(msg, "before");
  EXPECT_EQ(GetCond({"PODMIENKA p  ", " ak  je stena", "tak pravda *ak *podmienka"}, ok, msg).Cmds,
            "ak je stena tak pravda *ak");
  EXPECT_EQ(GetCond({"podmienka p", "*podmienka"}, ok, msg).Cmds, "");
  EXPECT_TRUE(ok);
  for (const std::vector<std::string>& lines :
       std::vector<std::vector<std::string>>{{"podmienka p", "pravda", "*Podmienka"},
                                             {"prikaz p", "pravda", "*podmienka"},
                                             {"podmienka"},
                                             {}}) {
    GetCond(lines, ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, "Chybna štruktúra podmienky");
  }
}

TEST_F(DefinitionTest, UserCommandAcceptsEitherKindExactly) {
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(GetPrikaz("a", {"prikaz a", "krok", "*podmienka"}, ok, msg), "krok");
  EXPECT_TRUE(ok);
  EXPECT_EQ(GetPrikaz("a", {"podmienka a", "  krok  vlavo", "*prikaz"}, ok, msg), "krok vlavo");
  EXPECT_EQ(GetPrikaz("a", {"prikaz a", "", "*prikaz"}, ok, msg), "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(msg, "before");
  for (const std::vector<std::string>& lines :
       std::vector<std::vector<std::string>>{{"Prikaz a", "krok", "*prikaz"},
                                             {"prikaz a", "krok", "*Prikaz"},
                                             {"prikaz a", "krok"},
                                             {"prikaz a"},
                                             {"prikaz"},
                                             {"command a step *command"}}) {
    GetPrikaz("Moj", lines, ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, "Chybná štruktúra príkazu Moj");
  }
  SetLang(TLang::LANG_EN);
  EXPECT_EQ(GetPrikaz("a", {"command a step *command"}, ok, msg), "step");
  GetPrikaz("a", {"prikaz a krok *prikaz"}, ok, msg);
  EXPECT_EQ(msg, "Bad command structure.a");
}

TEST_F(DefinitionTest, BodyScanTellsWhetherTheBodyLiesInPlace) {
  SetLang(TLang::LANG_SK);
  std::string_view text = "2 krat krok vlavo *opakuj zober";
  OpakujView t = ScanOpakuj(text, ok, msg);
  EXPECT_TRUE(t.Commands.Clean);
  EXPECT_EQ(t.Commands.Text, "krok vlavo ");
  EXPECT_EQ(text, "zober");
  std::string_view spaced = "2 krat krok  vlavo *opakuj";
  t = ScanOpakuj(spaced, ok, msg);
  EXPECT_FALSE(t.Commands.Clean);
  EXPECT_EQ(BodyText(t.Commands), "krok vlavo ");
}


// The end words found once for a whole text give every parser exactly what scanning the words
// gives: the parts, the rest, the message, for any view that begins at a word or in blanks,
// also views cut inside a word, in both languages.
TEST_F(DefinitionTest, EndWordsOfATextReadAsTheScanDoes) {
  auto same = [](const BodyView& a, const BodyView& b) {
    return a.Text.data() == b.Text.data() && a.Text.size() == b.Text.size() && a.Clean == b.Clean;
  };
  std::mt19937 random(24);
  for (TLang lang : {TLang::LANG_EN, TLang::LANG_SK}) {
    SetLang(lang);
    const std::vector<std::string> vocabulary = {
        LOpakujCmd, LOpakujEndCmd, LKymCmd, LKymEndCmd, LAkCmd, LAkEndCmd, LInakCmd, "IF",
        "*Repeat", LJeCmd, LNieCmd, LKratCmd, LRobCmd, LTakCmd, "2", "free", "left"};
    for (int round = 0; round < 300; ++round) {
      std::string text;
      const int words = 1 + static_cast<int>(random() % 40);
      for (int i = 0; i < words; ++i) {
        text += vocabulary[random() % vocabulary.size()];
        text += random() % 6 == 0 ? "  " : " ";
      }
      const EndWords ends(text);
      ASSERT_TRUE(ends.Current());
      for (std::size_t from = 0; from <= text.size(); ++from) {
        const std::size_t to = from + random() % (text.size() - from + 1);
        const std::string_view view(text.data() + from, to - from);
        bool ok1 = false, ok2 = false;
        std::string msg1 = "x", msg2 = "x";
        std::string_view a = view, b = view;
        const OpakujView r1 = ScanOpakuj(a, ok1, msg1);
        const OpakujView r2 = ScanOpakuj(b, ok2, msg2, &ends);
        ASSERT_EQ(ok1, ok2) << text << " from " << from;
        ASSERT_EQ(msg1, msg2);
        ASSERT_EQ(a.data(), b.data());
        ASSERT_EQ(a.size(), b.size());
        ASSERT_TRUE(same(r1.Commands, r2.Commands)) << text << " from " << from;
        a = b = view;
        const KymView k1 = ScanKym(a, ok1, msg1);
        const KymView k2 = ScanKym(b, ok2, msg2, &ends);
        ASSERT_EQ(ok1, ok2) << text << " from " << from;
        ASSERT_EQ(msg1, msg2);
        ASSERT_EQ(a.data(), b.data());
        ASSERT_TRUE(same(k1.Commands, k2.Commands)) << text << " from " << from;
        a = b = view;
        const AkView i1 = ScanAk(a, ok1, msg1);
        const AkView i2 = ScanAk(b, ok2, msg2, &ends);
        ASSERT_EQ(ok1, ok2) << text << " from " << from;
        ASSERT_EQ(msg1, msg2);
        ASSERT_EQ(a.data(), b.data());
        ASSERT_EQ(a.size(), b.size());
        ASSERT_TRUE(same(i1.TrueCmd, i2.TrueCmd)) << text << " from " << from;
        ASSERT_TRUE(same(i1.FalseCmd, i2.FalseCmd)) << text << " from " << from;
        // Whether a view's if words are balanced, where the end words can tell.
        if (const std::optional<bool> balanced = ends.IfWordsBalanced(view))
          ASSERT_EQ(*balanced, IfWordsBalanced(view)) << text << " from " << from << " to " << to;
      }
    }
  }
  // Asked to give up, a long text's end words are not made; a short one's are.
  std::string words;
  for (int i = 0; i < 20'000; ++i) words += "left ";
  EXPECT_TRUE(EndWords(words, [] { return true; }).Failed());
  EXPECT_FALSE(EndWords("left", [] { return true; }).Failed());
  // Made in one language, they do not answer in the other.
  SetLang(TLang::LANG_SK);
  const EndWords slovak("opakuj 1 krat krok *opakuj");
  SetLang(TLang::LANG_EN);
  EXPECT_FALSE(slovak.Current());
}

}  // namespace
}  // namespace zumlo
