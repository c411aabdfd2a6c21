#include "world/world.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace zumlo {
namespace {

TEST(World, FreshWorldIsTheDefaultRoom) {
  World w;
  w.Current.Zumlo.Limits.Up = 4;
  FreshWorld(w, /*resetLimit=*/true);
  EXPECT_EQ(w.RoomX, 20);
  EXPECT_EQ(w.RoomY, 10);
  EXPECT_EQ(w.RoomH, 10);
  for (const auto& grid : {w.Current.Bricks, w.Request.Bricks, w.Orig.Bricks}) {
    ASSERT_EQ(grid->size(), 20u);
    for (const auto& row : *grid) {
      ASSERT_EQ(row.size(), 10u);
      for (const auto& column : row) EXPECT_TRUE(column.empty());
    }
  }
  for (const auto& grid : {w.Current.Marks, w.Request.Marks, w.Orig.Marks}) {
    ASSERT_EQ(grid->size(), 20u);
    for (const auto& row : *grid)
      for (bool mark : row) EXPECT_FALSE(mark);
  }
  EXPECT_EQ(w.Current.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(w.Current.Zumlo.Orientation, 0);
  EXPECT_EQ(w.Current.Zumlo.Limits.Up, 1);
  EXPECT_EQ(w.Request.Zumlo.Pos, w.Current.Zumlo.Pos);
  EXPECT_EQ(w.Orig.Zumlo.Limits.Up, 1);
  // The six grids are distinct objects.
  EXPECT_NE(w.Current.Bricks, w.Request.Bricks);
  EXPECT_NE(w.Current.Bricks, w.Orig.Bricks);
  EXPECT_NE(w.Current.Marks, w.Orig.Marks);
}

TEST(World, FreshWorldCanKeepTheClimbLimitAndDetachesGrids) {
  World w;
  FreshWorld(w, true);
  BricksHandle shared = w.Current.Bricks;  // a task still refers to these
  (*w.Current.Bricks)[1][1].push_back(kYellow);
  w.Current.Zumlo.Limits.Up = 3;
  FreshWorld(w, /*resetLimit=*/false);
  EXPECT_EQ(w.Current.Zumlo.Limits.Up, 3);
  EXPECT_NE(w.Current.Bricks, shared);
  EXPECT_EQ((*shared)[1][1].size(), 1u);
  EXPECT_TRUE((*w.Current.Bricks)[1][1].empty());
}

struct WallCase {
  TPoint pos;
  int orientation;
  bool wall;
};

class WallTest : public testing::TestWithParam<WallCase> {};

TEST_P(WallTest, FacesTheEdgeExactlyAtTheBorder) {
  TZumlo z;
  z.Pos = GetParam().pos;
  z.Orientation = static_cast<std::uint8_t>(GetParam().orientation);
  EXPECT_EQ(FacesWall(z, 20, 10), GetParam().wall);
}

INSTANTIATE_TEST_SUITE_P(DefaultRoom, WallTest,
                         testing::Values(WallCase{{0, 0}, 0, false}, WallCase{{0, 0}, 1, true},
                                         WallCase{{0, 0}, 2, true}, WallCase{{0, 0}, 3, false},
                                         WallCase{{19, 5}, 0, true}, WallCase{{18, 5}, 0, false},
                                         WallCase{{4, 9}, 3, true}, WallCase{{4, 8}, 3, false},
                                         WallCase{{4, 1}, 1, false}, WallCase{{1, 4}, 2, false}),
                         [](const testing::TestParamInfo<WallCase>& info) {
                           const WallCase& c = info.param;
                           return testing_support::CaseName(
                               info.index, "at " + std::to_string(c.pos.X) + " " +
                                               std::to_string(c.pos.Y) + " facing " +
                                               std::to_string(c.orientation));
                         });

TEST(World, FrontCellFollowsTheOrientation) {
  TZumlo z;
  z.Pos = {5, 5};
  const TPoint expected[4] = {{6, 5}, {5, 4}, {4, 5}, {5, 6}};
  for (int o = 0; o < 4; ++o) {
    z.Orientation = static_cast<std::uint8_t>(o);
    EXPECT_EQ(FrontCell(z), expected[o]) << "orientation " << o;
  }
}

TEST(World, ShrinkingKeepsTheOverlapAndMovesRobotsOutside) {
  World w;
  FreshWorld(w, true);
  (*w.Current.Bricks)[4][4] = {1, 2, 3};
  (*w.Current.Bricks)[7][2] = {5};
  (*w.Orig.Marks)[2][3] = true;
  (*w.Request.Marks)[9][9] = true;
  w.Current.Zumlo.Pos = {7, 2};
  w.Request.Zumlo.Pos = {3, 3};
  w.Orig.Zumlo.Pos = {1, 6};
  w.Current.Zumlo.Orientation = 2;
  BricksHandle old = w.Current.Bricks;

  ResizeRoom(w, 5, 5, 2);

  EXPECT_EQ(w.Current.Bricks->size(), 5u);
  EXPECT_EQ((*w.Current.Bricks)[0].size(), 5u);
  EXPECT_EQ((*w.Current.Bricks)[4][4], (TColumn{1, 2, 3}));  // not shortened to the new height
  EXPECT_TRUE((*w.Orig.Marks)[2][3]);
  EXPECT_EQ(w.Current.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(w.Current.Zumlo.Orientation, 2);
  EXPECT_EQ(w.Request.Zumlo.Pos, (TPoint{3, 3}));
  EXPECT_EQ(w.Orig.Zumlo.Pos, (TPoint{0, 0}));
  // The former grid keeps its cells for whoever still refers to it.
  EXPECT_NE(w.Current.Bricks, old);
  EXPECT_EQ((*old)[7][2], (TColumn{5}));
}

TEST(World, GrowingAddsEmptyCells) {
  World w;
  FreshWorld(w, true);
  (*w.Current.Bricks)[19][9] = {7};
  (*w.Current.Marks)[0][9] = true;
  ResizeRoom(w, 30, 12, 10);
  EXPECT_EQ(w.Current.Bricks->size(), 30u);
  EXPECT_EQ((*w.Current.Marks)[29].size(), 12u);
  EXPECT_EQ((*w.Current.Bricks)[19][9], (TColumn{7}));
  EXPECT_TRUE((*w.Current.Marks)[0][9]);
  EXPECT_TRUE((*w.Current.Bricks)[25][11].empty());
  EXPECT_FALSE((*w.Current.Marks)[25][11]);
}

}  // namespace
}  // namespace zumlo
