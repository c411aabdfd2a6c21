// The engine's picture at a high-DPI screen's pixel ratio: more pixels, the same layout, drawn
// anew when the ratio changes; show-task's picture alike.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/texts.h"
#include "web/web_engine.h"

namespace zumlo {
namespace {

struct RatioCase {
  const char* name;
  double given;
  double used;
  int width;  // the picture's pixels for 301 logical ones
};
void PrintTo(const RatioCase& c, std::ostream* os) {
  *os << c.name;
}

class PixelRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(PixelRatioTest, ThePictureHasTheRatiosPixelsAndKeepsItsLayout) {
  WebEngine e(301, 200);
  e.SetLanguage("sk");
  e.TypeLine("krok");
  const auto words = e.RoomWordsLines();
  const int zoom = e.Zoom(), x = e.OriginX(), y = e.OriginY();
  const std::uint32_t frame = e.Frame();
  e.SetPixelRatio(GetParam().given);
  EXPECT_EQ(e.PixelRatio(), GetParam().used);
  EXPECT_EQ(e.Width(), GetParam().width);
  EXPECT_EQ(e.Height(), static_cast<int>(std::lround(200 * GetParam().used)));
  EXPECT_EQ((std::vector<int>{e.Zoom(), e.OriginX(), e.OriginY()}), (std::vector<int>{zoom, x, y}));
  EXPECT_EQ(e.RoomWordsLines(), words);
  if (GetParam().used != 1.0) EXPECT_NE(e.Frame(), frame) << "the picture is drawn anew";
  // A resize keeps the ratio.
  e.Resize(150, 100);
  EXPECT_EQ(e.Width(), static_cast<int>(std::lround(150 * GetParam().used)));
  SetLang(TLang::LANG_EN);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, PixelRatioTest,
    ::testing::Values(RatioCase{"Two", 2.0, 2.0, 602}, RatioCase{"OneAndAHalf", 1.5, 1.5, 452},
                      RatioCase{"OneAndAQuarter", 1.25, 1.25, 376},
                      RatioCase{"ZoomedOutCountsAsOne", 0.5, 1.0, 301},
                      RatioCase{"NotANumberCountsAsOne", std::numeric_limits<double>::quiet_NaN(),
                                1.0, 301},
                      RatioCase{"AboveFourCountsAsFour", 9.0, 4.0, 1204}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelRatioTest, ShowTasksPictureHasTheRoomsPixelsAndAnOlderOneIsNotHandedOut) {
  WebEngine e(300, 200);
  e.SetPixelRatio(2.0);
  e.ShowTask();
  ASSERT_NE(e.RequestPixels(), nullptr);
  // Twice each way, white where the room is not.
  const std::uint8_t* p = e.RequestPixels();
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 255, 255, 255}));
  // Another ratio (or size) since: the old picture is smaller than the page would read.
  e.SetPixelRatio(1.0);
  EXPECT_EQ(e.RequestPixels(), nullptr);
  e.ShowTask();
  EXPECT_NE(e.RequestPixels(), nullptr);
  e.Resize(400, 200);
  EXPECT_EQ(e.RequestPixels(), nullptr);
}

}  // namespace
}  // namespace zumlo
