#include "app/text_lines.h"

#include <gtest/gtest.h>

namespace zumlo {
namespace {

using Lines = std::vector<std::string>;

struct LinesCase {
  const char* name;
  std::string_view text;
  Lines lines;
  friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class TextLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(TextLinesTest, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TextLinesTest,
    testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}},
                    LinesCase{"ByteOrderMarkSkippedOnce",
                              "\xEF\xBB\xBF\xEF\xBB\xBF"
                              "a\n",
                              {"\xEF\xBB\xBF"
                               "a"}},
                    LinesCase{"NoFinalEnd", "a\nb", {"a", "b"}},
                    LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"Cr", "a\rb\r", {"a", "b"}},
                    LinesCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    LinesCase{"EmptyLinesKept", "\n\r\n\ra", {"", "", "", "a"}},
                    LinesCase{"TabsAndBlanksStay", " a\tb \n", {" a\tb "}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST(TextLines, CountsLinesAndGivesEmptyLinesPastTheEnd) {
  TextLines lines("a\r\nb");
  EXPECT_EQ(lines.Number(), 0);
  EXPECT_EQ(lines.Next(), "a");
  EXPECT_EQ(lines.Next(), "b");
  EXPECT_TRUE(lines.AtEnd());
  EXPECT_EQ(lines.Next(), "");
  EXPECT_EQ(lines.Number(), 3);
}

}  // namespace
}  // namespace zumlo
