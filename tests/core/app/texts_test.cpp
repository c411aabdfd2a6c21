#include "app/texts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zumlo {
namespace {

class TextsTest : public testing::Test {
 protected:
  void TearDown() override { SetLang(TLang::LANG_EN); }
};

struct Sample {
  const char* name;
  const char* sk;
  const char* en;
};

// A sample from each group of the table, including texts with quotes and line breaks.
const Sample kSamples[] = {
    {"LKrokCmd", "krok", "step"},
    {"LPolozFCmd", "polozf", "putc"},
    {"LOpakujEndCmd", "*opakuj", "*repeat"},
    {"LResultCmd", "vysledok", "result"},
    {"LPoslednaFCmd", "poslednaf", "lastc"},
    {"LMsgErrorKymJe", "za slovom kym musí nasledovať \"je\" alebo \"nie je\"",
     "The word while must be followed by either \"is\" or \"is not\""},
    {"LMsgErrorKymJeZaNie", "za slovom nie musí nasledovať \"je\"",
     "za slovom nie musí nasledovať \"je\""},
    {"LMsgErrorKrok", "Zumlo nemá voľno, nemôže urobiť krok.",
     "Zumlo does not have free space to step forwared."},
    {"LMsgErrorPrikaz", "Chybná štruktúra príkazu ", "Bad command structure."},
    {"LMsgNoSavedTitle", "Neuložný projekt", "Unsaved project"},
    {"MsgErrorRovnakeMeno", "Pôvodné a nové meno su rovnaké.",
     "The original and the new name are the same."},
    {"LYesButton", "Án&o", "&Yes"},
    {"LBStopCaption", "zastavenie\r\nprogramu", "Stop\r\nthe program"},
    {"LBNewCaption", "Nový\rpríkaz", "New\rcommand"},
    {"LZoomCaption", "Klikni na šípky na okrajoch posuvníka",
     "Click on the arrows at the edge of the scroll bar"},
};

TEST_F(TextsTest, BothLanguagesHoldTheirTexts) {
  for (const Sample& s : kSamples) {
    const std::string* text = TextByName(s.name);
    ASSERT_NE(text, nullptr) << s.name;
    SetLang(TLang::LANG_SK);
    EXPECT_EQ(*text, s.sk) << s.name;
    SetLang(TLang::LANG_EN);
    EXPECT_EQ(*text, s.en) << s.name;
  }
}

TEST_F(TextsTest, EnglishIsLoadedAtStart) {
  EXPECT_EQ(CurrentLang, TLang::LANG_EN);
  EXPECT_EQ(LKrokCmd, "step");
}

TEST_F(TextsTest, EveryTextIsFilledInBothLanguages) {
  // Spot-check that no variable was left empty by either loader.
  for (TLang lang : {TLang::LANG_SK, TLang::LANG_EN}) {
    SetLang(lang);
    for (const char* name : {"LKrokCmd", "LMsgErrorOpakuj", "LDebugWin", "LCancelButton",
                             "LCannotBeRemovedLastLevel", "LButtonNenastav", "LZadajMeno"})
      EXPECT_FALSE(TextByName(name)->empty()) << name;
  }
}

TEST_F(TextsTest, ReservedWordsFollowTheLanguageIgnoringCase) {
  EXPECT_EQ(BasicCmds().Words().size(), 27u);
  EXPECT_EQ(BasicCnds().Words().size(), 6u);
  EXPECT_TRUE(BasicCmds().Contains("STEP"));
  EXPECT_FALSE(BasicCmds().Contains("krok"));
  EXPECT_FALSE(BasicCmds().Contains("move"));  // move, stop, putc and pause are not reserved
  EXPECT_TRUE(BasicCnds().Contains("Wall"));
  SetLang(TLang::LANG_SK);
  EXPECT_TRUE(BasicCmds().Contains("Krok"));
  EXPECT_TRUE(BasicCmds().Contains("*podmienka"));
  EXPECT_FALSE(BasicCmds().Contains("step"));
  EXPECT_TRUE(BasicCnds().Contains("vysledok"));
  EXPECT_FALSE(BasicCnds().Contains("poslednaf"));
}

TEST_F(TextsTest, UnknownLanguageThrowsAndKeepsTheTable) {
  SetLang(TLang::LANG_SK);
  try {
    SetLang(static_cast<TLang>(7));
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Internal Error: Unknown Language code");
  }
  EXPECT_EQ(LKrokCmd, "krok");
  EXPECT_TRUE(BasicCmds().Contains("krok"));
}

}  // namespace
}  // namespace zumlo
