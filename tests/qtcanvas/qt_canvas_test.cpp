#include "qt_canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace zumlo {
namespace {

constexpr TColor kRed = MakeColor(255, 0, 0);
constexpr TColor kBlue = MakeColor(0, 0, 255);

QImage WhiteImage(int w = 100, int h = 80) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The box of the pixels that differ from white.
QRect PaintedBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(QtCanvasTest, RectanglesStayInsideTheirRightAndBottomEdges) {
  QImage image = WhiteImage();
  {
    QtCanvas canvas(image);
    canvas.SetPenColor(kBlue);
    canvas.SetBrushColor(kRed);
    canvas.Rectangle({10, 10, 50, 30});
  }
  EXPECT_EQ(PaintedBox(image), QRect(QPoint(10, 10), QPoint(49, 29)));
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(49, 29), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(30, 20), qRgb(255, 0, 0));

  QImage filled = WhiteImage();
  {
    QtCanvas canvas(filled);
    canvas.SetBrushColor(kRed);
    canvas.FillRect({5, 6, 7, 9});
  }
  EXPECT_EQ(PaintedBox(filled), QRect(QPoint(5, 6), QPoint(6, 8)));
}

TEST(QtCanvasTest, PolygonPaintsItsClosedAreaAndLinesKeepBothEnds) {
  QImage image = WhiteImage();
  {
    QtCanvas canvas(image);
    canvas.SetPenColor(0);
    canvas.SetBrushColor(kRed);
    const TPoint face[] = {{20, 40}, {40, 40}, {50, 30}, {30, 30}};
    canvas.Polygon(face);
    canvas.MoveTo({60, 5});
    canvas.LineTo({70, 5});
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < 58; ++x) {
      const bool inside = y >= 30 && y <= 40 && x + y >= 60 && x + y <= 80;
      const bool edge = inside && (y == 30 || y == 40 || x + y == 60 || x + y == 80);
      const QRgb expected = edge ? qRgb(0, 0, 0) : inside ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
      ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(PaintedBox(image.copy(58, 0, 42, 80)), QRect(QPoint(2, 5), QPoint(12, 5)));
}

TEST(QtCanvasTest, TextIsMeasuredAndWrittenInsideItsBox) {
  QImage image = WhiteImage(200, 60);
  int width10 = 0, width12 = 0, height = 0;
  {
    QtCanvas canvas(image);
    width10 = canvas.TextWidth("krok");
    height = canvas.TextHeight("krok");
    canvas.SetFontSize(12);
    width12 = canvas.TextWidth("krok");
    canvas.SetFontSize(10);
    canvas.TextRect({20, 10, 20 + width10, 10 + height}, "krok");
  }
  EXPECT_GT(width10, 10);
  EXPECT_GT(width12, width10);
  EXPECT_GT(height, 8);
  const QRect box = PaintedBox(image);
  EXPECT_FALSE(box.isEmpty());
  EXPECT_TRUE(QRect(20, 10, width10, height).contains(box));
}

TEST(QtCanvasTest, FarAwayShapesDoNotBreakTheImage) {
  QImage image = WhiteImage();
  {
    QtCanvas canvas(image);
    const TPoint far[] = {{-2000000000, 10}, {2000000000, 10}, {0, 2000000000}};
    canvas.Polygon(far);
    canvas.MoveTo({-2000000000, -2000000000});
    canvas.LineTo({2000000000, 2000000000});
    canvas.Polygon({});
  }
  EXPECT_EQ(image.width(), 100);
}

}  // namespace
}  // namespace zumlo
