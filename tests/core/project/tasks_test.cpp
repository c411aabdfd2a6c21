#include <gtest/gtest.h>

#include <functional>

#include "app/texts.h"
#include "project/project.h"
#include "project/read_limits.h"
#include "project_test_util.h"
#include "session.h"

namespace zumlo {
namespace {

using namespace testing_project;

class Tasks : public testing::Test {
 protected:
  void SetUp() override {
    s.project.SetHost(host);
    s.project.SetScene(redraw);
    s.robot.SetScene(redraw);
  }
  // Adds tasks named `names` to a new project; the last one is current.
  void AddTasks(std::initializer_list<const char*> names) {
    for (const char* name : names) s.project.AddTask(name, 400);
  }
  std::vector<std::string> List() const {
    std::vector<std::string> items;
    for (int i = 0; i < s.project.LevelListCount(); ++i)
      items.push_back(s.project.LevelListItem(i));
    return items;
  }

  Session s;
  RecordingHost host;
  CountingRedraw redraw;
};

TEST_F(Tasks, TheFirstTaskAddedNamesTheOneRecordTheNextAreNew) {
  s.world.Current.Zumlo.Limits.Up = 5;
  s.view.SetZoom(6);
  ResizeRoom(s.world, 4, 4, 4);
  TaskOutcome out = s.project.AddTask("A", 400);
  EXPECT_EQ(out.Select, 0);
  EXPECT_EQ(List(), (std::vector<std::string>{"A"}));
  ASSERT_EQ(s.project.Levels.size(), 1u);
  // The record keeps what the window showed.
  EXPECT_EQ(s.world.RoomX, 4);

  s.world.Current.Zumlo.Pos = {3, 2};
  out = s.project.AddTask("B", 401);
  EXPECT_EQ(out.Select, 1);
  EXPECT_EQ(out.Message, TaskMessage::None);
  EXPECT_EQ(List(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.project.LevelID, 1);
  // B has the default room, the default robot, the origin of a new task and the zoom kept.
  EXPECT_EQ(s.world.RoomX, 20);
  EXPECT_EQ(s.world.RoomY, 10);
  EXPECT_EQ(s.world.RoomH, 10);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(s.world.Current.Zumlo.Orientation, 0);
  EXPECT_EQ(s.world.Current.Zumlo.Limits.Up, 1);
  EXPECT_EQ(s.view.O, (TPoint{150, 200}));
  EXPECT_EQ(s.view.Zoom, 6);
  EXPECT_TRUE(s.project.MLevelDescription.empty());
  // A was stored when it was left.
  EXPECT_EQ(s.project.Levels[0].Current.Zumlo.Pos, (TPoint{3, 2}));
  EXPECT_NE(s.project.Levels[0].Current.Bricks, s.project.Levels[1].Current.Bricks);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
}

TEST_F(Tasks, EmptyNamesAreRefused) {
  EXPECT_EQ(s.project.AddTask("", 400).Message, TaskMessage::LevelNameCannotBeEmpty);
  EXPECT_EQ(s.project.LevelListCount(), 0);
  AddTasks({"A", "B"});
  TaskOutcome out = s.project.AddTask("", 400);
  EXPECT_EQ(out.Message, TaskMessage::LevelNameCannotBeEmpty);
  EXPECT_EQ(out.Select, 1);  // the current task is selected and loaded again
  EXPECT_EQ(s.project.Levels.size(), 2u);
  EXPECT_EQ(s.project.RenameTask(0, "").Message, TaskMessage::LevelNameCannotBeEmpty);
  EXPECT_EQ(List(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(TaskMessageText(TaskMessage::LevelNameCannotBeEmpty), LLevelNameCannotBeEmpty);
}

TEST_F(Tasks, RenamingChangesOnlyTheName) {
  AddTasks({"A", "B", "C"});
  s.world.Current.Zumlo.Pos = {4, 4};
  EXPECT_EQ(s.project.RenameTask(0, "C").Message, TaskMessage::None);  // names need not differ
  EXPECT_EQ(List(), (std::vector<std::string>{"C", "B", "C"}));
  EXPECT_EQ(s.project.LevelID, 2);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{4, 4}));
  s.project.RenameTask(-1, "X");  // nothing selected
  s.project.RenameTask(3, "X");
  EXPECT_EQ(List(), (std::vector<std::string>{"C", "B", "C"}));
}

TEST_F(Tasks, RemovingMakesTheFirstTaskCurrent) {
  for (int removed = 0; removed < 3; ++removed) {
    SCOPED_TRACE(removed);
    s.project.NewProject();
    AddTasks({"A", "B", "C"});
    s.project.ChooseTask(1);
    (*s.world.Current.Marks)[1][1] = true;
    s.world.Current.Zumlo.Pos = {2, 2};
    TaskOutcome out = s.project.RemoveTask(removed);
    EXPECT_EQ(out.Select, 0);
    EXPECT_EQ(s.project.LevelID, 0);
    EXPECT_EQ(s.project.LevelListCount(), 2);
    EXPECT_EQ(s.project.LevelListItem(0), removed == 0 ? "B" : "A");
    EXPECT_EQ(s.world.Current.Bricks, s.project.Levels[0].Current.Bricks);
    // What was done in B stays in B when B is not the one removed.
    if (removed != 1) {
      const TLevel& b = s.project.Levels[removed == 0 ? 0 : 1];
      EXPECT_TRUE((*b.Current.Marks)[1][1]);
      EXPECT_EQ(b.Current.Zumlo.Pos, (TPoint{2, 2}));
    }
  }
  EXPECT_EQ(s.project.RemoveTask(-1).Select, -1);  // nothing selected
  s.project.RemoveTask(0);
  EXPECT_EQ(s.project.RemoveTask(0).Message, TaskMessage::CannotBeRemovedLastLevel);
  EXPECT_EQ(s.project.LevelListCount(), 1);
  EXPECT_EQ(TaskMessageText(TaskMessage::CannotBeRemovedLastLevel), LCannotBeRemovedLastLevel);
}

TEST_F(Tasks, ChoosingStoresTheTaskLeftAndLoadsTheOtherWithItsZoom) {
  AddTasks({"A", "B"});
  s.view.SetZoom(7);
  s.project.ChooseTask(0);
  s.view.SetZoom(2);
  ResizeRoom(s.world, 5, 5, 5);  // new grids: kept because the task is stored when left
  (*s.world.Current.Bricks)[4][4] = {kYellow};
  s.world.Current.Zumlo.Orientation = 3;
  s.project.SetDescription({"opis A"});
  s.project.ChooseTask(1);
  EXPECT_EQ(s.view.Zoom, 7);
  EXPECT_EQ(s.view.UZ, (TPoint{0, 35}));
  EXPECT_TRUE(s.project.MLevelDescription.empty());
  EXPECT_EQ(s.project.ChooseTask(-1).Select, -1);
  EXPECT_EQ(s.project.LevelID, 1);
  s.project.ChooseTask(0);
  EXPECT_EQ(s.view.Zoom, 2);
  EXPECT_EQ(s.world.RoomX, 5);
  EXPECT_EQ((*s.world.Current.Bricks)[4][4], (TColumn{kYellow}));
  EXPECT_EQ(s.world.Current.Zumlo.Orientation, 3);
  EXPECT_EQ(s.project.MLevelDescription, (std::vector<std::string>{"opis A"}));
  EXPECT_EQ(redraw.lastFromY, 0);
}

TEST_F(Tasks, ABrickPutIsInTheTaskAtOnce) {
  AddTasks({"A"});
  ASSERT_TRUE(s.robot.CmdPoloz());
  EXPECT_EQ((*s.project.Levels[0].Current.Bricks)[1][0].size(), 1u);
}

TEST_F(Tasks, ResetGivesBackTheStartState) {
  ASSERT_EQ(s.project.OtvorText(ReadBytes(DataFile("veza.zpf")), "veza.zpf").Status,
            FileStatus::Ok);
  s.world.Current.Zumlo.Limits.Up = 9;
  s.robot.CmdOznac();
  s.robot.CmdKrok();
  s.robot.CmdKrok();
  ASSERT_TRUE(s.robot.CmdPoloz());
  s.robot.CmdVlavo();
  (*s.world.Current.Bricks)[2][4].pop_back();
  const TBricks required = *s.world.Request.Bricks;
  const BricksHandle grid = s.world.Current.Bricks;

  s.project.ResetTask();
  EXPECT_EQ(s.world.Current.Bricks,
            grid);  // copied into the same grid, so the task holds it at once
  EXPECT_EQ(*s.world.Current.Bricks, *s.world.Orig.Bricks);
  EXPECT_EQ(*s.world.Current.Marks, *s.world.Orig.Marks);
  EXPECT_EQ((*s.world.Current.Bricks)[2][4], (TColumn{65535, 255}));
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(s.world.Current.Zumlo.Orientation, 0);
  EXPECT_EQ(s.world.Current.Zumlo.Limits.Up, 1);
  EXPECT_EQ(*s.world.Request.Bricks, required);
  EXPECT_EQ(s.world.RoomX, 20);
}

TEST_F(Tasks, TheStatesExchangeAndBack) {
  AddTasks({"A"});
  (*s.world.Request.Bricks)[3][3] = {kYellow};
  s.world.Request.Zumlo.Pos = {5, 5};
  const BricksHandle current = s.world.Current.Bricks;
  const BricksHandle required = s.world.Request.Bricks;
  ExchangeStates(s.world);
  EXPECT_EQ(s.world.Current.Bricks, required);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{5, 5}));
  ExchangeStates(s.world);
  EXPECT_EQ(s.world.Current.Bricks, current);
  EXPECT_EQ(s.project.RequestCaption(false), LSBZobrazZadanie);

  // Teacher mode: the caption names what the next click brings.
  EXPECT_EQ(s.project.RequestCaption(true), LSBUpravZadanie);
  EXPECT_EQ(s.project.ToggleEditingRequest(), LSBUpravPlochu);
  EXPECT_TRUE(s.world.EditingRequest);
  EXPECT_EQ(s.world.Current.Bricks, required);
  EXPECT_EQ(s.project.RequestCaption(true), LSBUpravPlochu);
  EXPECT_EQ(s.project.ToggleEditingRequest(), LSBUpravZadanie);
  EXPECT_FALSE(s.world.EditingRequest);
  EXPECT_EQ(s.world.Current.Bricks, current);
}

// Every operation that stores, loads or rebuilds the world first ends the editing of the
// required state, so that the states are never stored exchanged.
struct EndEditingCase {
  const char* name;
  std::function<bool(Project&)> run;  // returns EditingEnded
};

void PrintTo(const EndEditingCase& c, std::ostream* os) {
  *os << c.name;
}

class TasksEndEditing : public Tasks, public testing::WithParamInterface<EndEditingCase> {};

TEST_P(TasksEndEditing, ExchangesTheStatesBackFirst) {
  AddTasks({"A", "B"});
  s.project.ChooseTask(0);
  const BricksHandle current = s.world.Current.Bricks;
  const BricksHandle required = s.world.Request.Bricks;
  s.project.ToggleEditingRequest();
  (*s.world.Current.Bricks)[1][1] = {kYellow};  // built into the required state
  s.world.Current.Zumlo.Pos = {6, 6};

  EXPECT_TRUE(GetParam().run(s.project));
  EXPECT_FALSE(s.world.EditingRequest);
  EXPECT_EQ(s.project.RequestCaption(true), LSBUpravZadanie);
  if (s.project.Levels[0].Current.Bricks == current) {
    if (s.project.LevelID == 0) s.project.SaveLevel();
    EXPECT_EQ(s.project.Levels[0].Request.Bricks, required);
    EXPECT_EQ(s.project.Levels[0].Request.Zumlo.Pos, (TPoint{6, 6}));
    EXPECT_EQ((*required)[1][1], (TColumn{kYellow}));
  }
  // A second call has nothing to end.
  EXPECT_FALSE(GetParam().run(s.project));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TasksEndEditing,
    testing::Values(
        EndEditingCase{"Save", [](Project& p) { return p.StoreCurrentTask().EditingEnded; }},
        EndEditingCase{"Choose", [](Project& p) { return p.ChooseTask(1).EditingEnded; }},
        EndEditingCase{"Add", [](Project& p) { return p.AddTask("C", 300).EditingEnded; }},
        EndEditingCase{"AddEmpty", [](Project& p) { return p.AddTask("", 300).EditingEnded; }},
        EndEditingCase{"Remove", [](Project& p) { return p.RemoveTask(1).EditingEnded; }},
        EndEditingCase{"Reset", [](Project& p) { return p.ResetTask().EditingEnded; }},
        EndEditingCase{"NewProject", [](Project& p) { return p.NewProject().EditingEnded; }},
        EndEditingCase{"Open",
                       [](Project& p) { return p.OtvorText("ver=2.4", "x").EditingEnded; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Tasks, ANewProjectKeepsTheViewTheClimbLimitAndTheColours) {
  AddTasks({"A", "B"});
  s.view.O = {33, 44};
  s.view.SetZoom(8);
  s.world.Current.Zumlo.Limits.Up = 4;
  s.world.Current.Zumlo.Pos = {3, 3};
  s.project.SetDescription({"opis"});
  s.cmdList.Add("cmd");
  s.DefColors.AddColor("zlta", kYellow);
  s.globals.WasChanged = true;
  s.project.Caption = "stary.zpf";

  s.project.NewProject();
  EXPECT_FALSE(s.globals.WasChanged);
  EXPECT_EQ(s.project.LevelListCount(), 0);
  ASSERT_EQ(s.project.Levels.size(), 1u);
  EXPECT_EQ(s.project.Levels[0].Name, "A");  // the record kept is not shown in the list
  EXPECT_TRUE(s.project.Levels[0].Description.empty());
  EXPECT_TRUE(s.project.MLevelDescription.empty());
  EXPECT_EQ(s.project.LevelID, 0);
  EXPECT_EQ(s.world.Current.Bricks, s.project.Levels[0].Current.Bricks);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(s.world.Current.Zumlo.Limits.Up, 4);
  EXPECT_EQ(s.world.Orig.Zumlo.Limits.Up, 4);
  EXPECT_EQ(s.view.O, (TPoint{33, 44}));
  EXPECT_EQ(s.view.Zoom, 8);
  EXPECT_EQ(s.cmdList.Count(), 0);
  EXPECT_EQ(s.DefColors.Count(), 1);
  EXPECT_EQ(s.project.Caption, LMsgNoSavedTitle);
  EXPECT_EQ(host.cleared, 1);
}

TEST_F(Tasks, NamingTheFirstTaskKeepsTheRoomOfAnOldFile) {
  ASSERT_EQ(s.project.Otvor(DataFile("room21.zpf")).Status, FileStatus::Ok);
  s.project.AddTask("Z 2.1", 400);
  EXPECT_EQ(s.project.LevelListCount(), 1);
  EXPECT_EQ(s.world.RoomX, 8);
  EXPECT_EQ(s.project.Levels[0].RoomX, 8);
  EXPECT_EQ((*s.project.Levels[0].Current.Bricks)[1][1], (TColumn{255, 65280}));
}

TEST_F(Tasks, DescriptionKeysGoToTheTaskAndAreSaved) {
  AddTasks({"A"});
  s.project.SetDescription({"Prvy riadok", "druhy"});
  EXPECT_EQ(s.project.Levels[0].Description, (std::vector<std::string>{"Prvy riadok", "druhy"}));
  s.project.StoreCurrentTask();
  EXPECT_NE(s.project.ProjectText().find("description\r\nPrvy riadok\r\ndruhy\r\n*description"),
            std::string::npos);
}

// Adding tasks and resizing rooms stops at the bounds the reader keeps, with a message, and
// changes nothing; the largest project they allow is saved and opened again unchanged.
TEST_F(Tasks, TheProjectGrowsOnlyAsFarAsItCanBeOpenedAgain) {
  const std::int32_t side = read_limits::kMaxRoomSide;
  const int tasks = static_cast<int>(read_limits::kMaxHeldCells / (std::int64_t{side} * side));
  for (int t = 0; t < tasks; ++t) {
    ASSERT_EQ(s.project.AddTask("t" + std::to_string(t), 400).Message, TaskMessage::None);
    if (t == 0) {
      // A room beyond the side's bound is refused, whatever the cells.
      EXPECT_EQ(s.project.ResizeRoom(side + 1, 1, 10).Message, TaskMessage::ProjectTooLarge);
    }
    ASSERT_EQ(s.project.ResizeRoom(side, side, 10).Message, TaskMessage::None);
    (*s.world.Current.Bricks)[side - 1][t] = {static_cast<TColor>(t), 255};
    (*s.world.Request.Marks)[t][side - 1] = true;
  }
  EXPECT_EQ(s.project.HeldCells(), read_limits::kMaxHeldCells);
  // Beyond the bound, in a new task or in the room.
  const TaskOutcome added = s.project.AddTask("one more", 400);
  EXPECT_EQ(added.Message, TaskMessage::ProjectTooLarge);
  EXPECT_EQ(TaskMessageText(added.Message), LMsgProjectTooLarge);
  EXPECT_EQ(s.project.LevelListCount(), tasks);
  EXPECT_EQ(s.project.ResizeRoom(side, side, 10).Message, TaskMessage::None);
  EXPECT_EQ(s.project.ResizeRoom(side + 1, side, 10).Message, TaskMessage::ProjectTooLarge);
  EXPECT_EQ(s.world.RoomX, side);
  // A small last task after a room made smaller: the reader sees each task's size carried over
  // from the one before, and must still take the file.
  ASSERT_EQ(s.project.ResizeRoom(side, side - 1, 10).Message, TaskMessage::None);
  ASSERT_EQ(s.project.AddTask("small", 400).Message, TaskMessage::None);
  ASSERT_EQ(s.project.ResizeRoom(side, 1, 10).Message, TaskMessage::None);

  TempDir dir;
  s.project.StoreCurrentTask();
  ASSERT_EQ(s.project.WriteProject(dir.path() / "a.zpf"), FileStatus::Ok);
  {
    Session again;
    ASSERT_EQ(again.project.Otvor(dir.path() / "a.zpf").Status, FileStatus::Ok);
    EXPECT_EQ(again.project.LevelListCount(), tasks + 1);
    again.project.StoreCurrentTask();
    ASSERT_EQ(again.project.WriteProject(dir.path() / "b.zpf"), FileStatus::Ok);
  }
  EXPECT_EQ(ReadBytes(dir.path() / "a.zpf"), ReadBytes(dir.path() / "b.zpf"));
}

TEST_F(Tasks, AddingStopsAtTheTaskBound) {
  s.project.AddTask("t", 400);
  s.project.ResizeRoom(1, 1, 1);
  for (int t = 1; t < read_limits::kMaxTasks; ++t) s.project.AddTask("t", 400);
  ASSERT_EQ(s.project.LevelListCount(), read_limits::kMaxTasks);
  EXPECT_EQ(s.project.AddTask("t", 400).Message, TaskMessage::ProjectTooLarge);
  EXPECT_EQ(s.project.LevelListCount(), read_limits::kMaxTasks);
}

}  // namespace
}  // namespace zumlo
