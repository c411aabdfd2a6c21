// The image canvas of the core paints what the Qt canvas paints, pixel for pixel: every kind of
// line and polygon the scene draws, and whole random rooms; at a device pixel ratio of 2 too (and
// polygons at 1.5), as a high-DPI window's bitmap.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "qt_canvas.h"
#include "random_room.h"
#include "render/figure.h"
#include "render/image_canvas.h"
#include "render/scene.h"
#include "world/robot.h"

namespace zumlo {
namespace {

// Where two pictures differ: how many pixels and the first one.
std::string Differences(const QImage& qt, const ImageCanvas& image) {
  int count = 0;
  std::string first;
  for (int y = 0; y < qt.height(); ++y) {
    for (int x = 0; x < qt.width(); ++x) {
      const QRgb q = qt.pixel(x, y);
      const TColor c = image.PixelAt(x, y);
      if (MakeColor(qRed(q), qGreen(q), qBlue(q)) != c) {
        if (count++ == 0) {
          first = "(" + std::to_string(x) + ", " + std::to_string(y) + "), Qt " +
                  std::to_string(q & 0xFFFFFF) + " here " + std::to_string(c);
        }
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels, the first at " + first;
}

// Draws with `draw` on both canvases, from the same grey picture, at device pixel ratio `ratio`.
template <class Draw>
std::string Compare(int width, int height, Draw&& draw, double ratio = 1.0) {
  QImage qt(QSize(width, height) * ratio, QImage::Format_RGB32);
  qt.setDevicePixelRatio(ratio);
  qt.fill(QColor(128, 128, 128));
  ImageCanvas image(width, height, ratio);
  if (image.PixelWidth() != qt.width() || image.PixelHeight() != qt.height() ||
      image.Width() != width || image.Height() != height)
    return "other sizes";
  image.Clear(MakeColor(128, 128, 128));
  {
    QtCanvas canvas(qt);
    draw(static_cast<Canvas&>(canvas));
  }
  draw(static_cast<Canvas&>(image));
  return Differences(qt, image);
}

struct LineCase {
  const char* name;
  int width;
  PenStyle style;
  double ratio = 1.0;
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

// What the two canvases paint differently for one line from `a` to `b` in the pen of `pen`.
std::string LineDiff(const LineCase& pen, TPoint a, TPoint b) {
  return Compare(100, 100, [&](Canvas& c) {
    c.SetPenColor(MakeColor(200, 0, 0));
    c.SetPenWidth(pen.width);
    c.SetPenStyle(pen.style);
    c.MoveTo(a);
    c.LineTo(b);
  }, pen.ratio);
}

class LinePixelsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixelsTest, RandomLinesInAndBeyondThePicture) {
  std::mt19937 rng(20261226);
  std::uniform_int_distribution<int> coord(-60, 160);
  for (int trial = 0; trial < 400; ++trial) {
    const TPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    ASSERT_EQ(LineDiff(GetParam(), a, b), "")
        << "line (" << a.X << ", " << a.Y << ") to (" << b.X << ", " << b.Y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pens, LinePixelsTest,
                         ::testing::Values(LineCase{"Thin", 1, PenStyle::Solid},
                                           LineCase{"Dotted", 1, PenStyle::Dot},
                                           LineCase{"Wide", 2, PenStyle::Solid},
                                           LineCase{"WideAtRatio2", 2, PenStyle::Solid, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// At a ratio above 1 the room's one-pixel lines run along its axes: horizontal, vertical and
// diagonal. (At an angle in between, Qt's rounding of a scaled line is not the image canvas's,
// nor where a dotted diagonal's dashes end now and then: the room draws none such, as the whole
// rooms below show.)
class RoomLinePixelsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RoomLinePixelsTest, LinesAlongTheRoomsAxesInAndBeyondThePicture) {
  std::mt19937 rng(20261228);
  std::uniform_int_distribution<int> coord(-60, 160), length(-80, 80);
  std::uniform_int_distribution<int> axis(0, GetParam().style == PenStyle::Dot ? 1 : 3);
  for (int trial = 0; trial < 400; ++trial) {
    const TPoint a{coord(rng), coord(rng)};
    const int l = length(rng);
    const int dir = axis(rng);
    const TPoint b{a.X + (dir == 1 ? 0 : l), a.Y + (dir == 0 ? 0 : dir == 3 ? -l : l)};
    ASSERT_EQ(LineDiff(GetParam(), a, b), "")
        << "line (" << a.X << ", " << a.Y << ") to (" << b.X << ", " << b.Y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pens, RoomLinePixelsTest,
                         ::testing::Values(LineCase{"ThinAtRatio2", 1, PenStyle::Solid, 2.0},
                                           LineCase{"DottedAtRatio2", 1, PenStyle::Dot, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RatioCase {
  const char* name;
  double ratio;
};
void PrintTo(const RatioCase& c, std::ostream* os) {
  *os << c.name;
}
std::string RatioName(const ::testing::TestParamInfo<RatioCase>& info) {
  return info.param.name;
}

// Large polygons reaching beyond the picture, and tiny ones of up to ten corners, many of them
// the same (as the robot's figure has them at small zooms).
class PolygonPixelsTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(PolygonPixelsTest, RandomPolygonsLargeAndTiny) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> large(-20, 120), tiny(46, 52);
  for (int trial = 0; trial < 800; ++trial) {
    const bool isTiny = trial % 2 == 1;
    auto& coord = isTiny ? tiny : large;
    std::vector<TPoint> points(3 + trial % (isTiny ? 8 : 4));
    for (TPoint& p : points) p = {coord(rng), coord(rng)};
    const std::string diff = Compare(100, 100, [&](Canvas& c) {
      c.SetPenColor(MakeColor(0, 0, 0));
      c.SetBrushColor(MakeColor(30, 90, 220));
      c.Polygon(points);
    }, GetParam().ratio);
    std::string corners;
    for (const TPoint& p : points)
      corners += " (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
    ASSERT_EQ(diff, "") << "polygon" << corners;
  }
}

// The flowchart's boxes and what it clears.
TEST_P(PolygonPixelsTest, RectanglesAndFilledRectangles) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-20, 120);
  for (int trial = 0; trial < 300; ++trial) {
    const TRect rect{coord(rng), coord(rng), coord(rng), coord(rng)};
    const std::string diff = Compare(100, 100, [&](Canvas& c) {
      c.SetPenColor(MakeColor(0, 0, 0));
      c.SetBrushColor(MakeColor(250, 200, 0));
      if (trial % 2)
        c.Rectangle(rect);
      else
        c.FillRect(rect);
    }, GetParam().ratio);
    ASSERT_EQ(diff, "") << (trial % 2 ? "rectangle" : "filled rectangle") << " (" << rect.Left
                        << ", " << rect.Top << ") to (" << rect.Right << ", " << rect.Bottom << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PolygonPixelsTest,
                         ::testing::Values(RatioCase{"Ratio1", 1.0}, RatioCase{"Ratio2", 2.0},
                                           RatioCase{"Ratio1_5", 1.5}),
                         RatioName);

class RoomPixelsTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RoomPixelsTest, RandomRoomsAreTheSameOnBothCanvases) {
  std::mt19937 rng(20240611);
  Globals globals;
  for (int trial = 0; trial < 250; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    RoomScene scene(r.world, globals, r.view);
    const std::string diff = Compare(r.width, r.height, [&](Canvas& c) {
      scene.SetCanvas(&c);
      scene.RedrawAll(0);
      scene.SetCanvas(nullptr);
    }, GetParam().ratio);
    ASSERT_EQ(diff, "") << "trial " << trial << ": room " << r.world.RoomX << "x" << r.world.RoomY
                        << " zoom " << r.view.Zoom;
  }
}

TEST_P(RoomPixelsTest, TheRobotsOwnFigureIsTheSameOnBothCanvases) {
  FigureRead figure =
      ReadZumloPtsFile(std::filesystem::path(ZUMLO_SOURCE_DIR) / "pics" / "zumlo.pts");
  ASSERT_TRUE(figure.Graphic) << figure.Problem;
  std::mt19937 rng(5);
  Globals globals;
  for (int trial = 0; trial < 120; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    SetZumloFigure(r.world, figure.Graphic);
    RoomScene scene(r.world, globals, r.view);
    const std::string diff = Compare(r.width, r.height, [&](Canvas& c) {
      scene.SetCanvas(&c);
      scene.RedrawAll(0);
      scene.SetCanvas(nullptr);
    }, GetParam().ratio);
    ASSERT_EQ(diff, "") << "trial " << trial << ": zoom " << r.view.Zoom << ", robot facing "
                        << int(r.world.Current.Zumlo.Orientation);
  }
}

// The web page repaints only what a robot action changed, clipped, on the image canvas: the
// picture must stay the full redraw's, which is the Qt canvas's.
TEST_P(RoomPixelsTest, RepaintingWhatActionsChangedGivesTheFullPicture) {
  const double ratio = GetParam().ratio;
  std::mt19937 rng(20261227);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Globals globals;
  int partial = 0;
  for (int trial = 0; trial < 60; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    World& w = r.world;
    ImageCanvas canvas(r.width, r.height, ratio);
    RoomScene scene(w, globals, r.view);
    scene.SetCanvas(&canvas);
    Robot robot(w, globals, scene);
    scene.RedrawAll(0);
    for (int step = 0; step < 12; ++step) {
      bool acted = true;
      switch (pick(0, 5)) {
        case 0: robot.CmdKrok(); break;
        case 1: robot.CmdVlavo(); break;
        case 2: acted = robot.CmdPolozF({MakeColor(30, 90, 220)}); break;
        case 3: acted = robot.CmdZober(); break;
        case 4: robot.CmdOznac(); break;
        default: robot.CmdPresun(pick(0, w.RoomX - 1), pick(0, w.RoomY - 1)); break;
      }
      if (!acted) scene.RedrawAll(0);
      if (scene.LastArea() != TRect{0, 0, r.width, r.height}) ++partial;
    }
    QImage qt(QSize(r.width, r.height) * ratio, QImage::Format_RGB32);
    qt.setDevicePixelRatio(ratio);
    {
      QtCanvas q(qt);
      RoomScene fresh(w, globals, r.view);
      fresh.SetCanvas(&q);
      fresh.RedrawAll(0);
    }
    ASSERT_EQ(Differences(qt, canvas), "") << "trial " << trial;
  }
  EXPECT_GT(partial, 300);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RoomPixelsTest,
                         ::testing::Values(RatioCase{"Ratio1", 1.0}, RatioCase{"Ratio2", 2.0}),
                         RatioName);

}  // namespace
}  // namespace zumlo
