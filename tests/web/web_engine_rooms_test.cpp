// Tasks of the page checked on every room as the window checks them, on the course's chapter
// "kym" (its first task, "K stene", has rooms of 8, 5 and 12 cells, the last hidden): a program
// right in the shown room only is told the room it fails in, show-task draws a failed room the
// pupil may see and not a hidden one, and only a program right everywhere gets "Task solved."
// and the check mark. Also the course list's task names read aside.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/texts.h"
#include "web/web_engine.h"

namespace zumlo {
namespace {

std::string ReadCourse(const std::string& name) {
  std::ifstream in(std::string(ZUMLO_COURSE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class WebEngineRoomsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.SetLanguage("sk");
    const std::string chapter = ReadCourse("sk/03-kym.zpf");
    ASSERT_FALSE(chapter.empty()) << "the build made no course in " ZUMLO_COURSE_DIR;
    ASSERT_EQ(e.OpenProject(chapter, "03-kym.zpf"), "");
    ASSERT_EQ(e.TaskNames().at(0), "K stene");
    e.TakeHistory();
  }
  void TearDown() override { SetLang(TLang::LANG_EN); }

  // Types `line` and runs it out; the last line of the history then.
  std::string Run(const std::string& line) {
    EXPECT_TRUE(e.TypeLine(line));
    while (e.TimerRunning() || e.FastPending()) e.Tick();
    const std::vector<std::string> history = e.TakeHistory();
    return history.empty() ? std::string() : history.back();
  }
  bool Marked() { return e.SolvedMarks().at(0); }

  // The course's rooms are laid out for the window's picture.
  WebEngine e{900, 600};
};

TEST_F(WebEngineRoomsTest, AProgramWrongOnlyInTheHiddenRoomIsToldSoAndTheLoopSolves) {
  // At most six steps: enough for rooms 1 and 2, two short of the hidden room 3.
  EXPECT_EQ(Run("opakuj 6 krat ak nie je stena tak krok *ak *opakuj oznac"),
            "Správne tu, ale nie v skrytej miestnosti 3 z 3.");
  EXPECT_TRUE(e.TaskSolved());
  EXPECT_FALSE(Marked());
  // The hidden room is not drawn: show-task is the task's own room, as required.
  EXPECT_EQ(e.ShowTask(), 0);
  EXPECT_EQ(e.RequestTitle(), LSBZobrazZadanie);

  EXPECT_EQ(e.RefreshTask(), "");
  EXPECT_EQ(Run("kym nie je stena rob krok *kym oznac"), LTaskSolved);
  EXPECT_TRUE(Marked());
  // A run that spoils the room takes the mark away.
  EXPECT_NE(Run("vlavo"), LTaskSolved);
  EXPECT_FALSE(Marked());
}

TEST_F(WebEngineRoomsTest, AVisibleRoomTheProgramFailsInIsWhatShowTaskDraws) {
  ASSERT_EQ(e.ShowTask(), 2);  // the mark and Zumlo's place
  const std::size_t size = 900 * 600 * 4;
  const std::string ownRoom(reinterpret_cast<const char*>(e.RequestPixels()), size);

  // Six fixed steps run into the wall of the 5-cell room 2.
  EXPECT_EQ(Run("opakuj 6 krat krok *opakuj oznac"), "Správne tu, ale nie v miestnosti 2 z 3.");
  EXPECT_FALSE(Marked());
  const int differences = e.ShowTask();
  EXPECT_GT(differences, 0);
  EXPECT_EQ(e.RequestTitle(), FillIn(LTaskRoomResult, {"2", "3"}));
  const std::string failedRoom(reinterpret_cast<const char*>(e.RequestPixels()), size);
  EXPECT_TRUE(failedRoom != ownRoom);
  // In words: room 2 (5 by 3 cells, the mark wanted at x = 4, not the own room's x = 7) as
  // required, and every difference told.
  ASSERT_FALSE(e.RequestWords().empty());
  EXPECT_EQ(e.RequestDifferences().size(), static_cast<std::size_t>(differences));
  const std::string rows = [&] {
    std::string all;
    for (const std::string& line : e.RequestWords()) all += line + "\n";
    return all;
  }();
  EXPECT_NE(rows.find("x = 4"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("x = 7"), std::string::npos) << rows;

  // Another task and back keeps the failed room; refresh, a new project or a run forget it.
  e.ChooseTask(1);
  EXPECT_EQ(e.RequestTitle(), FillIn(LTaskRoomResult, {"2", "3"}));
  e.ShowTask();
  EXPECT_EQ(e.RequestTitle(), LSBZobrazZadanie);
  e.ChooseTask(0);
  e.ShowTask();
  EXPECT_EQ(e.RequestTitle(), FillIn(LTaskRoomResult, {"2", "3"}));
  e.RefreshTask();
  e.ShowTask();
  EXPECT_EQ(e.RequestTitle(), LSBZobrazZadanie);
  Run("opakuj 6 krat krok *opakuj oznac");
  ASSERT_EQ(e.OpenProject(ReadCourse("sk/03-kym.zpf"), "03-kym.zpf"), "");
  e.ShowTask();
  EXPECT_EQ(e.RequestTitle(), LSBZobrazZadanie);
}

TEST_F(WebEngineRoomsTest, ALineThatBreaksALimitIsToldWithItsRoom) {
  // The chapter forbids presun: the shown room is right, the check names the limit.
  const std::string told = Run("presun 7 1 oznac");
  EXPECT_NE(told.find("presun"), std::string::npos) << told;
  EXPECT_NE(told, LTaskSolved);
  EXPECT_FALSE(Marked());
}

TEST(WebEngineCourseTest, TaskNamesAreReadAsideAndTheOpenProjectStays) {
  WebEngine e(200, 100);
  e.SetLanguage("en");
  const std::string chapter = ReadCourse("en/03-while.zpf");
  ASSERT_FALSE(chapter.empty());
  const std::vector<std::string> names = WebEngine::TaskNamesOf(chapter, "03-while.zpf");
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names.front(), "To the wall");
  EXPECT_TRUE(e.TaskNames().empty());
  EXPECT_TRUE(WebEngine::TaskNamesOf("no project", "x.zpf").empty());
  EXPECT_TRUE(WebEngine::TaskNamesOf("", "x.zpf").empty());
}

}  // namespace
}  // namespace zumlo
