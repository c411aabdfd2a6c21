#include "render/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "recording_canvas.h"
#include "render/projection.h"

namespace zumlo {
namespace {

using testing_support::Drawn;
using testing_support::RecordingCanvas;

constexpr TColor kBlue = MakeColor(0, 0, 255);
constexpr TColor kGreen = MakeColor(0, 255, 0);

class SceneTest : public testing::Test {
 protected:
  SceneTest() {
    FreshWorld(world, true);
    view.O = {150, 262};
    scene.SetCanvas(&canvas);
  }
  TBricks::ColumnRef Col(int x, int y) { return (*world.Current.Bricks)[x][y]; }
  TPoint P(double x, double y, double z) const { return Konvertuj(view, {x, y, z}); }
  // A figure with one polygon per orientation, its fill telling the orientation apart.
  void GiveFigure() {
    auto g = std::make_shared<TGraphic>();
    for (int o = 0; o < 4; ++o) {
      (*g)[o].push_back(TColRect{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}}, kBlue, MakeColor(o, 100, 0)});
    }
    world.Current.Zumlo.Graphic = g;
  }
  std::vector<Drawn> Polygons() const {
    std::vector<Drawn> out;
    std::copy_if(canvas.drawn.begin(), canvas.drawn.end(), std::back_inserter(out),
                 [](const Drawn& d) { return d.kind == Drawn::Kind::Polygon; });
    return out;
  }
  // Index of the first polygon filled with `brush`, or -1.
  int FirstWithBrush(TColor brush) const {
    for (std::size_t i = 0; i < canvas.drawn.size(); ++i) {
      if (canvas.drawn[i].kind == Drawn::Kind::Polygon && canvas.drawn[i].brush == brush) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  World world;
  Globals globals;
  View view;
  RecordingCanvas canvas;
  RoomScene scene{world, globals, view};
};

TEST_F(SceneTest, EmptyRoomIsBackgroundAxesGridAndRobot) {
  GiveFigure();
  scene.RedrawAll(0);
  const auto& d = canvas.drawn;
  ASSERT_EQ(d.size(), 1u + 3u + 10u + 20u + 1u);
  EXPECT_EQ(d[0].kind, Drawn::Kind::FillRect);
  EXPECT_EQ(d[0].rect, (TRect{0, 0, 968, 524}));
  EXPECT_EQ(d[0].brush, kWhite);
  const std::vector<std::vector<TPoint>> axes{
      {P(0, 0, 0), P(20, 0, 0)}, {P(0, 0, 0), P(0, 0, 10)}, {P(0, 0, 0), P(0, 10, 0)}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d[1 + i].points, axes[i]);
    EXPECT_EQ(d[1 + i].pen, kBlack);
    EXPECT_EQ(d[1 + i].penWidth, 2);
    EXPECT_EQ(d[1 + i].penStyle, PenStyle::Solid);
  }
  EXPECT_EQ(d[4].points, (std::vector<TPoint>{P(0, 1, 0), P(20, 1, 0)}));
  EXPECT_EQ(d[13].points, (std::vector<TPoint>{P(0, 10, 0), P(20, 10, 0)}));
  EXPECT_EQ(d[14].points, (std::vector<TPoint>{P(1, 0, 0), P(1, 10, 0)}));
  EXPECT_EQ(d[33].points, (std::vector<TPoint>{P(20, 0, 0), P(20, 10, 0)}));
  for (int i = 4; i < 34; ++i) {
    EXPECT_EQ(d[i].penWidth, 1);
    EXPECT_EQ(d[i].penStyle, PenStyle::Dot);
  }
  // The robot stands on the floor of (0, 0).
  EXPECT_EQ(d[34].kind, Drawn::Kind::Polygon);
  EXPECT_EQ(d[34].points, (std::vector<TPoint>{P(0, 0, 0), P(1, 0, 0), P(1, 1, 1)}));
  EXPECT_EQ(d[34].pen, kBlue);
  EXPECT_EQ(d[34].brush, MakeColor(0, 100, 0));
  EXPECT_EQ(d[34].penStyle, PenStyle::Solid);
}

TEST_F(SceneTest, StackIsDrawnInRunsOfEqualColour) {
  Col(2, 3) = {kRed, kRed, kBlue};
  scene.DrawColumn(2, 3);
  const auto& d = canvas.drawn;
  ASSERT_EQ(d.size(), 3u + 4u + 3u + 2u);
  // Red run from 0 to 2: front, right, top, then the lower edges of bricks 0 and 1.
  EXPECT_EQ(d[0].points, (std::vector<TPoint>{P(2, 4, 0), P(3, 4, 0), P(3, 4, 2), P(2, 4, 2)}));
  EXPECT_EQ(d[1].points, (std::vector<TPoint>{P(3, 4, 0), P(3, 3, 0), P(3, 3, 2), P(3, 4, 2)}));
  EXPECT_EQ(d[2].points, (std::vector<TPoint>{P(2, 4, 2), P(3, 4, 2), P(3, 3, 2), P(2, 3, 2)}));
  EXPECT_EQ(d[3].points, (std::vector<TPoint>{P(2, 4, 0), P(3, 4, 0)}));
  EXPECT_EQ(d[4].points, (std::vector<TPoint>{P(3, 4, 0), P(3, 3, 0)}));
  EXPECT_EQ(d[5].points, (std::vector<TPoint>{P(2, 4, 1), P(3, 4, 1)}));
  EXPECT_EQ(d[6].points, (std::vector<TPoint>{P(3, 4, 1), P(3, 3, 1)}));
  // Blue run from 2 to 3 with its one brick line at height 2; its top is the stack's top.
  EXPECT_EQ(d[9].points, (std::vector<TPoint>{P(2, 4, 3), P(3, 4, 3), P(3, 3, 3), P(2, 3, 3)}));
  EXPECT_EQ(d[10].points, (std::vector<TPoint>{P(2, 4, 2), P(3, 4, 2)}));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(d[i].pen, kBlack);
    EXPECT_EQ(d[i].penWidth, 1);
    EXPECT_EQ(d[i].penStyle, PenStyle::Solid);
    if (i < 3) {
      EXPECT_EQ(d[i].brush, kRed);
    } else if (i >= 7 && i < 10) {
      EXPECT_EQ(d[i].brush, kBlue);
    }
  }
}

TEST_F(SceneTest, MarkIsARedCrossOnTheFloorOrOnTheStackTop) {
  (*world.Current.Marks)[1][1] = true;
  (*world.Current.Marks)[4][2] = true;
  Col(4, 2) = {kGreen, kGreen, kGreen};
  scene.DrawColumn(1, 1);
  scene.DrawColumn(4, 2);
  const auto& d = canvas.drawn;
  ASSERT_EQ(d.size(), 2u + 3u + 6u + 2u);
  EXPECT_EQ(d[0].points, (std::vector<TPoint>{P(1.2, 1.2, 0), P(1.8, 1.8, 0)}));
  EXPECT_EQ(d[1].points, (std::vector<TPoint>{P(1.8, 1.2, 0), P(1.2, 1.8, 0)}));
  EXPECT_EQ(d[11].points, (std::vector<TPoint>{P(4.2, 2.2, 3), P(4.8, 2.8, 3)}));
  EXPECT_EQ(d[12].points, (std::vector<TPoint>{P(4.8, 2.2, 3), P(4.2, 2.8, 3)}));
  for (int i : {0, 1, 11, 12}) {
    EXPECT_EQ(d[i].kind, Drawn::Kind::Line);
    EXPECT_EQ(d[i].pen, kRed);
    EXPECT_EQ(d[i].penWidth, 2);
    EXPECT_EQ(d[i].penStyle, PenStyle::Solid);
  }
}

TEST_F(SceneTest, RobotIsCoveredOnlyByCellsDrawnAfterIt) {
  GiveFigure();
  world.Current.Zumlo.Pos = {3, 2};
  world.Current.Zumlo.Orientation = 2;
  Col(3, 2) = {kBlack};
  Col(4, 2) = {MakeColor(10, 0, 0)};
  Col(3, 3) = {MakeColor(11, 0, 0)};
  Col(2, 2) = {MakeColor(12, 0, 0)};
  Col(3, 1) = {MakeColor(13, 0, 0)};
  scene.RedrawAll(0);
  const int robot = FirstWithBrush(MakeColor(2, 100, 0));
  ASSERT_GE(robot, 0);
  EXPECT_EQ(FirstWithBrush(MakeColor(0, 100, 0)), -1) << "only the figure of orientation 2";
  EXPECT_GT(FirstWithBrush(MakeColor(10, 0, 0)), robot);
  EXPECT_GT(FirstWithBrush(MakeColor(11, 0, 0)), robot);
  EXPECT_LT(FirstWithBrush(MakeColor(12, 0, 0)), robot);
  EXPECT_LT(FirstWithBrush(MakeColor(13, 0, 0)), robot);
  EXPECT_GT(robot, FirstWithBrush(kBlack)) << "after its own stack";
  // It stands on the top of its one-brick stack.
  EXPECT_EQ(canvas.drawn[robot].points, (std::vector<TPoint>{P(3, 2, 1), P(4, 2, 1), P(4, 3, 2)}));
}

TEST_F(SceneTest, NothingIsDrawnWhileGraphicIsOff) {
  GiveFigure();
  Col(0, 0) = {kRed};
  globals.ShowGraphic = false;
  scene.RedrawAll(0);
  EXPECT_TRUE(canvas.drawn.empty());
  globals.ShowGraphic = true;
  scene.SetCanvas(nullptr);
  scene.RedrawAll(0);
  EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(SceneTest, WithoutFigureOrPolygonsTheRobotIsInvisible) {
  scene.RedrawAll(0);
  EXPECT_TRUE(Polygons().empty());
  auto g = std::make_shared<TGraphic>();
  (*g)[0].push_back(TColRect{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, kBlack, kRed});
  world.Current.Zumlo.Graphic = g;
  world.Current.Zumlo.Orientation = 1;
  scene.RedrawAll(0);
  EXPECT_TRUE(Polygons().empty());
}

TEST_F(SceneTest, LaterRowsOnlyDoNotClear) {
  Col(0, 0) = {kRed};
  Col(0, 5) = {kBlue};
  scene.RedrawAll(3);
  ASSERT_FALSE(canvas.drawn.empty());
  EXPECT_EQ(FirstWithBrush(kRed), -1);
  EXPECT_GE(FirstWithBrush(kBlue), 0);
  EXPECT_EQ(std::count_if(canvas.drawn.begin(), canvas.drawn.end(),
                          [](const Drawn& d) { return d.kind == Drawn::Kind::FillRect; }),
            0);
}

TEST_F(SceneTest, DrawsTheStateItIsHandedWithoutTouchingTheLiveOne) {
  GiveFigure();
  Col(1, 1) = {kRed};
  RoomState required{NewBricks(20, 10), NewMarks(20, 10), world.Current.Zumlo};
  (*required.Bricks)[5][5] = {kGreen};
  required.Zumlo.Pos = {5, 5};
  const BricksHandle live = world.Current.Bricks;
  scene.Draw(required);
  EXPECT_EQ(FirstWithBrush(kRed), -1);
  const int brick = FirstWithBrush(kGreen);
  ASSERT_GE(brick, 0);
  // The robot of the state handed stands on its brick.
  const std::vector<Drawn> polygons = Polygons();
  EXPECT_EQ(polygons.back().points, (std::vector<TPoint>{P(5, 5, 1), P(6, 5, 1), P(6, 6, 2)}));
  EXPECT_EQ(world.Current.Bricks, live);
  EXPECT_EQ(world.Current.Zumlo.Pos, (TPoint{0, 0}));

  canvas.drawn.clear();
  scene.RedrawAll(0);
  EXPECT_GE(FirstWithBrush(kRed), 0);
  EXPECT_EQ(FirstWithBrush(kGreen), -1);
}

// A canvas that says it paints closed shapes exactly, as the Qt canvas does: the scene may then
// leave out faces that later faces cover completely.
class ExactCanvas : public RecordingCanvas {
 public:
  bool PaintsClosedShapesExactly() const override { return true; }
};

bool SamePrimitive(const Drawn& a, const Drawn& b) {
  return a.kind == b.kind && a.points == b.points && a.rect == b.rect && a.pen == b.pen &&
         a.brush == b.brush && a.penWidth == b.penWidth && a.penStyle == b.penStyle;
}

TEST_F(SceneTest, HiddenFacesAreLeftOutOnlyOnAnExactCanvas) {
  GiveFigure();
  Col(2, 3) = {kRed};
  Col(2, 4) = {kBlue};  // covers the red brick's front face completely
  Col(7, 2) = {kGreen, kGreen, kGreen};
  Col(8, 8) = {kRed, kBlue};
  const std::vector<TPoint> coveredFront{P(2, 4, 0), P(3, 4, 0), P(3, 4, 1), P(2, 4, 1)};
  auto drawsCoveredFront = [&](const std::vector<Drawn>& drawn) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
      return d.kind == Drawn::Kind::Polygon && d.points == coveredFront;
    });
  };

  scene.RedrawAll(0);
  const std::vector<Drawn> full = canvas.drawn;
  EXPECT_TRUE(drawsCoveredFront(full));

  ExactCanvas exact;
  scene.SetCanvas(&exact);
  scene.RedrawAll(0);
  EXPECT_FALSE(drawsCoveredFront(exact.drawn));
  EXPECT_LT(exact.drawn.size(), full.size());
  // What is drawn is drawn as without the removal, each primitive at most as often. The order
  // may differ where primitives do not overlap; that the pictures are the same pixel for pixel
  // is checked on real images.
  std::vector<bool> used(full.size(), false);
  for (const Drawn& d : exact.drawn) {
    std::size_t k = 0;
    while (k < full.size() && (used[k] || !SamePrimitive(full[k], d))) ++k;
    ASSERT_LT(k, full.size()) << "a primitive the full drawing does not have";
    used[k] = true;
  }

  // Switched off, the exact canvas gets every face.
  exact.drawn.clear();
  scene.SetSkipHidden(false);
  scene.RedrawAll(0);
  EXPECT_EQ(exact.drawn.size(), full.size());
  EXPECT_TRUE(drawsCoveredFront(exact.drawn));
}

}  // namespace
}  // namespace zumlo
