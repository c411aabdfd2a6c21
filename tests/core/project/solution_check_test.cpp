#include "project/solution_check.h"

#include <gtest/gtest.h>

#include "session.h"

namespace zumlo {
namespace {

TEST(SolutionCheck, NamesEveryDifferenceAndNothingWhenSolved) {
  Session s;
  EXPECT_TRUE(CompareWithRequest(s.world, s.DefColors).empty());

  s.DefColors.AddColor("cervena", MakeColor(255, 0, 0));
  (*s.world.Current.Bricks)[2][4] = {kYellow, MakeColor(255, 0, 0)};
  (*s.world.Request.Bricks)[2][4] = {kYellow, MakeColor(255, 0, 0), kYellow};
  (*s.world.Request.Bricks)[0][1] = {kYellow};
  (*s.world.Current.Marks)[5][5] = true;  // the start state's bricks and marks do not count
  (*s.world.Request.Marks)[2][3] = true;
  (*s.world.Orig.Bricks)[9][9] = {kYellow};
  s.world.Request.Zumlo.Pos = {2, 3};
  s.world.Request.Zumlo.Orientation = 1;
  s.world.Current.Zumlo.Limits.Up = 5;  // the climb limit is no part of the task
  const std::vector<std::string> expected = {
      "cell (0, 1): bricks none, required 65535",
      "cell (2, 3): no mark, required a mark",
      "cell (2, 4): bricks 65535 cervena, required 65535 cervena 65535",
      "cell (5, 5): a mark, required no mark",
      "robot: at (0, 0), required at (2, 3)",
      "robot: facing 0 (+x), required facing 1 (-y)",
  };
  EXPECT_EQ(CompareWithRequest(s.world, s.DefColors), expected);
  // While the required state is being edited the states stand exchanged; the answer is the same.
  s.project.ToggleEditingRequest();
  EXPECT_EQ(CompareWithRequest(s.world, s.DefColors), expected);
  s.project.ToggleEditingRequest();

  // Same colours in a different order differ; equal states agree.
  *s.world.Current.Bricks = *s.world.Request.Bricks;
  *s.world.Current.Marks = *s.world.Request.Marks;
  s.world.Current.Zumlo.Pos = {2, 3};
  s.world.Current.Zumlo.Orientation = 1;
  EXPECT_TRUE(CompareWithRequest(s.world, s.DefColors).empty());
  (*s.world.Current.Bricks)[2][4] = {MakeColor(255, 0, 0), kYellow, kYellow};
  EXPECT_EQ(CompareWithRequest(s.world, s.DefColors),
            (std::vector<std::string>{
                "cell (2, 4): bricks cervena 65535 65535, required 65535 cervena 65535"}));
}

}  // namespace
}  // namespace zumlo
