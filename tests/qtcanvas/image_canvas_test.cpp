// The image canvas of the core paints what the Qt canvas paints, pixel for pixel: every kind of
// line and polygon the scene draws, and whole random rooms.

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

// Draws with `draw` on both canvases, from the same grey picture.
template <class Draw>
std::string Compare(int width, int height, Draw&& draw) {
  QImage qt(width, height, QImage::Format_RGB32);
  qt.fill(QColor(128, 128, 128));
  ImageCanvas image(width, height);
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
};

class LinePixelsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixelsTest, RandomLinesInAndBeyondThePicture) {
  std::mt19937 rng(20261226);
  std::uniform_int_distribution<int> coord(-60, 160);
  for (int trial = 0; trial < 400; ++trial) {
    const TPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    const std::string diff = Compare(100, 100, [&](Canvas& c) {
      c.SetPenColor(MakeColor(200, 0, 0));
      c.SetPenWidth(GetParam().width);
      c.SetPenStyle(GetParam().style);
      c.MoveTo(a);
      c.LineTo(b);
    });
    ASSERT_EQ(diff, "") << "line (" << a.X << ", " << a.Y << ") to (" << b.X << ", " << b.Y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pens, LinePixelsTest,
                         ::testing::Values(LineCase{"Thin", 1, PenStyle::Solid},
                                           LineCase{"Dotted", 1, PenStyle::Dot},
                                           LineCase{"Wide", 2, PenStyle::Solid}),
                         [](const auto& info) { return std::string(info.param.name); });

// Large polygons reaching beyond the picture, and tiny ones of up to ten corners, many of them
// the same (as the robot's figure has them at small zooms).
TEST(PolygonPixelsTest, RandomPolygonsLargeAndTiny) {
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
    });
    std::string corners;
    for (const TPoint& p : points)
      corners += " (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
    ASSERT_EQ(diff, "") << "polygon" << corners;
  }
}

// The flowchart's boxes and what it clears.
TEST(PolygonPixelsTest, RectanglesAndFilledRectangles) {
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
    });
    ASSERT_EQ(diff, "") << (trial % 2 ? "rectangle" : "filled rectangle") << " (" << rect.Left
                        << ", " << rect.Top << ") to (" << rect.Right << ", " << rect.Bottom << ")";
  }
}

TEST(RoomPixelsTest, RandomRoomsAreTheSameOnBothCanvases) {
  std::mt19937 rng(20240611);
  Globals globals;
  for (int trial = 0; trial < 250; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    RoomScene scene(r.world, globals, r.view);
    const std::string diff = Compare(r.width, r.height, [&](Canvas& c) {
      scene.SetCanvas(&c);
      scene.RedrawAll(0);
      scene.SetCanvas(nullptr);
    });
    ASSERT_EQ(diff, "") << "trial " << trial << ": room " << r.world.RoomX << "x" << r.world.RoomY
                        << " zoom " << r.view.Zoom;
  }
}

TEST(RoomPixelsTest, TheRobotsOwnFigureIsTheSameOnBothCanvases) {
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
    });
    ASSERT_EQ(diff, "") << "trial " << trial << ": zoom " << r.view.Zoom << ", robot facing "
                        << int(r.world.Current.Zumlo.Orientation);
  }
}

// The web page repaints only what a robot action changed, clipped, on the image canvas: the
// picture must stay the full redraw's, which is the Qt canvas's.
TEST(RoomPixelsTest, RepaintingWhatActionsChangedGivesTheFullPicture) {
  std::mt19937 rng(20261227);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Globals globals;
  int partial = 0;
  for (int trial = 0; trial < 60; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    World& w = r.world;
    ImageCanvas canvas(r.width, r.height);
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
    QImage qt(r.width, r.height, QImage::Format_RGB32);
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

}  // namespace
}  // namespace zumlo
