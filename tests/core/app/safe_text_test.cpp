#include "app/safe_text.h"

#include <gtest/gtest.h>

#include "app/words.h"

namespace zumlo {
namespace {

struct SafeCase {
  const char* name;
  std::string_view text;
  std::string terminal;
  std::string xml;
  std::string spreadsheet;
  friend void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }
};

class SafeTextTest : public testing::TestWithParam<SafeCase> {};

TEST_P(SafeTextTest, EachPlaceGetsWhatItCanShow) {
  const SafeCase& c = GetParam();
  EXPECT_EQ(TerminalText(c.text), c.terminal);
  EXPECT_EQ(XmlText(c.text), c.xml);
  EXPECT_EQ(SpreadsheetText(c.text), c.spreadsheet);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SafeTextTest,
    testing::Values(
        SafeCase{"Plain", "anna.txt", "anna.txt", "anna.txt", "anna.txt"},
        SafeCase{"Slovak", "Veža č. 2", "Veža č. 2", "Veža č. 2", "Veža č. 2"},
        SafeCase{"ForgedRow", "eve.txt\nFAKE  T1  solved  0", "eve.txt\\nFAKE  T1  solved  0",
                 "eve.txt\nFAKE  T1  solved  0", "eve.txt\\nFAKE  T1  solved  0"},
        SafeCase{"EscapeSequence", "a\x1b[2K\r\tb\x01\x7f", "a\\e[2K\\r\\tb\\x01\\x7F",
                 "a[2K\r\tb\x7f", "a\\e[2K\\r\\tb\\x01\\x7F"},
        SafeCase{"C1Control",
                 "a\xC2\x9B"
                 "b",
                 "a\\u{009B}b",
                 "a\xC2\x9B"
                 "b",
                 "a\\u{009B}b"},
        SafeCase{"InvalidUtf8", "a\xff\xC3(\xED\xA0\x80\xF4\x90\x80\x80",
                 "a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                 "a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                 "a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        SafeCase{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD",
                 "\xEF\xBF\xBD\xEF\xBF\xBD"},
        SafeCase{"NonCharacter", "x\xEF\xBF\xBEy", "x\xEF\xBF\xBEy", "xy", "x\xEF\xBF\xBEy"},
        SafeCase{"Formula", "=HYPERLINK(\"x\")", "=HYPERLINK(\"x\")", "=HYPERLINK(\"x\")",
                 "'=HYPERLINK(\"x\")"},
        SafeCase{"Plus", "+1", "+1", "+1", "'+1"}, SafeCase{"Minus", "-h", "-h", "-h", "'-h"},
        SafeCase{"At", "@SUM(A1)", "@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
        SafeCase{"Tab", "\t=1", "\\t=1", "\t=1", "\\t=1"},
        SafeCase{"ZeroByte", std::string_view("a\0b", 3), "a\\x00b", "ab", "a\\x00b"},
        SafeCase{"FormulaNotFirst", "a=1", "a=1", "a=1", "a=1"}, SafeCase{"Empty", "", "", "", ""}),
    [](const testing::TestParamInfo<SafeCase>& info) { return info.param.name; });

TEST(Clipped, KeepsTheHeadOfALongTextWholeCharacters) {
  EXPECT_EQ(Clipped("short"), "short");
  EXPECT_EQ(Clipped(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(Clipped(std::string(16 << 20, 'a')), std::string(80, 'a') + "…");
  EXPECT_EQ(Clipped("čččč", 2), "čč…");
}

}  // namespace
}  // namespace zumlo
