#include "app/words.h"

#include <gtest/gtest.h>

namespace zumlo {
namespace {

TEST(Words, UnspaceNormalisesBlanks) {
  std::string s = "  a   b  ";
  Unspace(s);
  EXPECT_EQ(s, "a b");
  s = "   ";
  Unspace(s);
  EXPECT_EQ(s, "");
}

TEST(Words, FirstTakesTheFirstWord) {
  std::string s = "  krok vlavo";
  EXPECT_EQ(First(s), "krok");
  EXPECT_EQ(s, "vlavo");
  std::string empty;
  EXPECT_EQ(First(empty), "");
  std::string blanks = "   ";
  EXPECT_EQ(First(blanks), "");
  EXPECT_EQ(blanks, "");
  std::string tab = "krok\tvlavo x";
  EXPECT_EQ(First(tab), "krok\tvlavo");
}

TEST(Words, LastTakesTheLastWord) {
  std::string s = "a b c";
  EXPECT_EQ(Last(s), "c");
  EXPECT_EQ(s, "a b");
  std::string t = "a b ";
  EXPECT_EQ(Last(t), "");
  EXPECT_EQ(t, "a b");
}

TEST(Words, EmptyMeansOnlyBlanks) {
  EXPECT_TRUE(Empty(""));
  EXPECT_TRUE(Empty("   "));
  EXPECT_FALSE(Empty(" x"));
}

TEST(Words, Int32AcceptsSignAndDigitsOnly) {
  EXPECT_EQ(ParseInt32("42"), 42);
  EXPECT_EQ(ParseInt32("-2"), -2);
  EXPECT_EQ(ParseInt32("+7"), 7);
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt32("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "-", "+", "2147483648", "-2147483649", "0x10", "$10", "1e3", " 1",
                          "1 ", "tri", "--1", "99999999999999999999"})
    EXPECT_FALSE(ParseInt32(bad).has_value()) << bad;
}

TEST(Words, LowerCasingIsAsciiOnly) {
  EXPECT_EQ(LowerAscii("KROK Š"), "krok Š");
  EXPECT_TRUE(EqualsIgnoreCase("OpAkUj", "opakuj"));
  EXPECT_FALSE(EqualsIgnoreCase("opakuj", "opakujx"));
}

}  // namespace
}  // namespace zumlo
