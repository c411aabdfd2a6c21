// The room in words: Zumlo's place and direction, the cell in front and the cell under him, and
// the rows of the room, in both languages.
#include "world/room_words.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/texts.h"
#include "case_name.h"

namespace zumlo {
namespace {

constexpr TColor kRed = MakeColor(255, 0, 0);
constexpr TColor kGrey = MakeColor(18, 52, 171);

// A room of 5 by 4 cells, height 6, where red is named "cervena" and kGrey has no name.
struct Room {
  Room() {
    FreshWorld(world, /*resetLimit=*/true);
    ResizeRoom(world, 5, 4, 6);
    colors.AddColor("cervena", kRed);
  }
  TBricks::ColumnRef Bricks(std::int32_t x, std::int32_t y) { return (*world.Current.Bricks)[x][y]; }
  void Mark(std::int32_t x, std::int32_t y) { (*world.Current.Marks)[x][y] = true; }
  void Place(std::int32_t x, std::int32_t y, std::uint8_t orientation) {
    world.Current.Zumlo.Pos = {x, y};
    world.Current.Zumlo.Orientation = orientation;
  }
  World world;
  TColorStringList colors;
};

struct DescriptionCase {
  const char* name;
  std::function<void(Room&)> setUp;
  TLang lang;
  std::vector<std::string> sentences;
};

class RoomWordsTest : public testing::TestWithParam<DescriptionCase> {
 protected:
  ~RoomWordsTest() override { SetLang(TLang::LANG_EN); }
};

TEST_P(RoomWordsTest, DescribesZumloTheCellInFrontAndTheCellUnderHim) {
  const DescriptionCase& c = GetParam();
  Room room;
  c.setUp(room);
  SetLang(c.lang);
  const RoomWords words = DescribeRoom(room.world, room.world.Current, room.colors);
  EXPECT_EQ(words.Sentences, c.sentences);
  std::string joined;
  for (const std::string& s : c.sentences) joined += (joined.empty() ? "" : " ") + s;
  EXPECT_EQ(words.Description(), joined);
}

const DescriptionCase kDescriptions[] = {
    {"empty room",
     [](Room&) {},
     TLang::LANG_EN,
     {"Zumlo stands on cell (0, 0) at height 0, facing right (+x).",
      "In front of him is cell (1, 0): no bricks, not marked.",
      "Under him: no bricks, not marked."}},
    {"empty room",
     [](Room&) {},
     TLang::LANG_SK,
     {"Zumlo stojí na políčku (0, 0) vo výške 0 a je otočený doprava (+x).",
      "Pred ním je políčko (1, 0): bez tehál, bez značky.", "Pod ním: bez tehál, bez značky."}},
    {"named top brick in front, marked",
     [](Room& r) {
       r.Place(1, 2, 3);
       r.Bricks(1, 3) = {kGrey, kRed};
       r.Mark(1, 3);
     },
     TLang::LANG_EN,
     {"Zumlo stands on cell (1, 2) at height 0, facing to the front (+y).",
      "In front of him is cell (1, 3): height 2, top brick cervena, marked.",
      "Under him: no bricks, not marked."}},
    {"named top brick in front, marked",
     [](Room& r) {
       r.Place(1, 2, 3);
       r.Bricks(1, 3) = {kGrey, kRed};
       r.Mark(1, 3);
     },
     TLang::LANG_SK,
     {"Zumlo stojí na políčku (1, 2) vo výške 0 a je otočený dopredu (+y).",
      "Pred ním je políčko (1, 3): výška 2, vrchná tehla cervena, so značkou.",
      "Pod ním: bez tehál, bez značky."}},
    {"on an unnamed stack facing the back wall",
     [](Room& r) {
       r.Place(4, 0, 1);
       r.Bricks(4, 0) = {kRed, kRed, kGrey};
       r.Mark(4, 0);
     },
     TLang::LANG_EN,
     {"Zumlo stands on cell (4, 0) at height 3, facing to the back (-y).",
      "In front of him is the wall.", "Under him: height 3, top brick #1234AB, marked."}},
    {"on an unnamed stack facing the back wall",
     [](Room& r) {
       r.Place(4, 0, 1);
       r.Bricks(4, 0) = {kRed, kRed, kGrey};
       r.Mark(4, 0);
     },
     TLang::LANG_SK,
     {"Zumlo stojí na políčku (4, 0) vo výške 3 a je otočený dozadu (-y).", "Pred ním je stena.",
      "Pod ním: výška 3, vrchná tehla #1234AB, so značkou."}},
    {"facing the left wall",
     [](Room& r) { r.Place(0, 3, 2); },
     TLang::LANG_EN,
     {"Zumlo stands on cell (0, 3) at height 0, facing left (-x).", "In front of him is the wall.",
      "Under him: no bricks, not marked."}},
    {"facing left inside the room, the yellow default brick unnamed",
     [](Room& r) {
       r.Place(3, 1, 2);
       r.Bricks(2, 1) = {kYellow};
     },
     TLang::LANG_SK,
     {"Zumlo stojí na políčku (3, 1) vo výške 0 a je otočený doľava (-x).",
      "Pred ním je políčko (2, 1): výška 1, vrchná tehla #FFFF00, bez značky.",
      "Pod ním: bez tehál, bez značky."}},
};

INSTANTIATE_TEST_SUITE_P(Rooms, RoomWordsTest, testing::ValuesIn(kDescriptions),
                         [](const testing::TestParamInfo<DescriptionCase>& info) {
                           return testing_support::CaseName(info.index, info.param.lang,
                                                            info.param.name);
                         });

TEST(RoomWords, NamesTheRoomsSizesAndDescribesTheStateItIsHanded) {
  Room room;
  room.world.Request.Zumlo.Pos = {2, 3};
  room.world.Request.Zumlo.Orientation = 0;
  (*room.world.Request.Bricks)[3][3] = {kRed};
  EXPECT_EQ(DescribeRoom(room.world, room.world.Current, room.colors).Name,
            "Room of 5 by 4 cells, height 6.");
  const RoomWords required = DescribeRoom(room.world, room.world.Request, room.colors);
  EXPECT_EQ(required.Sentences.at(1),
            "In front of him is cell (3, 3): height 1, top brick cervena, not marked.");
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(required.Name, "Room of 5 by 4 cells, height 6.") << "words are made when asked for";
  EXPECT_EQ(DescribeRoom(room.world, room.world.Current, room.colors).Name,
            "Miestnosť: dĺžka 5, šírka 4, výška 6.");
  SetLang(TLang::LANG_EN);
}

TEST(RoomWords, RowsNameEveryCellWithBricksAMarkOrZumlo) {
  Room room;
  room.Place(1, 1, 0);
  room.Bricks(1, 1) = {kRed};
  room.Bricks(3, 1) = {kRed, kRed, kGrey, kRed, kGrey, kGrey, kGrey};
  room.Mark(3, 1);
  room.Mark(4, 3);
  const std::vector<std::string> en = {
      "Row y = 0: empty.",
      "Row y = 1: x = 1: Zumlo, height 1 (cervena); x = 3: height 7 (2× cervena, #1234AB, "
      "cervena, 3× #1234AB), marked.",
      "Row y = 2: empty.",
      "Row y = 3: x = 4: marked.",
  };
  EXPECT_EQ(DescribeRows(room.world, room.world.Current, room.colors), en);
  SetLang(TLang::LANG_SK);
  const std::vector<std::string> sk = {
      "Riadok y = 0: prázdny.",
      "Riadok y = 1: x = 1: Zumlo, výška 1 (cervena); x = 3: výška 7 (2× cervena, #1234AB, "
      "cervena, 3× #1234AB), so značkou.",
      "Riadok y = 2: prázdny.",
      "Riadok y = 3: x = 4: so značkou.",
  };
  EXPECT_EQ(DescribeRows(room.world, room.world.Current, room.colors), sk);
  SetLang(TLang::LANG_EN);
}

TEST(RoomWords, AColourIsNamedByTheFirstEntryOfItsValueOrWrittenInHex) {
  TColorStringList colors;
  EXPECT_EQ(ColorWords(MakeColor(1, 2, 255), colors), "#0102FF");
  colors.AddColor("modra", MakeColor(1, 2, 255));
  colors.AddColor("tiez-modra", MakeColor(1, 2, 255));
  EXPECT_EQ(ColorWords(MakeColor(1, 2, 255), colors), "modra");
  EXPECT_EQ(ColorWords(kYellow, colors), "#FFFF00");
}

}  // namespace
}  // namespace zumlo
