// The flowchart drawn with Qt: shapes in the level colours, texts inside their boxes.
#include <gtest/gtest.h>

#include <QImage>

#include "app/texts.h"
#include "qt_canvas.h"
#include "render/flowchart.h"

namespace zumlo {
namespace {

QImage Chart(const std::string& statements, const std::string& name = "mojprikaz", int ratio = 1) {
  QImage image(700 * ratio, 600 * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::gray);
  QtCanvas canvas(image);
  std::string errorMsg;
  TFlowchart chart(canvas, errorMsg);
  chart.DrawCmd(name, statements);
  return image;
}

int CountColour(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  }
  return n;
}

TEST(FlowchartPixelsTest, BoxesInTheLevelColourWithTheirWords) {
  SetLang(TLang::LANG_SK);
  const QImage image = Chart("krok opakuj 2 krat vlavo *opakuj");
  SetLang(TLang::LANG_EN);
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 128, 0), white = qRgb(255, 255, 255);
  EXPECT_EQ(image.pixel(5, 590), white) << "the whole image is cleared";
  // The first box, (315, 15) to (385, 40): a red outline, a white inside with black text.
  EXPECT_GT(CountColour(image, QRect(313, 13, 5, 30), red), 40);
  const QRect inside(318, 18, 64, 20);
  EXPECT_GT(CountColour(image, inside, white), 600);
  const int area = inside.width() * inside.height();
  EXPECT_GT(area - CountColour(image, inside, white) - CountColour(image, inside, red), 20)
      << "the word is written";
  // The body of the repeat is green, in the right half.
  EXPECT_GT(CountColour(image, QRect(480, 50, 100, 40), green), 60);
  EXPECT_EQ(CountColour(image, QRect(0, 0, 300, 600), green), 0);
}

// At device pixel ratio 2 the chart has twice the pixels each way and the same layout.
TEST(FlowchartPixelsTest, RatioTwoDrawsTwiceThePixelsInTheSameLayout) {
  SetLang(TLang::LANG_SK);
  const std::string statements = "krok opakuj 2 krat vlavo *opakuj ak je stena tak vlavo *ak";
  const QImage single = Chart(statements);
  const QImage twice = Chart(statements, "mojprikaz", 2);
  SetLang(TLang::LANG_EN);
  ASSERT_EQ(twice.size(), QSize(1400, 1200));
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 128, 0);
  EXPECT_GT(CountColour(twice, QRect(626, 26, 10, 60), red), 4 * 40);
  EXPECT_GT(CountColour(twice, QRect(960, 100, 200, 80), green), 4 * 60);
  EXPECT_EQ(CountColour(twice, QRect(0, 0, 600, 1200), green), 0);
  int differing = 0;
  for (int y = 0; y < twice.height(); ++y)
    for (int x = 0; x < twice.width(); ++x)
      differing += twice.pixel(x, y) != single.pixel(x / 2, y / 2);
  EXPECT_LT(differing, twice.width() * twice.height() / 20);
}

TEST(FlowchartPixelsTest, AnEmptyTextGivesABlankImage) {
  const QImage image = Chart("");
  EXPECT_EQ(CountColour(image, image.rect(), qRgb(255, 255, 255)), 700 * 600);
}

}  // namespace
}  // namespace zumlo
