#include "render/figure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace zumlo {
namespace {

namespace fs = std::filesystem;

std::optional<TGraphic> Parse(const std::string& text, std::string* problem = nullptr) {
  std::istringstream in(text);
  return ParseZumloPts(in, problem);
}

// Four blocks with one triangle each unless a test says otherwise.
std::string Blocks(const std::string& first) {
  return first +
         "1\n1\n3\n0 0 0\n1 0 0\n0 1 0\n"
         "2\n1\n3\n0 0 0\n1 0 0\n0 1 0\n"
         "3\n1\n3\n0 0 0\n1 0 0\n0 1 0\n";
}

TEST(FigureFileTest, CommentsAreSkippedAndColoursCarryOver) {
  auto g = Parse(
      "; Zumlo\n"
      "   ; an indented comment\n"
      ";\n" +
      Blocks("0\n2\n3 255 65535\n0.5 0.25 1 ignored words\n1 0 0\n0 1 0\n"
             "4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"));
  ASSERT_TRUE(g);
  ASSERT_EQ((*g)[0].size(), 2u);
  const TColRect& first = (*g)[0][0];
  EXPECT_EQ(first.Points.size(), 3u);
  EXPECT_EQ(first.Points[0].X, 0.5);
  EXPECT_EQ(first.Points[0].Y, 0.25);
  EXPECT_EQ(first.Points[0].Z, 1);
  EXPECT_EQ(first.FgColor, 255);
  EXPECT_EQ(first.BkColor, 65535);
  // A head with only the corner count repeats the colours before it, across blocks too.
  EXPECT_EQ((*g)[0][1].FgColor, 255);
  EXPECT_EQ((*g)[0][1].BkColor, 65535);
  EXPECT_EQ((*g)[0][1].Points.size(), 4u);
  EXPECT_EQ((*g)[3][0].FgColor, 255);
  EXPECT_EQ((*g)[3][0].BkColor, 65535);
}

TEST(FigureFileTest, ColoursStartBlackOnWhiteAndMayBeHexadecimal) {
  auto g = Parse(Blocks("0\n2\n3\n0 0 0\n1 0 0\n0 1 0\n3 $FF $00FF00\n0 0 0\n1 0 0\n0 1 0\n"));
  ASSERT_TRUE(g);
  EXPECT_EQ((*g)[0][0].FgColor, 0);
  EXPECT_EQ((*g)[0][0].BkColor, 16777215);
  EXPECT_EQ((*g)[0][1].FgColor, 255);
  EXPECT_EQ((*g)[0][1].BkColor, 0x00FF00);
}

TEST(FigureFileTest, ALaterBlockForTheSameOrientationReplacesTheEarlier) {
  auto g = Parse(
      "2\n1\n3\n0 0 0\n1 0 0\n0 1 0\n"
      "1\n0\n"
      "2\n2\n1\n0 0 0\n1\n1 1 1\n"
      "3\n0\n"
      "this is after the fourth block and not read\n");
  ASSERT_TRUE(g);
  ASSERT_EQ((*g)[2].size(), 2u);
  EXPECT_EQ((*g)[2][1].Points[0].X, 1);
  EXPECT_TRUE((*g)[0].empty());
  EXPECT_TRUE((*g)[1].empty());
}

TEST(FigureFileTest, WindowsLineEndsAndAByteOrderMarkAreRead) {
  std::string text = "\xEF\xBB\xBF" + Blocks("0\r\n1\r\n3 1 2\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n");
  auto g = Parse(text);
  ASSERT_TRUE(g);
  EXPECT_EQ((*g)[0][0].BkColor, 2);
}

// Decimal commas in the number formatting of the locale.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FigureFileTest, DecimalPointsAreReadWhateverTheLocale) {
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  auto withPoint = Parse(Blocks("0\n1\n3\n0.5 0.25 1\n1 0 0\n0 1 0\n"));
  auto withComma = Parse(Blocks("0\n1\n3\n0,5 0,25 1\n1 0 0\n0 1 0\n"));
  std::locale::global(before);
  ASSERT_TRUE(withPoint);
  EXPECT_EQ((*withPoint)[0][0].Points[0].X, 0.5);
  EXPECT_EQ((*withPoint)[0][0].Points[0].Y, 0.25);
  EXPECT_FALSE(withComma);
}

struct BadFile {
  const char* name;
  std::string text;
};
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class FigureBadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(FigureBadFileTest, IsRefusedAsAWhole) {
  std::string problem;
  EXPECT_FALSE(Parse(GetParam().text, &problem));
  EXPECT_NE(problem.find("line "), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FigureBadFileTest,
    testing::Values(BadFile{"Empty", ""}, BadFile{"BlankDataLine", Blocks("0\n\n")},
                    BadFile{"NotANumber", Blocks("zero\n0\n")},
                    BadFile{"OrientationOutOfRange", Blocks("4\n0\n")},
                    BadFile{"NegativeCount", Blocks("0\n-1\n")},
                    BadFile{"HeadLineNotOnlyANumber", Blocks("0 1\n0\n")},
                    BadFile{"OneColourOnly", Blocks("0\n1\n3 255\n0 0 0\n1 0 0\n0 1 0\n")},
                    BadFile{"NotAColourValue", Blocks("0\n1\n3 16777216 0\n0 0 0\n1 0 0\n0 1 0\n")},
                    BadFile{"NegativeCorners", Blocks("0\n1\n-3\n")},
                    BadFile{"TooFewCoordinates", Blocks("0\n1\n3\n0 0\n1 0 0\n0 1 0\n")},
                    BadFile{"NotADecimal", Blocks("0\n1\n3\n0 0 nan\n1 0 0\n0 1 0\n")},
                    BadFile{"TooFewLines", "0\n1\n3\n0 0 0\n1 0 0\n"},
                    BadFile{"TooFewBlocks", "0\n0\n1\n0\n2\n0\n"},
                    BadFile{"HugeCountsRunOutOfLines", "0\n2000000000\n2000000000\n"},
                    // A comment on the very last line is delivered as data.
                    BadFile{"TrailingComment", "0\n0\n1\n0\n2\n0\n3\n; the end\n"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(FigureNumbersTest, IntegersAreDecimalOrDollarHexadecimal) {
  EXPECT_EQ(ParseFigureInt("12"), 12);
  EXPECT_EQ(ParseFigureInt("-3"), -3);
  EXPECT_EQ(ParseFigureInt("+4"), 4);
  EXPECT_EQ(ParseFigureInt("$ff"), 255);
  EXPECT_EQ(ParseFigureInt("$FFFFFFFF"), -1);
  EXPECT_EQ(ParseFigureInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
  for (const char* bad : {"", "-", "$", "2147483648", "1.5", "0x10", "12a", "$1G", " 1"}) {
    EXPECT_FALSE(ParseFigureInt(bad)) << bad;
  }
  EXPECT_EQ(ParseFigureDecimal("-0.5"), -0.5);
  EXPECT_EQ(ParseFigureDecimal("+.5"), 0.5);
  EXPECT_EQ(ParseFigureDecimal("1e1"), 10);
  for (const char* bad : {"", "+", "0,5", "inf", "1e999", "0x1p3", "--1", "+-1"}) {
    EXPECT_FALSE(ParseFigureDecimal(bad)) << bad;
  }
}

class FigurePlacesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zumlo-figure-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "bin" / "pics");
    exe = dir / "bin" / "zumlo";
  }
  void TearDown() override {
    fs::current_path(startDir);
    fs::remove_all(dir);
  }
  void Write(const std::string& text) {
    std::ofstream(dir / "bin" / "pics" / "zumlo.pts", std::ios::binary) << text;
  }

  fs::path startDir = fs::current_path();
  fs::path dir, exe;
};

TEST_F(FigurePlacesTest, LooksBesideTheProgramFirst) {
  EXPECT_EQ(ZumloPtsPlaces(fs::path("opt") / "bin" / "zumlo").front(),
            fs::path("opt") / "bin" / "pics" / "zumlo.pts");
  EXPECT_EQ(ZumloPtsPlaces("zumlo").front(), fs::path("pics") / "zumlo.pts");
}

// Installed under any prefix (or unpacked anywhere), the figure sits in share/zumlo beside bin.
TEST_F(FigurePlacesTest, FindsTheInstalledFigureRelativeToTheProgram) {
  EXPECT_EQ(ZumloPtsPlaces(fs::path("opt") / "bin" / "zumlo").back(),
            fs::path("opt") / "share" / "zumlo" / "pics" / "zumlo.pts");
  fs::create_directories(dir / "share" / "zumlo" / "pics");
  std::ofstream(dir / "share" / "zumlo" / "pics" / "zumlo.pts", std::ios::binary)
      << Blocks("0\n0\n");
  fs::current_path(fs::temp_directory_path());
  FigureRead read = ReadZumloPts(exe);
  ASSERT_TRUE(read) << read.Problem;
  EXPECT_EQ(read.Path, dir / "share" / "zumlo" / "pics" / "zumlo.pts");
  // A figure beside the program wins over the installed one.
  Write(Blocks("0\n0\n"));
  EXPECT_EQ(ReadZumloPts(exe).Path, dir / "bin" / "pics" / "zumlo.pts");
}

TEST_F(FigurePlacesTest, FindsTheFigureBesideTheProgramFromAnotherFolder) {
  Write(Blocks("0\n0\n"));
  fs::current_path(fs::temp_directory_path());
  FigureRead read = ReadZumloPts(exe);
  ASSERT_TRUE(read) << read.Problem;
  EXPECT_EQ(read.Path, dir / "bin" / "pics" / "zumlo.pts");
  EXPECT_TRUE(read.Problem.empty());
}

TEST_F(FigurePlacesTest, MissingAndBrokenFilesGiveNoFigure) {
  FigureRead missing = ReadZumloPtsFile(dir / "nothing.pts");
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.Problem.empty());
  Write("0\n1\n3\n0 0 0\n");
  FigureRead broken = ReadZumloPts(exe);
  EXPECT_FALSE(broken);
  EXPECT_FALSE(broken.Problem.empty());
}

TEST(ShippedFigureTest, HasPolygonsForEveryDirectionInsideItsCell) {
  const fs::path file =
      fs::path(ZUMLO_TEST_DATA).parent_path().parent_path() / "pics" / "zumlo.pts";
  FigureRead read = ReadZumloPtsFile(file);
  ASSERT_TRUE(read) << file << ": " << read.Problem;
  for (const auto& polygons : *read.Graphic) {
    ASSERT_GT(polygons.size(), 10u);
    for (const TColRect& polygon : polygons) {
      ASSERT_GE(polygon.Points.size(), 3u);
      for (const T3DPoint& p : polygon.Points) {
        EXPECT_GE(p.X, 0);
        EXPECT_LE(p.X, 1);
        EXPECT_GE(p.Y, 0);
        EXPECT_LE(p.Y, 1);
        EXPECT_GE(p.Z, 0);
        EXPECT_LE(p.Z, 1.5);
      }
    }
  }
}

TEST(FigureShareTest, AllThreeRobotsShareTheFigure) {
  World w;
  FreshWorld(w, true);
  auto g = std::make_shared<const TGraphic>();
  SetZumloFigure(w, g);
  EXPECT_EQ(w.Current.Zumlo.Graphic, g);
  EXPECT_EQ(w.Request.Zumlo.Graphic, g);
  EXPECT_EQ(w.Orig.Zumlo.Graphic, g);
}

}  // namespace
}  // namespace zumlo
