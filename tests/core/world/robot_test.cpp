#include "world/robot.h"

#include <gtest/gtest.h>

#include "app/texts.h"

namespace zumlo {
namespace {

class CountingRedraw : public SceneRedraw {
 public:
  void RedrawAll(int) override { ++count; }
  int count = 0;
};

class RobotTest : public testing::Test {
 protected:
  RobotTest() {
    FreshWorld(w, true);
    SetLang(TLang::LANG_EN);
  }
  TBricks::ColumnRef Col(int x, int y) { return (*w.Current.Bricks)[x][y]; }

  World w;
  Globals g;
  CountingRedraw scene;
  Robot robot{w, g, scene};
};

TEST_F(RobotTest, FourLeftTurnsComeBack) {
  for (int expected : {1, 2, 3, 0}) {
    robot.CmdVlavo();
    EXPECT_EQ(w.Current.Zumlo.Orientation, expected);
  }
  EXPECT_EQ(scene.count, 4);
}

TEST_F(RobotTest, ClimbLimitDecidesWhetherTheWayIsFree) {
  Col(1, 0) = {1};
  EXPECT_TRUE(robot.JeVolno());
  Col(1, 0) = {1, 1};
  EXPECT_FALSE(robot.JeVolno());
  w.Current.Zumlo.Limits.Up = 0;
  Col(0, 0) = {1, 1};
  EXPECT_TRUE(robot.JeVolno());  // level with its own column
  Col(1, 0) = {1, 1, 1};
  EXPECT_FALSE(robot.JeVolno());
}

TEST_F(RobotTest, SteppingDownAnyHeightIsFree) {
  Col(0, 0) = {1, 1, 1, 1, 1};
  w.Current.Zumlo.Limits.Up = 0;
  EXPECT_TRUE(robot.JeVolno());
}

TEST_F(RobotTest, FacingTheWall) {
  w.Current.Zumlo.Orientation = 2;
  EXPECT_TRUE(robot.JeStena());
  EXPECT_FALSE(robot.JeVolno());
  EXPECT_FALSE(robot.CmdPoloz());
  EXPECT_EQ(g.ErrorMsg, LMsgErrorPolozPriStene);
  EXPECT_FALSE(robot.CmdPolozF({255}));
  EXPECT_EQ(g.ErrorMsg, LMsgErrorPolozPriStene);
  EXPECT_FALSE(robot.CmdZober());
  EXPECT_EQ(g.ErrorMsg, LMsgErrorZoberNietCo);
  EXPECT_EQ(scene.count, 0);  // failures do not redraw
  robot.CmdKrok();            // called directly it only redraws
  EXPECT_EQ(w.Current.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(scene.count, 1);
}

TEST_F(RobotTest, PutStopsAtTheRoomHeight) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(robot.CmdPoloz()) << i;
  EXPECT_FALSE(robot.CmdPoloz());
  EXPECT_EQ(g.ErrorMsg, LMsgErrorPolozVyska);
  EXPECT_EQ(Col(1, 0).size(), 10u);
  w.RoomH = 3;  // a lower room does not shorten the column, and still refuses
  EXPECT_FALSE(robot.CmdPolozF({255}));
  EXPECT_EQ(Col(1, 0).size(), 10u);
  EXPECT_EQ(Col(1, 0).front(), kYellow);
}

TEST_F(RobotTest, TakeReturnsTheTopBrick) {
  Col(1, 0) = {MakeColor(255, 0, 0), MakeColor(0, 255, 0), MakeColor(0, 0, 255)};
  EXPECT_TRUE(robot.CmdZober());
  EXPECT_EQ(g.LastTakenColor, MakeColor(0, 0, 255));
  EXPECT_EQ(Col(1, 0), (TColumn{MakeColor(255, 0, 0), MakeColor(0, 255, 0)}));
  EXPECT_TRUE(robot.CmdPolozF({1234}));
  EXPECT_TRUE(robot.CmdZober());
  EXPECT_EQ(g.LastTakenColor, 1234);
  Col(1, 0).clear();
  EXPECT_FALSE(robot.CmdZober());
  EXPECT_EQ(g.ErrorMsg, LMsgErrorZoberNietCo);
}

TEST_F(RobotTest, MarksBelongToTheFloorCell) {
  robot.CmdOznac();
  robot.CmdOznac();
  EXPECT_TRUE(robot.JeZnacka());
  robot.CmdKrok();
  EXPECT_FALSE(robot.JeZnacka());
  EXPECT_TRUE((*w.Current.Marks)[0][0]);
  robot.CmdOdznac();
  EXPECT_FALSE((*w.Current.Marks)[1][0]);
}

TEST_F(RobotTest, ClearKeepsTheRobotAndTheOtherStates) {
  Col(3, 3) = {1, 2, 3};
  (*w.Current.Marks)[2][2] = true;
  (*w.Request.Bricks)[3][3] = {9};
  (*w.Orig.Marks)[2][2] = true;
  robot.CmdPresun(3, 3);
  w.Current.Zumlo.Orientation = 3;
  robot.CmdZmaz();
  EXPECT_TRUE(Col(3, 3).empty());
  EXPECT_FALSE((*w.Current.Marks)[2][2]);
  EXPECT_EQ(w.Current.Zumlo.Pos, (TPoint{3, 3}));
  EXPECT_EQ(w.Current.Zumlo.Orientation, 3);
  EXPECT_EQ((*w.Request.Bricks)[3][3], (TColumn{9}));
  EXPECT_TRUE((*w.Orig.Marks)[2][2]);
}

TEST_F(RobotTest, ABrickPutIsAtOnceInWhoeverSharesTheGrid) {
  BricksHandle task = w.Current.Bricks;
  robot.CmdPoloz();
  EXPECT_EQ((*task)[1][0].size(), 1u);
}

}  // namespace
}  // namespace zumlo
