#include "qt_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <random>
#include <string>
#include <vector>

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

// A rectangle or parallelogram with diagonal sides (the room's brick faces) at `p`, with sides
// `a` and `k`, in either winding.
std::vector<TPoint> RandomFace(std::mt19937& rng, TPoint p) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int a = pick(0, 25), k = pick(0, 25) * (pick(0, 1) ? 1 : -1);
  std::vector<TPoint> points;
  switch (pick(0, 3)) {
    case 0:  // front face: a rectangle
      points = {p, {p.X + a, p.Y}, {p.X + a, p.Y + k}, {p.X, p.Y + k}};
      break;
    case 1:  // top face: horizontal edges, diagonal sides
      points = {p, {p.X + a, p.Y}, {p.X + a + k, p.Y - k}, {p.X + k, p.Y - k}};
      break;
    case 2:  // right face: vertical edges, diagonal top and bottom
      points = {p, {p.X + k, p.Y - k}, {p.X + k, p.Y - k - a}, {p.X, p.Y - a}};
      break;
    default:  // a diagonal square
      points = {p, {p.X + a, p.Y + a}, {p.X, p.Y + 2 * a}, {p.X - a, p.Y + a}};
      break;
  }
  if (pick(0, 1)) std::reverse(points.begin(), points.end());
  return points;
}

std::string Describe(const std::vector<TPoint>& points) {
  std::string text;
  for (const TPoint& t : points)
    text += " (" + std::to_string(t.X) + "," + std::to_string(t.Y) + ")";
  return text;
}

// Faces are painted without QPainter. Inside the image each pixel must be the one QPainter
// paints; cut by the image's edge or a clip rectangle, the pixels left must be those of the
// whole face, its closed area exactly.
TEST(QtCanvasTest, FacesArePaintedAsQPainterPaintsThemAndCutCleanly) {
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int trial = 0; trial < 600; ++trial) {
    const TColor pen = static_cast<TColor>(rng() & 0xFFFFFF);
    const TColor brush = static_cast<TColor>(rng() & 0xFFFFFF);
    auto paint = [&](QImage& image, const std::vector<TPoint>& points, const TRect* clip) {
      QtCanvas canvas(image);
      canvas.SetPenColor(pen);
      canvas.SetBrushColor(brush);
      if (clip) canvas.SetClipRect(*clip);
      canvas.Polygon(points);
    };

    const std::vector<TPoint> inside = RandomFace(rng, {pick(60, 100), pick(60, 100)});
    QImage drawn = WhiteImage(160, 160), expected = WhiteImage(160, 160);
    paint(drawn, inside, nullptr);
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing, false);
      QPen qpen(QtCanvas::ToQColor(pen));
      qpen.setWidth(1);
      qpen.setCapStyle(Qt::SquareCap);
      qpen.setJoinStyle(Qt::MiterJoin);
      painter.setPen(qpen);
      painter.setBrush(QtCanvas::ToQColor(brush));
      std::vector<QPoint> q;
      for (const TPoint& t : inside) q.emplace_back(t.X, t.Y);
      painter.drawPolygon(q.data(), static_cast<int>(q.size()));
    }
    ASSERT_TRUE(drawn == expected) << "trial " << trial << ":" << Describe(inside);

    // The same face on a small image, perhaps clipped, against the whole face on a large one.
    const int w = pick(20, 60), h = pick(20, 60);
    const std::vector<TPoint> cut = RandomFace(rng, {pick(-30, w + 10), pick(-30, h + 10)});
    const bool clip = pick(0, 1) == 0;
    const TRect clipRect{pick(0, w), pick(0, h), pick(0, w), pick(0, h)};
    QImage small = WhiteImage(w, h), large = WhiteImage(w + 100, h + 100);
    paint(small, cut, clip ? &clipRect : nullptr);
    std::vector<TPoint> moved = cut;
    for (TPoint& t : moved) t = {t.X + 50, t.Y + 50};
    paint(large, moved, nullptr);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool kept = !clip || (x >= clipRect.Left && x < clipRect.Right && y >= clipRect.Top &&
                                    y < clipRect.Bottom);
        const QRgb want = kept ? large.pixel(x + 50, y + 50) : qRgb(255, 255, 255);
        ASSERT_EQ(small.pixel(x, y), want) << "trial " << trial << ":" << Describe(cut) << " at "
                                           << x << "," << y << (clip ? " clipped" : "");
      }
    }
  }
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
