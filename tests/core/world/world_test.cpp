#include "world/world.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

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
    EXPECT_EQ(grid->SizeX(), 20);
    EXPECT_EQ(grid->SizeY(), 10);
    EXPECT_TRUE(grid->Empty());
  }
  for (const auto& grid : {w.Current.Marks, w.Request.Marks, w.Orig.Marks}) {
    EXPECT_EQ(grid->SizeX(), 20);
    EXPECT_EQ(grid->SizeY(), 10);
    EXPECT_TRUE(grid->Empty());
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


// Columns that grow, shrink, are set and emptied at random, the pool moving and being packed
// under them, always hold what a plain column of each cell holds.
TEST(BrickGrid, ColumnsHoldWhatPlainColumnsHoldThroughMovesAndPacking) {
  constexpr std::int32_t kX = 7, kY = 5;
  TBricks grid(kX, kY);
  std::vector<TColumn> plain(kX * kY);
  std::mt19937 rng(3);
  for (int step = 0; step < 200'000; ++step) {
    const TPoint p{static_cast<std::int32_t>(rng() % kX), static_cast<std::int32_t>(rng() % kY)};
    TColumn& column = plain[p.X * kY + p.Y];
    const unsigned what = rng() % 100;
    if (what < 55) {
      const auto color = static_cast<TColor>(rng() % 1000);
      grid.Push(p, color);
      column.push_back(color);
    } else if (what < 95) {
      if (column.empty()) continue;
      ASSERT_EQ(grid.Pop(p), column.back());
      column.pop_back();
    } else if (what < 98) {
      // Another cell's column, read out of the same pool.
      const TPoint q{static_cast<std::int32_t>(rng() % kX), static_cast<std::int32_t>(rng() % kY)};
      grid.SetColumn(p, grid.Column(q));
      column = plain[q.X * kY + q.Y];
    } else {
      grid.SetColumn(p, {});
      column.clear();
    }
    if (step % 97 == 0)
      for (std::int32_t x = 0; x < kX; ++x)
        for (std::int32_t y = 0; y < kY; ++y)
          ASSERT_TRUE(std::ranges::equal(grid.Column({x, y}), plain[x * kY + y])) << step;
  }
  // The pool stays within a small multiple of the bricks the columns hold.
  std::size_t bricks = 0;
  for (const TColumn& column : plain) bricks += column.size();
  EXPECT_LE(grid.Bytes(), kX * kY * 6 + (4 * bricks + 8192) * sizeof(TColor));
  grid.Clear();
  EXPECT_TRUE(grid.Empty());
}

TEST(BrickGrid, GridsCompareByTheirCells) {
  TBricks a(3, 2), b(3, 2);
  EXPECT_EQ(a, b);
  a.Fill({2, 1}, 3, 9);
  EXPECT_NE(a, b);
  b.Push({2, 1}, 9);
  b.Push({2, 1}, 9);
  b.Push({2, 1}, 9);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, TBricks(2, 3));
  EXPECT_EQ(a.Height({2, 1}), 3);
  EXPECT_EQ(a.Height({0, 0}), 0);
}

}  // namespace
}  // namespace zumlo
