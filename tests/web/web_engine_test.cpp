// The web page's engine: fast runs given back to the page in slices and carried on, the stop,
// pause, step and back buttons between them, slow runs driven by ticks, and the project, the
// tasks and the pictures, each ending as the same session run without a window ends.

#include "web/web_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/texts.h"

namespace zumlo {
namespace {

// Ticks until the run ends, as the page's timer and its slices do; the number of ticks.
int RunOut(WebEngine& e, int limit = 1'000'000) {
  int ticks = 0;
  while ((e.TimerRunning() || e.FastPending()) && ticks < limit) {
    e.Tick();
    ++ticks;
  }
  return ticks;
}

// The room in words after `line` in a fresh engine.
std::vector<std::string> RoomAfter(const std::string& line) {
  WebEngine e(400, 300);
  e.SetLanguage("sk");
  e.TypeLine(line);
  RunOut(e);
  return e.RoomWordsLines();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class WebEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { e.SetLanguage("sk"); }
  void TearDown() override { SetLang(TLang::LANG_EN); }
  WebEngine e{400, 300};
};

TEST_F(WebEngineTest, ALongFastRunComesBackInSlicesAndEndsAsAShortOne) {
  const std::string program =
      "rychlo opakuj 1000000 krat krok vlavo vlavo krok vlavo vlavo *opakuj";
  e.TypeLine(program);
  ASSERT_TRUE(e.FastPending()) << "a run of a few milliseconds gives the page back control";
  EXPECT_FALSE(e.InputEnabled());
  EXPECT_TRUE(e.StopWindowVisible());
  const int slices = RunOut(e);
  EXPECT_GT(slices, 1);
  EXPECT_TRUE(e.InputEnabled());
  EXPECT_FALSE(e.Running());
  EXPECT_EQ(e.RoomWordsLines(),
            RoomAfter("opakuj 2 krat krok vlavo vlavo krok vlavo vlavo *opakuj"));
  EXPECT_EQ(e.TakeHistory(), std::vector<std::string>{program});
}

// Wherever the run's end falls against the slices, the page gets the finished picture, and the
// engine is idle, drawing on.
TEST(WebEngineEndsTest, AFastRunEndingAtTheEndOfASliceShowsItsRoom) {
  SetLang(TLang::LANG_SK);
  for (int n = 250; n < 262; ++n) {
    // A line of plain statements, whose look at the host comes after its 256th.
    std::string program;
    for (int i = 0; i < n; ++i) program += "vlavo ";
    program += "krok";
    WebEngine fast(120, 90), slow(120, 90);
    fast.TypeLine("rychlo " + program);
    RunOut(fast);
    slow.TypeLine(program);
    RunOut(slow);
    ASSERT_FALSE(fast.Running()) << n;
    ASSERT_FALSE(fast.FastPending()) << n;
    ASSERT_TRUE(std::equal(fast.Pixels(), fast.Pixels() + 120 * 90 * 4, slow.Pixels())) << n;
    // Drawing is on again: a robot action now shows at once.
    const std::uint32_t frame = fast.Frame();
    fast.TypeLine("vlavo");
    ASSERT_GT(fast.Frame(), frame) << n;
  }
  SetLang(TLang::LANG_EN);
}

TEST_F(WebEngineTest, StopBetweenSlicesEndsTheRunThere) {
  e.TypeLine("rychlo opakuj 2000000000 krat vlavo *opakuj");
  ASSERT_TRUE(e.FastPending());
  e.Tick();
  e.Stop();
  EXPECT_FALSE(e.FastPending());
  EXPECT_FALSE(e.Running());
  EXPECT_TRUE(e.InputEnabled());
  EXPECT_EQ(RunOut(e), 0);
  EXPECT_TRUE(e.TakeError().empty());
}

TEST_F(WebEngineTest, PauseBetweenSlicesStepsAndContinuesFast) {
  e.TypeLine("rychlo opakuj 400000 krat krok vlavo vlavo krok vlavo vlavo *opakuj poloz");
  ASSERT_TRUE(e.FastPending());
  e.Pause();
  EXPECT_TRUE(e.DebugWindowVisible());
  EXPECT_FALSE(e.StopWindowVisible());
  EXPECT_FALSE(e.FastPending());
  EXPECT_EQ(RunOut(e), 0) << "a paused run waits";
  const double passes = e.Passes();
  e.Step();
  EXPECT_EQ(e.Passes(), passes + 1);
  EXPECT_TRUE(e.DebugWindowVisible());
  e.Continue();
  EXPECT_TRUE(e.FastPending() || e.TimerRunning());
  RunOut(e);
  EXPECT_FALSE(e.Running());
  EXPECT_EQ(e.RoomWordsLines(), RoomAfter("poloz"));
}

TEST_F(WebEngineTest, ASlowRunTicksStepsBackAndShowsWhereItStands) {
  const std::string program = "opakuj 3 krat poloz krok *opakuj";
  e.TypeLine(program);
  EXPECT_TRUE(e.TimerRunning());
  EXPECT_FALSE(e.FastPending());
  e.Tick();
  e.Tick();
  ASSERT_TRUE(e.NextPlace().has_value());
  EXPECT_EQ(e.NextPlace()->In, StatementPlace::Source::Line);
  EXPECT_EQ(e.TypedLineIndex(), 0);
  e.Pause();
  ASSERT_TRUE(e.DebugWindowVisible());
  EXPECT_FALSE(e.TimerRunning());
  const std::vector<std::string> values = e.DebugValues();
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[3], "nepravda") << "the wall, in Slovak";
  const std::vector<std::string> room = e.RoomWordsLines();
  e.Step();
  e.Step();
  EXPECT_NE(e.RoomWordsLines(), room);
  ASSERT_TRUE(e.CanStepBack());
  e.Back();
  e.Back();
  EXPECT_EQ(e.RoomWordsLines(), room);
  e.Continue();
  RunOut(e);
  EXPECT_FALSE(e.NextPlace().has_value());
  EXPECT_EQ(e.RoomWordsLines(), RoomAfter("rychlo " + program));
}

TEST_F(WebEngineTest, AFailedLineLeavesItsMessageForTheDialogAndTheHistory) {
  EXPECT_FALSE(e.TypeLine("   "));
  EXPECT_TRUE(e.TypeLine("skoc"));
  RunOut(e);
  const std::vector<std::string> error = e.TakeError();
  ASSERT_EQ(error.size(), 2u);
  EXPECT_NE(error[1].find("skoc"), std::string::npos);
  const std::vector<std::string> history = e.TakeHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0], "skoc");
  EXPECT_EQ(history[1], "!!! " + error[1] + ". !!!");
  EXPECT_TRUE(e.TakeError().empty());
}

TEST_F(WebEngineTest, AProjectOpensFromBytesAndSavesAsTheDesktopWrites) {
  const std::string bytes = ReadFile(ZUMLO_SOURCE_DIR "/web/e2e/two_tasks.zpf");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(e.OpenProject(bytes, "two_tasks.zpf"), "");
  EXPECT_EQ(e.TaskNames(), (std::vector<std::string>{"Veza", "Schody"}));
  EXPECT_EQ(e.ChooseTask(1), "");
  EXPECT_EQ(e.CurrentTask(), 1);
  ASSERT_FALSE(e.Description().empty());
  EXPECT_NE(e.Description()[0].find("schody"), std::string::npos);
  EXPECT_EQ(e.ShowTask(), 4);
  ASSERT_NE(e.RequestPixels(), nullptr);
  e.TypeLine("krok poloz");
  RunOut(e);
  EXPECT_FALSE(e.TaskSolved());
  EXPECT_EQ(e.RefreshTask(), "");
  EXPECT_EQ(e.ShowTask(), 4);
  const std::string saved = e.SaveProject();
  WebEngine again(400, 300);
  EXPECT_EQ(again.OpenProject(saved, "saved.zpf"), "");
  EXPECT_EQ(again.SaveProject(), saved);
}

TEST_F(WebEngineTest, ASolvedTaskIsToldAndMarkedUntilItIsRefreshed) {
  ASSERT_EQ(e.OpenProject(ReadFile(ZUMLO_SOURCE_DIR "/web/e2e/two_tasks.zpf"), "two_tasks.zpf"),
            "");
  e.TakeHistory();
  EXPECT_EQ(e.SolvedMarks(), (std::vector<bool>{false, false}));
  e.TypeLine("presun 2 3 vlavo vlavo vlavo poloz vlavo vlavo");
  RunOut(e);
  EXPECT_TRUE(e.TaskSolved());
  EXPECT_EQ(e.TakeHistory().back(), e.Text("LTaskSolved"));
  EXPECT_EQ(e.SolvedMarks(), (std::vector<bool>{true, false}));
  // Another task keeps the mark; a run that spoils the room takes it away.
  e.ChooseTask(1);
  e.ChooseTask(0);
  EXPECT_EQ(e.SolvedMarks(), (std::vector<bool>{true, false}));
  e.TypeLine("vlavo");
  RunOut(e);
  EXPECT_EQ(e.SolvedMarks(), (std::vector<bool>{false, false}));
  e.TypeLine("vlavo vlavo vlavo");
  RunOut(e);
  EXPECT_EQ(e.SolvedMarks(), (std::vector<bool>{true, false}));
  e.RefreshTask();
  EXPECT_EQ(e.SolvedMarks(), (std::vector<bool>{false, false}));
}

// The room's rows in words for screen readers follow the room, row by row.
TEST_F(WebEngineTest, TheRoomsRowsAreToldInWordsAndFollowTheRoom) {
  ASSERT_EQ(e.OpenProject(ReadFile(ZUMLO_SOURCE_DIR "/web/e2e/two_tasks.zpf"), "two_tasks.zpf"),
            "");
  // Typed in Slovak, told in English.
  e.SetLanguage("en");
  const std::vector<std::string> rows = e.RoomRowsLines();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "Row y = 0: x = 0: Zumlo.");
  EXPECT_EQ(rows[4].rfind("Row y = 4: x = 2: height 2 (", 0), 0u) << rows[4];
  e.SetLanguage("sk");
  e.TypeLine("presun 2 3 vlavo vlavo vlavo poloz");
  RunOut(e);
  e.SetLanguage("en");
  const std::vector<std::string> after = e.RoomRowsLines();
  EXPECT_EQ(after[0], "Row y = 0: empty.");
  EXPECT_EQ(after[3], "Row y = 3: x = 2: Zumlo.");
  EXPECT_EQ(after[4].rfind("Row y = 4: x = 2: height 3 (", 0), 0u) << after[4];
}

TEST_F(WebEngineTest, AProjectsOwnCommandsRunAndShowWhereTheyStand) {
  ASSERT_EQ(e.OpenProject(ReadFile(ZUMLO_TEST_DATA "/project/veza.zpf"), "veza.zpf"), "");
  e.TypeLine("vpravo krok");
  e.Tick();
  ASSERT_TRUE(e.NextPlace().has_value());
  EXPECT_EQ(e.NextPlace()->In, StatementPlace::Source::Definition);
  EXPECT_EQ(e.NextPlace()->Name, "vpravo");
  RunOut(e);
  EXPECT_TRUE(e.TakeError().empty());
  EXPECT_NE(e.RoomWordsLines()[1].find("(0, 1)"), std::string::npos) << e.RoomWordsLines()[1];
}

TEST_F(WebEngineTest, BytesThatAreNoProjectGiveTheWindowsMessage) {
  const std::string message = e.OpenProject("this is\nno project\n", "notes.txt");
  EXPECT_FALSE(message.empty());
}

TEST_F(WebEngineTest, ZoomAndMovingTheRoomRedrawAndWaitForTheRunsEnd) {
  const std::uint32_t frame = e.Frame();
  const std::int32_t zoom = e.Zoom();
  e.ZoomSteps(1);
  EXPECT_EQ(e.Zoom(), zoom + 1);
  e.MoveOrigin(10, 20);
  EXPECT_EQ(e.OriginX(), 10);
  EXPECT_EQ(e.OriginY(), 20);
  EXPECT_GT(e.Frame(), frame);
  e.TypeLine("opakuj 5 krat krok *opakuj");
  e.ZoomSteps(1);
  e.MoveOrigin(0, 0);
  EXPECT_EQ(e.Zoom(), zoom + 1);
  EXPECT_EQ(e.OriginX(), 10);
  // A new size keeps the moved room where it was.
  e.Stop();
  e.Resize(500, 200);
  EXPECT_EQ(e.Width(), 500);
  EXPECT_EQ(e.OriginY(), 20);
}

TEST_F(WebEngineTest, SettingsChangeTheRoomTheLimitAndTheZoomBetweenRuns) {
  EXPECT_EQ(e.ResizeRoom(8, 6, 5), "");
  EXPECT_EQ((std::vector<std::int32_t>{e.RoomX(), e.RoomY(), e.RoomH()}),
            (std::vector<std::int32_t>{8, 6, 5}));
  EXPECT_EQ(e.RoomWordsLines()[0], FillIn(e.Text("LRoomWordsName"), {"8", "6", "5"}));
  EXPECT_EQ(e.ResizeRoom(0, 99, 3), "") << "sizes come into 1 to 50";
  EXPECT_EQ((std::vector<std::int32_t>{e.RoomX(), e.RoomY(), e.RoomH()}),
            (std::vector<std::int32_t>{1, 50, 3}));
  e.SetClimbLimit(4);
  EXPECT_EQ(e.ClimbLimit(), 4);
  e.SetZoom(40);
  EXPECT_EQ(e.Zoom(), 10);
  e.TypeLine("opakuj 5 krat vlavo *opakuj");
  EXPECT_EQ(e.ResizeRoom(9, 9, 9), "");
  e.SetClimbLimit(1);
  EXPECT_EQ(e.RoomX(), 1) << "nothing changes while a run goes on";
  EXPECT_EQ(e.ClimbLimit(), 4);
}

TEST_F(WebEngineTest, TextsComeFromTheTableInTheLanguageChosen) {
  EXPECT_EQ(e.Text("LBStop"), "Zastav");
  e.SetLanguage("en");
  EXPECT_EQ(e.Text("LBStop"), "Stop");
  EXPECT_EQ(e.Language(), "en");
  EXPECT_EQ(e.Text("NoSuchText"), "");
  // A project never saved is called so in the language; a file's name stays.
  EXPECT_EQ(e.Caption(), "Unsaved project");
  e.SetLanguage("sk");
  EXPECT_EQ(e.Caption(), e.Text("LMsgNoSavedTitle"));
  ASSERT_EQ(e.OpenProject(ReadFile(ZUMLO_SOURCE_DIR "/web/e2e/two_tasks.zpf"), "two_tasks.zpf"), "");
  e.SetLanguage("en");
  EXPECT_EQ(e.Caption(), "two_tasks.zpf");
}

}  // namespace
}  // namespace zumlo
