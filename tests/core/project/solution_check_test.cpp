#include "project/solution_check.h"

#include <gtest/gtest.h>

#include "app/texts.h"
#include "session.h"

namespace zumlo {
namespace {

std::vector<std::string> Texts(const Session& s) {
  return DifferenceTexts(CompareWithRequest(s.world), s.DefColors);
}

TEST(SolutionCheck, NamesEveryDifferenceAndNothingWhenSolved) {
  Session s;
  EXPECT_TRUE(Texts(s).empty());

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
      "cell (0, 1): bricks none, required #FFFF00",
      "cell (2, 3): no mark, required a mark",
      "cell (2, 4): bricks #FFFF00 cervena, required #FFFF00 cervena #FFFF00",
      "cell (5, 5): a mark, required no mark",
      "Zumlo: at (0, 0), required at (2, 3)",
      "Zumlo: facing right (+x), required facing to the back (-y)",
  };
  EXPECT_EQ(Texts(s), expected);
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(Texts(s), (std::vector<std::string>{
                          "políčko (0, 1): tehly žiadne, požadované: #FFFF00",
                          "políčko (2, 3): bez značky, má tam byť značka",
                          "políčko (2, 4): tehly #FFFF00 cervena, požadované: #FFFF00 cervena #FFFF00",
                          "políčko (5, 5): značka, nemá tam byť žiadna",
                          "Zumlo: na (0, 0), má byť na (2, 3)",
                          "Zumlo: otočený doprava (+x), má byť otočený dozadu (-y)",
                      }));
  SetLang(TLang::LANG_EN);
  // The differences themselves are data: the cell and both sides.
  const std::vector<Difference> differences = CompareWithRequest(s.world);
  ASSERT_EQ(differences.size(), 6u);
  EXPECT_EQ(differences[2].What, Difference::Kind::Bricks);
  EXPECT_EQ(differences[2].Cell, (TPoint{2, 4}));
  EXPECT_EQ(differences[2].RequiredBricks, (TColumn{kYellow, MakeColor(255, 0, 0), kYellow}));
  EXPECT_EQ(differences[4].RequiredCell, (TPoint{2, 3}));
  EXPECT_EQ(differences[5].RequiredFacing, 1);
  // While the required state is being edited the states stand exchanged; the answer is the same.
  s.project.ToggleEditingRequest();
  EXPECT_EQ(Texts(s), expected);
  s.project.ToggleEditingRequest();

  // Same colours in a different order differ; equal states agree.
  *s.world.Current.Bricks = *s.world.Request.Bricks;
  *s.world.Current.Marks = *s.world.Request.Marks;
  s.world.Current.Zumlo.Pos = {2, 3};
  s.world.Current.Zumlo.Orientation = 1;
  EXPECT_TRUE(Texts(s).empty());
  (*s.world.Current.Bricks)[2][4] = {MakeColor(255, 0, 0), kYellow, kYellow};
  EXPECT_EQ(Texts(s),
            (std::vector<std::string>{
                "cell (2, 4): bricks cervena #FFFF00 #FFFF00, required #FFFF00 cervena #FFFF00"}));
}

}  // namespace
}  // namespace zumlo
