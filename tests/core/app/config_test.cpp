#include "app/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/texts.h"

namespace zumlo {
namespace {

class ConfigTest : public testing::Test {
 protected:
  void TearDown() override { SetLang(TLang::LANG_EN); }
  void Read(const std::string& text) {
    std::istringstream in(text);
    ReadZumloIni(colors, in);
  }
  TColorStringList colors;
};

TEST_F(ConfigTest, LanguageAndColours) {
  Read("lang\r\nsk\r\ncolors\r\ncervena 255 0 0\r\nmodra 0 0 255\r\n*colors\r\n");
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
  ASSERT_EQ(colors.Count(), 2);
  EXPECT_EQ(colors.Name(0), "cervena");
  EXPECT_EQ(colors.Color(0), 255);
  EXPECT_EQ(colors.Color(1), 16711680);
}

TEST_F(ConfigTest, KeywordsInAnyCaseButWithoutBlanks) {
  Read("LANG\nEN\nColors\nabc 1 2 3\n*COLORS\n colors\nx 1 1 1\n*colors\n");
  EXPECT_EQ(CurrentLang, TLang::LANG_EN);
  ASSERT_EQ(colors.Count(), 1);
  EXPECT_EQ(colors.Name(0), "abc");
}

TEST_F(ConfigTest, AByteOrderMarkAndAnyLineEndAreRead) {
  Read("\xEF\xBB\xBFlang\rsk\rcolors\rabc 1 2 3\r*colors\rx 4 5 6\r");
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
  ASSERT_EQ(colors.Count(), 1);
  EXPECT_EQ(colors.Color(0), MakeColor(1, 2, 3));
}

TEST_F(ConfigTest, UnknownLanguageValueChangesNothing) {
  SetLang(TLang::LANG_SK);
  Read("lang\nde\n");
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
  Read("lang");
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
}

TEST_F(ConfigTest, ColourLinesThatAreTakenOrSkipped) {
  Read(
      "colors\n"
      "Cervena 255 0 0\n"    // stored lower-cased
      "   lead   1   2 3\n"  // leading and repeated blanks are fine
      "trail 1 2 3 \n"       // anything after blue: skipped
      "neg 1 -2 3\n"         // negative: skipped
      "word 1 x 3\n"         // non-numeric: skipped
      "short 1 2\n"          // missing component: skipped
      "big 256 0 0\n"        // above a byte: skipped, never wrapped
      "tab\t1 2 3\n"         // a tab is no separator
      "cervena 0 255 0\n"    // last colour wins, first place stays
      "open 4 5 6\n");       // no *colors: the section ends at end of file
  ASSERT_EQ(colors.Count(), 3);
  EXPECT_EQ(colors.Name(0), "cervena");
  EXPECT_EQ(colors.Color(0), MakeColor(0, 255, 0));
  EXPECT_EQ(colors.Name(1), "lead");
  EXPECT_EQ(colors.Color(1), MakeColor(1, 2, 3));
  EXPECT_EQ(colors.Name(2), "open");
}

TEST_F(ConfigTest, MissingFileChangesNothing) {
  ReadZumloIni(colors, std::filesystem::path("/nonexistent/zumlo.ini"));
  EXPECT_EQ(colors.Count(), 0);
  EXPECT_EQ(CurrentLang, TLang::LANG_EN);
}

TEST_F(ConfigTest, ReadsTheFileByPath) {
  auto path = std::filesystem::temp_directory_path() / "zumlo_config_test.ini";
  {
    std::ofstream f(path, std::ios::binary);
    f << "comment line\nlang\nsk\n";
  }
  ReadZumloIni(colors, path);
  std::filesystem::remove(path);
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
}

}  // namespace
}  // namespace zumlo
