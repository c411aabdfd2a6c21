#include "render/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "case_name.h"
#include "recording_canvas.h"

namespace zumlo {
namespace {

using testing_support::Drawn;
using testing_support::RecordingCanvas;

View MakeView(std::int32_t zoom, TPoint origin) {
  View view;
  view.SetZoom(zoom);
  view.O = origin;
  return view;
}

struct ProjectionCase {
  std::int32_t zoom;
  T3DPoint room;
  TPoint screen;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) {
  *os << "zoom " << c.zoom << " (" << c.room.X << ", " << c.room.Y << ", " << c.room.Z << ") -> ("
      << c.screen.X << ", " << c.screen.Y << ')';
}

class KonvertujTest : public testing::TestWithParam<ProjectionCase> {};

TEST_P(KonvertujTest, MapsRoomPointToScreen) {
  const ProjectionCase& c = GetParam();
  EXPECT_EQ(Konvertuj(MakeView(c.zoom, {150, 100}), c.room), c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KonvertujTest,
    testing::Values(
        ProjectionCase{3, {0, 0, 0}, {150, 100}}, ProjectionCase{3, {1, 0, 0}, {180, 100}},
        ProjectionCase{3, {0, 1, 0}, {135, 115}}, ProjectionCase{3, {0, 0, 1}, {150, 85}},
        ProjectionCase{3, {20, 10, 0}, {600, 250}},
        // Halves go to the even neighbour: round(-2.5) = -2 both ways.
        ProjectionCase{1, {0, 0.5, 0}, {148, 102}}, ProjectionCase{1, {0.25, 0, 0}, {152, 100}},
        ProjectionCase{1, {0.375, 0, 0}, {154, 100}}, ProjectionCase{1, {0, 1.5, 0}, {142, 108}},
        ProjectionCase{1, {0, 0, 0.5}, {150, 98}},
        // Each screen coordinate's sum is rounded once: 7.5 - 2.5 = 5, not 8 - 2.
        ProjectionCase{1, {0.75, 0.5, 1.5}, {155, 95}},
        // The mark cross lands where the middle of the stack top is.
        ProjectionCase{3, {2 - 0.3, 3 - 0.8, 4}, {168, 73}},
        ProjectionCase{3, {2 + 0.2, 3 + 0.2, 5}, {168, 73}}),
    [](const testing::TestParamInfo<ProjectionCase>& info) {
      return testing_support::CaseName(info.index, "zoom " + std::to_string(info.param.zoom));
    });

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(-3.5), -4);
  EXPECT_EQ(RoundHalfEven(0.4999999), 0);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3);
}

TEST(RoundHalfEvenTest, FarPointsAreHeldAtTheRangeEnds) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(RoundHalfEven(1e300), kMax);
  EXPECT_EQ(RoundHalfEven(-1e300), kMin);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  View view = MakeView(10, {kMax - 5, kMin + 5});
  EXPECT_EQ(Konvertuj(view, {1e12, 0, 1e12}), (TPoint{kMax, kMin}));
  EXPECT_EQ(Konvertuj(view, {-1e12, 0, -1e12}), (TPoint{kMin, kMax}));
}

TEST(PrimitivesTest, DrawWithTheCallersPenAndBrushAndKeepThem) {
  View view = MakeView(3, {150, 100});
  RecordingCanvas canvas;
  canvas.SetPenColor(0x123456);
  canvas.SetPenWidth(2);
  canvas.SetBrushColor(0x00FF00);
  DrawLine(view, {0, 0, 0}, {1, 0, 0}, canvas);
  DrawRect(view, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, canvas);
  ASSERT_EQ(canvas.drawn.size(), 2u);
  const Drawn& line = canvas.drawn[0];
  EXPECT_EQ(line.kind, Drawn::Kind::Line);
  EXPECT_EQ(line.points, (std::vector<TPoint>{{150, 100}, {180, 100}}));
  EXPECT_EQ(canvas.PenPos(), (TPoint{180, 100}));
  const Drawn& rect = canvas.drawn[1];
  EXPECT_EQ(rect.kind, Drawn::Kind::Polygon);
  EXPECT_EQ(rect.points, (std::vector<TPoint>{{135, 115}, {165, 115}, {165, 100}, {135, 100}}));
  for (const Drawn& d : canvas.drawn) {
    EXPECT_EQ(d.pen, 0x123456);
    EXPECT_EQ(d.penWidth, 2);
    EXPECT_EQ(d.brush, 0x00FF00);
  }
}

TEST(PrimitivesTest, DrawNuholScalesAndShiftsLocalPoints) {
  View view = MakeView(3, {150, 100});
  RecordingCanvas canvas;
  const std::vector<T3DPoint> pts{{0.5, 0.5, 1}, {0, 0, 0}, {1, 0, 0.5}};
  DrawNuhol(view, pts, 3, 4, 5, canvas, 1, 1, 2);
  ASSERT_EQ(canvas.drawn.size(), 1u);
  EXPECT_EQ(canvas.drawn[0].points,
            (std::vector<TPoint>{Konvertuj(view, {3.5, 4.5, 7}), Konvertuj(view, {3, 4, 5}),
                                 Konvertuj(view, {4, 4, 6})}));
  EXPECT_EQ(pts[0].X, 0.5);
}

TEST(CenterTextTest, CentresTheTextBoxAndOverhangsWhenTooWide) {
  RecordingCanvas canvas;
  canvas.textHeight = 8;
  canvas.charWidth = 5;
  TRect box{10, 10, 50, 30};
  CenterText("abcd", canvas, box);  // 20 x 8
  EXPECT_EQ(box, (TRect{20, 16, 40, 24}));
  TRect narrow{10, 10, 20, 14};
  CenterText("abc", canvas, narrow);  // 15 x 8: overhangs by 2 on the left, 3 on the right
  EXPECT_EQ(narrow, (TRect{8, 8, 23, 16}));
  EXPECT_TRUE(canvas.drawn.empty());
}

}  // namespace
}  // namespace zumlo
