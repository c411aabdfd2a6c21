// The room scene drawn with Qt: leaving out covered faces, and repainting only what a robot
// action changed, must give the very picture that drawing every face in order gives, and the
// picture must show what the room holds.

#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <memory>
#include <random>

#include "qt_canvas.h"
#include "random_room.h"
#include "render/projection.h"
#include "render/scene.h"
#include "world/robot.h"

namespace zumlo {
namespace {

QImage Render(const World& world, const Globals& globals, const View& view, bool skipHidden,
              int width, int height, int ratio = 1) {
  QImage image(width * ratio, height * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::gray);
  QtCanvas canvas(image);
  RoomScene scene(world, globals, view);
  scene.SetCanvas(&canvas);
  scene.SetSkipHidden(skipHidden);
  scene.RedrawAll(0);
  return image;
}

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "none";
}

TEST(HiddenFacesTest, LeavingCoveredFacesOutChangesNoPixelInRandomRooms) {
  std::mt19937 rng(20240611);
  Globals globals;
  for (int trial = 0; trial < 250; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    QImage plain = Render(r.world, globals, r.view, false, r.width, r.height);
    QImage skipping = Render(r.world, globals, r.view, true, r.width, r.height);
    ASSERT_TRUE(plain == skipping)
        << "trial " << trial << ": room " << r.world.RoomX << "x" << r.world.RoomY << " zoom "
        << r.view.Zoom << ", first difference at " << FirstDifference(plain, skipping);
  }
}

TEST(HiddenFacesTest, FullRoomOfAlternatingColoursIsTheSameAtEveryZoom) {
  World w;
  w.RoomX = w.RoomY = w.RoomH = 50;
  w.Current.Bricks = NewBricks(50, 50);
  w.Current.Marks = NewMarks(50, 50);
  for (int x = 0; x < 50; ++x) {
    for (int y = 0; y < 50; ++y) {
      for (int z = 0; z < 50; ++z) {
        (*w.Current.Bricks)[x][y].push_back((x + y + z) % 2 ? MakeColor(220, 40, 40)
                                                            : MakeColor(250, 220, 0));
      }
    }
  }
  (*w.Current.Marks)[49][49] = true;
  Globals globals;
  for (int zoom : {1, 2, 3, 7, 10}) {
    View view;
    view.SetZoom(zoom);
    view.O = {150, 262 + 25 * zoom * 5};
    QImage plain = Render(w, globals, view, false, 968, 524);
    QImage skipping = Render(w, globals, view, true, 968, 524);
    ASSERT_TRUE(plain == skipping) << "zoom " << zoom << ": " << FirstDifference(plain, skipping);
  }
}

// Origins at the ends of the 32-bit range, as a project file may give them.
TEST(HiddenFacesTest, OriginsAtTheIntegerLimitsDrawAsWithoutTheShortcut) {
  World w;
  w.RoomX = w.RoomY = w.RoomH = 3;
  w.Current.Bricks = NewBricks(3, 3);
  w.Current.Marks = NewMarks(3, 3);
  (*w.Current.Bricks)[1][1] = {MakeColor(200, 30, 30), MakeColor(30, 90, 220)};
  Globals globals;
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
  for (TPoint origin :
       {TPoint{kLow, kLow}, TPoint{kHigh, kLow}, TPoint{kLow, kHigh}, TPoint{kHigh, kHigh}}) {
    View view;
    view.O = origin;
    QImage plain = Render(w, globals, view, false, 200, 150);
    QImage skipping = Render(w, globals, view, true, 200, 150);
    ASSERT_TRUE(plain == skipping) << origin.X << ", " << origin.Y;
  }
}

// Random robot actions in random rooms, each repainting only what it changed, sometimes after
// something the scene must notice: an action while drawing is off, another state drawn on the
// same canvas, the room moved without a redraw. After every action the picture is the full one.
TEST(PartialRedrawTest, RepaintingWhatActionsChangedGivesTheFullPicture) {
  std::mt19937 rng(20251224);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Globals globals;
  int partial = 0;
  for (int trial = 0; trial < 150; ++trial) {
    RandomRoom r = MakeRandomRoom(rng);
    World& w = r.world;
    QImage image(r.width, r.height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QtCanvas canvas(image);
    RoomScene scene(w, globals, r.view);
    scene.SetCanvas(&canvas);
    Robot robot(w, globals, scene);
    RoomState other{NewBricks(w.RoomX, w.RoomY), NewMarks(w.RoomX, w.RoomY), w.Current.Zumlo};
    (*other.Bricks)[0][0] = {MakeColor(0, 200, 0)};
    scene.RedrawAll(0);
    std::string done;
    for (int step = 0; step < 12; ++step) {
      switch (pick(0, 9)) {
        case 0:
          globals.ShowGraphic = false;
          robot.CmdVlavo();
          globals.ShowGraphic = true;
          done += "unseen left, ";
          break;
        case 1:
          scene.Draw(other);
          done += "other state, ";
          break;
        case 2:
          r.view.O.X += pick(-20, 20);
          done += "room moved, ";
          break;
        default: break;
      }
      bool acted = true;
      switch (pick(0, 6)) {
        case 0:
          robot.CmdKrok();
          done += "step";
          break;
        case 1:
          robot.CmdVlavo();
          done += "left";
          break;
        case 2:
          acted = robot.CmdPolozF({MakeColor(30, 90, 220)});
          done += "put";
          break;
        case 3:
          acted = robot.CmdZober();
          done += "take";
          break;
        case 4:
          robot.CmdOznac();
          done += "mark";
          break;
        case 5:
          robot.CmdOdznac();
          done += "unmark";
          break;
        default:
          robot.CmdPresun(pick(0, w.RoomX - 1), pick(0, w.RoomY - 1));
          done += "move";
          break;
      }
      // A failed action draws nothing, so what was disturbed stays: the window then redraws.
      if (!acted) {
        scene.RedrawAll(0);
        done += " (failed)";
      }
      if (scene.LastArea() != TRect{0, 0, r.width, r.height}) ++partial;
      QImage full = Render(w, globals, r.view, false, r.width, r.height);
      ASSERT_TRUE(full == image) << "trial " << trial << " after " << done << ": room " << w.RoomX
                                 << "x" << w.RoomY << " zoom " << r.view.Zoom
                                 << ", first difference at " << FirstDifference(full, image);
      done += ", ";
    }
  }
  // Most actions repaint only a part: the test must not pass by redrawing everything.
  EXPECT_GT(partial, 1000);
}

class ScenePixelsTest : public testing::Test {
 protected:
  ScenePixelsTest() {
    FreshWorld(world, true);
    view.O = {150, 262};
  }
  QImage Draw() { return Render(world, globals, view, true, 968, 524); }
  QRgb At(const QImage& image, double x, double y, double z) const {
    TPoint p = Konvertuj(view, {x, y, z});
    return image.pixel(p.X, p.Y);
  }

  World world;
  Globals globals;
  View view;
};

TEST_F(ScenePixelsTest, ShowsBackgroundStacksAndMarks) {
  (*world.Current.Bricks)[5][5] = {MakeColor(200, 30, 30), MakeColor(30, 90, 220)};
  (*world.Current.Marks)[8][3] = true;
  (*world.Current.Marks)[5][5] = true;
  QImage image = Draw();
  EXPECT_EQ(image.pixel(900, 20), qRgb(255, 255, 255));
  EXPECT_EQ(At(image, 0, 0, 0), qRgb(0, 0, 0)) << "the axes meet at the origin";
  EXPECT_EQ(At(image, 5.5, 6, 0.5), qRgb(200, 30, 30)) << "front face of the lower brick";
  EXPECT_EQ(At(image, 6, 5.5, 1.5), qRgb(30, 90, 220)) << "right face of the upper brick";
  EXPECT_EQ(At(image, 5.3, 5.7, 2), qRgb(30, 90, 220)) << "top of the stack";
  EXPECT_EQ(At(image, 5.5, 5.5, 2), qRgb(255, 0, 0)) << "mark on the stack";
  EXPECT_EQ(At(image, 8.5, 3.5, 0), qRgb(255, 0, 0)) << "mark on the floor";
}

// On a high-DPI screen's image the room has twice the pixels each way and the same layout: every
// point of the scene lies at twice its place, in the same colour.
TEST_F(ScenePixelsTest, RatioTwoDrawsTwiceThePixelsInTheSameLayout) {
  (*world.Current.Bricks)[5][5] = {MakeColor(200, 30, 30), MakeColor(30, 90, 220)};
  (*world.Current.Marks)[8][3] = true;
  const QImage single = Draw();
  const QImage twice = Render(world, globals, view, true, 968, 524, 2);
  ASSERT_EQ(twice.size(), QSize(2 * 968, 2 * 524));
  const double points[][3] = {{5.5, 6, 0.5}, {6, 5.5, 1.5},  {5.3, 5.7, 2},
                              {8.5, 3.5, 0}, {12.5, 4.5, 0}, {0, 0, 0}};
  for (const auto& point : points) {
    const TPoint p = Konvertuj(view, {point[0], point[1], point[2]});
    EXPECT_EQ(twice.pixel(2 * p.X, 2 * p.Y), single.pixel(p.X, p.Y))
        << point[0] << ", " << point[1] << ", " << point[2];
  }
  // Nearly every pixel of the finer picture has the colour of its pixel in the coarse one;
  // only edges may fall a fine pixel to either side.
  int differing = 0;
  for (int y = 0; y < twice.height(); ++y)
    for (int x = 0; x < twice.width(); ++x)
      differing += twice.pixel(x, y) != single.pixel(x / 2, y / 2);
  EXPECT_LT(differing, twice.width() * twice.height() / 20);
}

// The cells below the picture are not visited, but a robot standing on one may reach into it.
TEST_F(ScenePixelsTest, RobotOnACellBelowThePictureStillShowsItsHead) {
  auto figure = std::make_shared<TGraphic>();
  for (auto& polygons : *figure) {
    polygons.push_back(TColRect{{{0.2, 0.5, 0}, {0.8, 0.5, 0}, {0.8, 0.5, 1}, {0.2, 0.5, 1}},
                                kBlack,
                                MakeColor(0, 160, 0)});
  }
  world.Current.Zumlo.Graphic = figure;
  for (const TPoint robot : {TPoint{0, 0}, TPoint{19, 0}}) {
    world.Current.Zumlo.Pos = robot;
    // The floor cell lies 10 pixels below the picture, the figure's top 20 pixels inside it.
    view.O = {robot.X == 0 ? 150 : -300, 524 + 10};
    QImage plain = Render(world, globals, view, false, 968, 524);
    QImage skipping = Render(world, globals, view, true, 968, 524);
    ASSERT_TRUE(plain == skipping)
        << "robot at " << robot.X << ": " << FirstDifference(plain, skipping);
    EXPECT_EQ(At(plain, robot.X + 0.5, robot.Y + 0.5, 1.5), qRgb(0, 160, 0));
  }
}

TEST_F(ScenePixelsTest, GraphicOffLeavesThePictureAsItWas) {
  QImage image(968, 524, QImage::Format_RGB32);
  image.fill(Qt::green);
  const QImage before = image.copy();
  QtCanvas canvas(image);
  RoomScene scene(world, globals, view);
  scene.SetCanvas(&canvas);
  globals.ShowGraphic = false;
  scene.RedrawAll(0);
  EXPECT_TRUE(image == before);
}

}  // namespace
}  // namespace zumlo
