#include "app/texts.h"

#include <gtest/gtest.h>

#include <regex>
#include <span>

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

// The Slovak texts corrected for a school: the window's word for a task (zadanie), the right
// forms after numbers, one informal address without gender, "Zumlo" for the robot.
const Sample kCorrected[] = {
    {"LRoomWordsName", "Miestnosť: dĺžka %1, šírka %2, výška %3.",
     "Room of %1 by %2 cells, height %3."},
    {"LTaskSolved", "Zadanie je splnené.", "Task solved."},
    {"LGradeMissingTask", "Zadanie s názvom „%1“ chýba", "There is no task named “%1”"},
    {"LLimitsEmpty", "Počet tehál nebol zadaný, Zumlo si ponechá doterajšie obmedzenie.",
     "No number of bricks was given; Zumlo keeps the limit he has."},
    {"LReasonNoPermission", "K tomuto súboru nemáš oprávnenie.",
     "You do not have permission for this file."},
    {"LDiffBricks", "políčko (%1, %2): tehly %3, požadované: %4",
     "cell (%1, %2): bricks %3, required %4"},
    {"LDiffRobotAt", "Zumlo: na (%1, %2), má byť na (%3, %4)",
     "Zumlo: at (%1, %2), required at (%3, %4)"},
    {"LMsgErrorMaxSteps", "Program vykonal najväčší povolený počet príkazov, preto bol zastavený",
     "The program reached the allowed number of statements and was stopped"},
};

// Each sample's text in both languages.
void ExpectTexts(std::span<const Sample> samples) {
  for (const Sample& s : samples) {
    const std::string* text = TextByName(s.name);
    ASSERT_NE(text, nullptr) << s.name;
    SetLang(TLang::LANG_SK);
    EXPECT_EQ(*text, s.sk) << s.name;
    SetLang(TLang::LANG_EN);
    EXPECT_EQ(*text, s.en) << s.name;
  }
}

TEST_F(TextsTest, CorrectedSlovakTexts) {
  ExpectTexts(kCorrected);
  SetLang(TLang::LANG_SK);
  EXPECT_NE(TextByName("LMsgProjectTooLarge")->find("10 000 zadaní"), std::string::npos);
  SetLang(TLang::LANG_EN);
}

// Every Slovak text speaks to the pupil informally and without gender: no formal verb forms
// (máte, uložíte, zadajte), no pronoun of the formal address, no "urobil si"/"urobila si".
TEST_F(TextsTest, SlovakSpeaksInformallyWithoutGender) {
  struct Row {
    const char* name;
    const char* sk;
  };
#define X(name, sk, en) {#name, sk},
  const Row rows[] = {
#include "app/text_names.inc"
  };
#undef X
  const std::regex formal(
      R"((^|[ „(])(máte|nemáte|ste|uložíte|chcete|môžete|zadajte|kliknite|skúste|Vás|Váš|Vám)([ .,;:!?“)]|$))");
  const std::regex gendered(R"((^|[ ])\S+(l|la) si([ .,;:!?]|$))");
  for (const Row& row : rows) {
    EXPECT_FALSE(std::regex_search(row.sk, formal)) << row.name << ": " << row.sk;
    EXPECT_FALSE(std::regex_search(row.sk, gendered)) << row.name << ": " << row.sk;
  }
}

TEST_F(TextsTest, BothLanguagesHoldTheirTexts) {
  ExpectTexts(kSamples);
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
