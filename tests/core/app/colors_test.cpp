#include "app/colors.h"

#include <gtest/gtest.h>

namespace zumlo {
namespace {

TEST(Colors, ComponentsSitInTheirBytes) {
  EXPECT_EQ(MakeColor(255, 255, 0), 65535);
  EXPECT_EQ(MakeColor(0, 0, 255), 16711680);
  EXPECT_EQ(RedOf(MakeColor(1, 2, 3)), 1);
  EXPECT_EQ(GreenOf(MakeColor(1, 2, 3)), 2);
  EXPECT_EQ(BlueOf(MakeColor(1, 2, 3)), 3);
}

TEST(Colors, LastColourWinsFirstNameAndPlaceStay) {
  TColorStringList list;
  list.AddColor("cervena", 255);
  list.AddColor("modra", 16711680);
  list.AddColor("Cervena", 100);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Name(0), "cervena");
  EXPECT_EQ(list.Color(0), 100);
  EXPECT_EQ(list.IndexOf("MODRA"), 1);
  EXPECT_EQ(list.IndexOf("zelena"), -1);
}

}  // namespace
}  // namespace zumlo
