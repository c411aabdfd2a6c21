#include <gtest/gtest.h>

#include "app/texts.h"
#include "project/project.h"
#include "project/read_limits.h"
#include "project_test_util.h"
#include "session.h"

namespace zumlo {
namespace {

using namespace testing_project;

class ProjectReader : public testing::Test {
 protected:
  void SetUp() override {
    s.project.SetHost(host);
    s.project.SetScene(redraw);
  }
  FileOutcome Read(std::string_view bytes) { return s.project.OtvorText(bytes, "test.zpf"); }
  const TLevel& Level(int i) const { return s.project.Levels.at(i); }

  Session s;
  RecordingHost host;
  CountingRedraw redraw;
};

// A project of two tasks that uses every part of the format.
void MakeRichProject(Session& s) {
  s.project.AddTask("Prva", 360);
  s.project.SetDescription({"Postav vezu.", "Potom oznac."});
  s.view.O = {150, 180};
  s.view.SetZoom(4);
  (*s.world.Current.Bricks)[2][4] = {kYellow, MakeColor(255, 0, 0)};
  (*s.world.Current.Bricks)[0][0] = {MakeColor(0, 0, 255)};
  (*s.world.Orig.Bricks)[2][4] = {kYellow, MakeColor(255, 0, 0)};
  (*s.world.Orig.Bricks)[0][0] = {MakeColor(0, 0, 255)};
  (*s.world.Current.Marks)[1][1] = (*s.world.Orig.Marks)[1][1] = true;
  (*s.world.Request.Bricks)[2][4] = {kYellow, MakeColor(255, 0, 0), kYellow};
  (*s.world.Request.Marks)[2][3] = true;
  s.world.Current.Zumlo.Pos = s.world.Orig.Zumlo.Pos = {5, 6};
  s.world.Current.Zumlo.Orientation = s.world.Orig.Zumlo.Orientation = 2;
  s.world.Current.Zumlo.Limits.Up = s.world.Request.Zumlo.Limits.Up = s.world.Orig.Zumlo.Limits.Up =
      3;
  s.world.Request.Zumlo.Pos = {2, 3};
  s.world.Request.Zumlo.Orientation = 1;

  s.project.AddTask("Druha uloha", 300);
  ResizeRoom(s.world, 7, 5, 12);
  s.view.SetZoom(2);
  (*s.world.Current.Bricks)[6][4] = (*s.world.Orig.Bricks)[6][4] = {MakeColor(1, 2, 3)};
  (*s.world.Request.Marks)[0][4] = true;
  s.world.Current.Zumlo.Pos = s.world.Orig.Zumlo.Pos = {6, 4};
  s.world.Request.Zumlo.Pos = {3, 0};
  s.world.Request.Zumlo.Orientation = 3;

  s.cmdList.Add("vpravo", TCmd{{"prikaz vpravo", "  vlavo vlavo", "*prikaz"}});
  s.cmdList.Add("prazdny");
  s.cmdList.Add("jetehla", TCmd{{"podmienka jetehla", "  ak je tehla pravda *ak", "*podmienka"}});
  s.DefColors.AddColor("cervena", MakeColor(255, 0, 0));
  s.DefColors.AddColor("fialova", MakeColor(128, 0, 200));
  s.project.StoreCurrentTask();
}

void ExpectSameRoom(const TLevel& a, const TLevel& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.RoomX, b.RoomX);
  EXPECT_EQ(a.RoomY, b.RoomY);
  EXPECT_EQ(a.RoomH, b.RoomH);
  EXPECT_EQ(a.O, b.O);
  EXPECT_EQ(a.Zoom, b.Zoom);
  EXPECT_EQ(a.Current.Zumlo.Pos, b.Current.Zumlo.Pos);
  EXPECT_EQ(a.Current.Zumlo.Orientation, b.Current.Zumlo.Orientation);
  EXPECT_EQ(a.Current.Zumlo.Limits.Up, b.Current.Zumlo.Limits.Up);
  EXPECT_EQ(a.Request.Zumlo.Pos, b.Request.Zumlo.Pos);
  EXPECT_EQ(a.Request.Zumlo.Orientation, b.Request.Zumlo.Orientation);
  EXPECT_EQ(a.Request.Zumlo.Limits.Up, b.Request.Zumlo.Limits.Up);
  EXPECT_EQ(*a.Current.Bricks, *b.Current.Bricks);
  EXPECT_EQ(*a.Current.Marks, *b.Current.Marks);
  EXPECT_EQ(*a.Request.Bricks, *b.Request.Bricks);
  EXPECT_EQ(*a.Request.Marks, *b.Request.Marks);
}

TEST_F(ProjectReader, ReadsBackWhatTheWriterWrote) {
  Session original;
  MakeRichProject(original);
  const std::string text = original.project.ProjectText();
  s.globals.WasChanged = true;

  const FileOutcome out = Read(text);
  EXPECT_EQ(out.Status, FileStatus::Ok);
  EXPECT_EQ(out.Select, 0);
  ASSERT_EQ(s.project.Levels.size(), 2u);
  ASSERT_EQ(s.project.LevelListCount(), 2);
  for (int i = 0; i < 2; ++i) {
    ExpectSameRoom(Level(i), original.project.Levels[i]);
    // The start state is the written current state.
    EXPECT_EQ(*Level(i).Orig.Bricks, *Level(i).Current.Bricks);
    EXPECT_EQ(*Level(i).Orig.Marks, *Level(i).Current.Marks);
    EXPECT_EQ(Level(i).Orig.Zumlo.Pos, Level(i).Current.Zumlo.Pos);
    EXPECT_EQ(Level(i).Orig.Zumlo.Orientation, Level(i).Current.Zumlo.Orientation);
    EXPECT_EQ(Level(i).Orig.Zumlo.Limits.Up, Level(i).Current.Zumlo.Limits.Up);
  }
  EXPECT_EQ(Level(0).Description, (std::vector<std::string>{"Postav vezu.", "Potom oznac."}));
  EXPECT_TRUE(Level(1).Description.empty());
  ASSERT_EQ(s.cmdList.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.cmdList.Name(i), original.cmdList.Name(i));
    EXPECT_EQ(s.cmdList.Cmd(i).Lines, original.cmdList.Cmd(i).Lines);
  }
  EXPECT_EQ(s.DefColors.Count(), 2);
  EXPECT_EQ(s.DefColors.Color(1), MakeColor(128, 0, 200));

  // After reading: the first task is shown, the caption names the file, nothing is unsaved.
  EXPECT_EQ(s.project.LevelID, 0);
  EXPECT_EQ(s.world.Current.Bricks, Level(0).Current.Bricks);
  EXPECT_EQ(s.view.Zoom, 4);
  EXPECT_EQ(s.view.UX, (TPoint{40, 0}));
  EXPECT_EQ(s.project.MLevelDescription, Level(0).Description);
  EXPECT_EQ(s.project.Caption, "test.zpf");
  EXPECT_FALSE(s.globals.WasChanged);
  EXPECT_EQ(host.cleared, 1);
  EXPECT_EQ(host.opened, 1);
  EXPECT_EQ(redraw.lastFromY, 0);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));

  // Writing the project read gives the same file again.
  s.project.StoreCurrentTask();
  EXPECT_EQ(s.project.ProjectText(), text);
}

TEST_F(ProjectReader, ReadsTheExampleFile) {
  TempDir dir;
  const auto path = dir.path() / "veza.zpf";
  std::filesystem::copy_file(DataFile("veza.zpf"), path);
  ASSERT_EQ(s.project.Otvor(path).Status, FileStatus::Ok);
  EXPECT_EQ(s.project.Caption, path.string());
  ASSERT_EQ(s.project.LevelListCount(), 1);
  EXPECT_EQ(s.project.LevelListItem(0), "Veza");
  EXPECT_EQ((*s.world.Current.Bricks)[2][4], (TColumn{65535, 255}));
  EXPECT_EQ((*s.world.Orig.Bricks)[2][4], (TColumn{65535, 255}));
  EXPECT_EQ((*s.world.Request.Bricks)[2][4], (TColumn{65535, 255, 65535}));
  EXPECT_TRUE((*s.world.Request.Marks)[2][3]);
  EXPECT_EQ(s.world.Request.Zumlo.Pos, (TPoint{2, 3}));
  EXPECT_EQ(s.cmdList.Cmd(0).Lines[1], "  vlavo");
  EXPECT_EQ(s.DefColors.Color(s.DefColors.IndexOf("CERVENA")), 255);
  s.project.StoreCurrentTask();
  EXPECT_EQ(s.project.ProjectText(), ReadBytes(DataFile("veza.zpf")));
}

struct VersionCase {
  const char* name;
  std::string text;
  FileStatus status;
  int tasks;  // items of the task list afterwards
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << c.name;
}

class ProjectReaderVersion : public ProjectReader,
                             public testing::WithParamInterface<VersionCase> {};

TEST_P(ProjectReaderVersion, ReadsTheFirstLine) {
  const VersionCase& c = GetParam();
  s.globals.WasChanged = true;
  const FileOutcome out = Read(c.text);
  EXPECT_EQ(out.Status, c.status);
  EXPECT_EQ(s.project.LevelListCount(), c.tasks);
  EXPECT_EQ(s.project.Levels.size(), 1u + (c.tasks > 1 ? c.tasks - 1 : 0));
  // A reading failure runs none of the after-reading steps.
  const bool failed = c.status == FileStatus::ReadingFailed;
  EXPECT_EQ(s.globals.WasChanged, failed);
  EXPECT_EQ(s.project.Caption, failed ? LMsgNoSavedTitle : "test.zpf");
  EXPECT_EQ(host.opened, failed ? 0 : 1);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
}

const std::string kTwoTasks = "level a\r\n*level\r\nlevel b\r\n*level\r\n";

INSTANTIATE_TEST_SUITE_P(
    Versions, ProjectReaderVersion,
    testing::Values(VersionCase{"Current", "ver=2.4\r\n" + kTwoTasks, FileStatus::Ok, 2},
                    VersionCase{"CapitalKey", "VER=2.4\r\n" + kTwoTasks, FileStatus::Ok, 2},
                    VersionCase{"ByteOrderMark", "\xEF\xBB\xBFver=2.4\r\n" + kTwoTasks,
                                FileStatus::Ok, 2},
                    VersionCase{"LaterMinor", "ver=2.7\r\n" + kTwoTasks, FileStatus::Ok, 2},
                    VersionCase{"Version22", "ver=2.2\r\n" + kTwoTasks, FileStatus::Ok, 2},
                    VersionCase{"OtherMajor", "ver=3.0\r\n" + kTwoTasks, FileStatus::Ok, 0},
                    VersionCase{"OtherKey", "wer=2.4\r\n" + kTwoTasks, FileStatus::Ok, 0},
                    VersionCase{"NoPoint", "ver=2\r\n" + kTwoTasks, FileStatus::ReadingFailed, 0},
                    VersionCase{"NoNumbers", "ver=x.y\r\n", FileStatus::ReadingFailed, 0},
                    VersionCase{"EmptyFile", "", FileStatus::ReadingFailed, 0},
                    VersionCase{"OnlyTheVersion", "ver=2.4", FileStatus::Ok, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProjectReader, ReadsEveryKindOfLineEnd) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(eol));
    const std::string text = Lines({"ver=2.4", "level x", "roomx=5", "roomy=4", "bricks", "4 3 7",
                                    "*bricks", "*level", "cmds", "k 1", "  krok", "*cmds"},
                                   eol);
    ASSERT_EQ(Read(text).Status, FileStatus::Ok);
    EXPECT_EQ(s.world.RoomX, 5);
    EXPECT_EQ((*s.world.Current.Bricks)[4][3], (TColumn{7}));
    EXPECT_EQ(s.cmdList.Cmd(0).Lines, (std::vector<std::string>{"  krok"}));
  }
}

TEST_F(ProjectReader, ReadsTaskLinesSectionsAndCommandsAsWritten) {
  const std::string text = Lines({
      "ver=2.4",
      "levelx",  // no blank: not a task; its block is ignored
      "roomx=3",        "*level",
      "level ",  // an empty name
      "description",    "   dva   slova  ",
      "*description",   "bricks",
      "1 1 255",
      "1  1   65535 ",  // adds on top of the same column
      "*bricks",        "reqbricks",
      "0 0 16711680",   "*reqbricks",
      "*level",         "level  s  blankami ",
      "*level",         "cmds",
      "nic 0",          "hop 2",
      "  krok",
      "*cmds",  // a command line, however it reads
      "*cmds",          "colors",
      "zlta 255 255 0",
      "ZLTA 0 0 1",  // the same name in other letters replaces the colour
      "*colors",
  });
  ASSERT_EQ(Read(text).Status, FileStatus::Ok);
  ASSERT_EQ(s.project.LevelListCount(), 2);
  EXPECT_EQ(Level(0).Name, "");
  EXPECT_EQ(Level(1).Name, " s  blankami ");
  EXPECT_EQ(Level(0).RoomX, 20);
  EXPECT_EQ(Level(0).Description, (std::vector<std::string>{"dva slova"}));
  EXPECT_EQ((*Level(0).Current.Bricks)[1][1], (TColumn{255, 65535}));
  EXPECT_EQ((*Level(0).Orig.Bricks)[1][1], (TColumn{255, 65535}));
  // The required section fills only the required state.
  EXPECT_EQ((*Level(0).Request.Bricks)[0][0], (TColumn{16711680}));
  EXPECT_TRUE((*Level(0).Current.Bricks)[0][0].empty());
  EXPECT_TRUE((*Level(0).Orig.Bricks)[0][0].empty());
  ASSERT_EQ(s.cmdList.Count(), 2);
  EXPECT_EQ(s.cmdList.Name(0), "nic");
  EXPECT_TRUE(s.cmdList.Cmd(0).Lines.empty());
  EXPECT_EQ(s.cmdList.Cmd(1).Lines, (std::vector<std::string>{"  krok", "*cmds"}));
  ASSERT_EQ(s.DefColors.Count(), 1);
  EXPECT_EQ(s.DefColors.Name(0), "zlta");
  EXPECT_EQ(s.DefColors.Color(0), MakeColor(0, 0, 1));
}

TEST_F(ProjectReader, TasksNeverShareGrids) {
  // The second task has no room lines: it gets empty grids of the size carried over.
  const std::string text = Lines({"ver=2.4", "level a", "roomx=6", "roomy=5", "roomh=3", "zoom=5",
                                  "bricks", "1 1 9", "*bricks", "marks", "2 2", "*marks", "*level",
                                  "level b", "bricks", "3 3 8", "*bricks", "*level"});
  ASSERT_EQ(Read(text).Status, FileStatus::Ok);
  EXPECT_NE(Level(0).Current.Bricks, Level(1).Current.Bricks);
  EXPECT_NE(Level(0).Current.Marks, Level(1).Current.Marks);
  EXPECT_TRUE((*Level(0).Current.Bricks)[3][3].empty());
  EXPECT_TRUE((*Level(1).Current.Bricks)[1][1].empty());
  EXPECT_FALSE((*Level(1).Current.Marks)[2][2]);
  EXPECT_EQ((*Level(1).Current.Bricks)[3][3], (TColumn{8}));
  // Values carry over from the task before.
  EXPECT_EQ(Level(1).RoomX, 6);
  EXPECT_EQ(Level(1).RoomH, 3);
  EXPECT_EQ(Level(1).Zoom, 5);
}

TEST_F(ProjectReader, MismatchedEndMarkerLeavesTheStatesExchanged) {
  const std::string text =
      Lines({"ver=2.4", "level a", "reqbricks", "1 1 5", "*bricks", "bricks", "2 2 6", "*bricks",
             "*level", "level b", "bricks", "3 3 7", "*bricks", "*level"});
  ASSERT_EQ(Read(text).Status, FileStatus::Ok);
  // Both lines went into the grid that the required section put in the current place.
  EXPECT_EQ((*Level(0).Current.Bricks)[1][1], (TColumn{5}));
  EXPECT_EQ((*Level(0).Current.Bricks)[2][2], (TColumn{6}));
  EXPECT_TRUE((*Level(0).Orig.Bricks)[2][2].empty());
  // The next task has grids of its own and is read as usual, its start state too.
  EXPECT_EQ((*Level(1).Current.Bricks)[3][3], (TColumn{7}));
  EXPECT_EQ((*Level(1).Orig.Bricks)[3][3], (TColumn{7}));
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
}

// A reading that fails, or a file that ends, inside a required-state section: the current
// state's grids are put back in place, so that storing the task keeps the states apart.
TEST_F(ProjectReader, ARequiredSectionCutShortExchangesTheStatesBack) {
  for (bool fails : {true, false})
    for (const char* section : {"reqbricks", "reqmarks"}) {
      SCOPED_TRACE(std::string(section) + (fails ? " failing" : " at the end"));
      std::string text =
          Lines({"ver=2.4", "level a", "*level", "level b", "bricks", "1 1 5", "*bricks", section});
      text += section[3] == 'b' ? "2 2 6\r\n" : "2 2\r\n";
      if (fails) text += "x\r\n";
      ASSERT_EQ(Read(text).Status, fails ? FileStatus::ReadingFailed : FileStatus::Ok);
      if (fails) {
        EXPECT_TRUE(s.world.Current.Bricks == Level(1).Current.Bricks);
        EXPECT_TRUE(s.world.Current.Marks == Level(1).Current.Marks);
        s.project.ChooseTask(0);
      }
      EXPECT_EQ((*Level(1).Current.Bricks)[1][1], (TColumn{5}));
      EXPECT_TRUE((*Level(1).Current.Bricks)[2][2].empty());
      EXPECT_FALSE((*Level(1).Current.Marks)[2][2]);
      if (!fails)
        EXPECT_TRUE(section[3] == 'b' ? (*Level(1).Request.Bricks)[2][2] == TColumn{6}
                                      : (*Level(1).Request.Marks)[2][2]);
    }
}

TEST_F(ProjectReader, ReadsAVersion21Room) {
  s.world.Current.Zumlo.Limits.Up = 7;
  s.project.DeleteProject();
  ASSERT_EQ(s.project.Otvor(DataFile("room21.zpf")).Status, FileStatus::Ok);
  // No task list: the room is in the live world, the one record still the empty one.
  EXPECT_EQ(s.project.LevelListCount(), 0);
  ASSERT_EQ(s.project.Levels.size(), 1u);
  EXPECT_EQ(s.world.RoomX, 8);
  EXPECT_EQ(s.world.RoomY, 6);
  EXPECT_EQ(s.world.RoomH, 5);
  EXPECT_EQ(s.view.O, (TPoint{100, 120}));
  EXPECT_EQ(s.view.Zoom, 4);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{3, 2}));
  EXPECT_EQ(s.world.Current.Zumlo.Orientation, 2);
  EXPECT_EQ(s.world.Current.Zumlo.Limits.Up, 2);
  EXPECT_EQ(s.world.Orig.Zumlo.Limits.Up, 2);
  EXPECT_EQ(s.world.Request.Zumlo.Limits.Up, 7);
  EXPECT_EQ((*s.world.Current.Bricks)[1][1], (TColumn{255, 65280}));
  EXPECT_EQ((*s.world.Orig.Bricks)[1][1], (TColumn{255, 65280}));
  EXPECT_TRUE((*s.world.Current.Marks)[4][5]);
  EXPECT_EQ(s.cmdList.Cmd(0).Lines, (std::vector<std::string>{"prikaz tam", "*prikaz"}));
  // Colours of a 2.1 file are blue, green, red.
  EXPECT_EQ(s.DefColors.Color(s.DefColors.IndexOf("modra")), MakeColor(0, 0, 255));
}

TEST_F(ProjectReader, Version21RoomLinesKeepCellsAndIgnoreNewerLines) {
  const std::string text =
      Lines({"ver=2.1", "bricks", "3 2 4", "*bricks", "roomx=5", "roomy=3", "reqzumlox=1",
             "level a", "description", "reqmarks", "colors", "x 1 2 3", "*colors"});
  ASSERT_EQ(Read(text).Status, FileStatus::Ok);
  EXPECT_EQ(s.world.RoomX, 5);
  EXPECT_EQ((*s.world.Current.Bricks)[3][2], (TColumn{4}));
  EXPECT_EQ(s.world.Request.Zumlo.Pos, (TPoint{0, 0}));
  EXPECT_EQ(s.project.LevelListCount(), 0);
  EXPECT_EQ(s.DefColors.Color(0), MakeColor(3, 2, 1));
}

TEST_F(ProjectReader, ReadsAVersion20RoomAndStopsAtItsColours) {
  s.globals.BrickColor = MakeColor(1, 2, 3);
  const FileOutcome out = s.project.Otvor(DataFile("room20.zpf"));
  // The "colors" section stops the reading at the line after it; the project read stays open.
  EXPECT_EQ(out.Status, FileStatus::FormatError);
  EXPECT_EQ(out.Line, 20);
  const FileMessage message = FileStatusMessage(out.Status);
  EXPECT_EQ(*message.Title, LMsgNacitanie);
  EXPECT_EQ(*message.Text, LMsgOpenError);
  EXPECT_EQ(s.DefColors.Count(), 0);
  EXPECT_FALSE(s.globals.WasChanged);
  EXPECT_EQ(s.world.RoomX, 6);
  EXPECT_EQ(s.world.Current.Zumlo.Pos, (TPoint{1, 3}));
  EXPECT_EQ(s.world.Current.Zumlo.Orientation, 3);
  // Column heights in bricks of the plain put colour; the start state stays empty.
  EXPECT_EQ((*s.world.Current.Bricks)[2][1], TColumn(3, MakeColor(1, 2, 3)));
  EXPECT_EQ((*s.world.Current.Bricks)[0][0], TColumn(1, MakeColor(1, 2, 3)));
  EXPECT_TRUE((*s.world.Orig.Bricks)[2][1].empty());
  EXPECT_TRUE((*s.world.Current.Marks)[5][3]);
  EXPECT_EQ(s.cmdList.Cmd(0).Lines, (std::vector<std::string>{"prikaz hop krok *prikaz"}));
}

TEST_F(ProjectReader, CannotOpenAMissingFileOrAFolder) {
  TempDir dir;
  s.globals.WasChanged = true;
  EXPECT_EQ(s.project.Otvor(dir.path() / "none.zpf").Status, FileStatus::ReadingFailed);
  EXPECT_EQ(s.project.Otvor(dir.path()).Status, FileStatus::ReadingFailed);
  EXPECT_TRUE(s.globals.WasChanged);
  EXPECT_EQ(s.project.Caption, LMsgNoSavedTitle);
  const FileMessage message = FileStatusMessage(FileStatus::ReadingFailed);
  EXPECT_EQ(*message.Title, LMsgNacitanie);
  EXPECT_EQ(*message.Text, LMsgReadingError);
}

TEST_F(ProjectReader, ACommandCutShortKeepsItsCount) {
  ASSERT_EQ(Read(Lines({"ver=2.4", "cmds", "dlhy 4", "krok"})).Status, FileStatus::Ok);
  EXPECT_EQ(s.cmdList.Cmd(0).Lines, (std::vector<std::string>{"krok", "", "", ""}));
}

// A line that ends the reading with the reading-failed message, after a first task that is kept.
struct FailureCase {
  const char* name;
  std::vector<std::string> lines;  // the lines of the second task
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class ProjectReaderFailure : public ProjectReader,
                             public testing::WithParamInterface<FailureCase> {};

TEST_P(ProjectReaderFailure, StopsAtTheLineAndKeepsWhatWasRead) {
  std::string text = Lines({"ver=2.4", "level prva", "roomx=5", "roomy=5", "bricks", "1 1 7",
                            "*bricks", "*level", "level druha", "roomx=4", "roomy=3"});
  for (const std::string& line : GetParam().lines) text += line + "\r\n";
  text += Lines({"*level", "cmds", "x 0", "*cmds"});
  s.globals.WasChanged = true;
  const FileOutcome out = Read(text);
  EXPECT_EQ(out.Status, FileStatus::ReadingFailed);
  EXPECT_EQ(out.Line, 11 + static_cast<int>(GetParam().lines.size()));
  // The tasks read stay in the list; no after-reading step ran.
  ASSERT_EQ(s.project.LevelListCount(), 2);
  EXPECT_EQ((*Level(0).Current.Bricks)[1][1], (TColumn{7}));
  EXPECT_EQ(s.project.LevelID, 1);
  EXPECT_EQ(s.world.RoomX, 4);
  EXPECT_EQ(s.cmdList.Count(), 0);
  EXPECT_TRUE(s.globals.WasChanged);
  EXPECT_EQ(s.project.Caption, LMsgNoSavedTitle);
  EXPECT_EQ(host.opened, 0);
  // Nothing broken is left behind, also in the task cut short.
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
  s.project.ChooseTask(0);
  s.project.ChooseTask(1);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProjectReaderFailure,
    testing::Values(
        FailureCase{"RobotOutsideX", {"zumlox=4"}}, FailureCase{"RobotOutsideY", {"zumloy=-1"}},
        FailureCase{"RequiredRobotOutside", {"reqzumloy=3"}},
        FailureCase{"OrientationAbove3", {"zumloo=4"}},
        FailureCase{"OrientationNotAByte", {"reqzumloo=256"}},
        FailureCase{"NegativeSize", {"roomx=-1"}}, FailureCase{"ZeroSize", {"roomy=0"}},
        FailureCase{"ZeroLength", {"roomx=0"}}, FailureCase{"HugeRoom", {"roomx=1001"}},
        FailureCase{"NegativeHeight", {"roomh=-3"}}, FailureCase{"NotANumber", {"OX=1O"}},
        FailureCase{"BlankAfterNumber", {"OY=10 "}},
        FailureCase{"NumberTooLarge", {"zlimitup=2147483648"}}, FailureCase{"ZoomZero", {"zoom=0"}},
        FailureCase{"BrickOutside", {"bricks", "4 0 7"}},
        FailureCase{"BrickWithoutColour", {"bricks", "1 1"}},
        FailureCase{"BlankLineInBricks", {"bricks", ""}},
        FailureCase{"BrickColourOutOfRange", {"reqbricks", "1 1 16777216"}},
        FailureCase{"NegativeBrickColour", {"bricks", "1 1 -1"}},
        FailureCase{"MarkOutside", {"marks", "0 3"}},
        FailureCase{"MarkWithoutBlank", {"reqmarks", "11"}},
        FailureCase{"MarkWithThreeNumbers", {"marks", "1 1 1"}},
        FailureCase{"NegativeCommandCount", {"*level", "cmds", "a -1"}},
        FailureCase{"HugeCommandCount", {"*level", "cmds", "a 2000000000"}},
        FailureCase{"CommandWithoutCount", {"*level", "cmds", "a"}},
        FailureCase{"ColourComponent256", {"*level", "colors", "c 1 256 1"}},
        FailureCase{"ColourComponentMissing", {"*level", "colors", "c 1 2"}},
        FailureCase{"BlankLineInColours", {"*level", "colors", ""}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProjectReader, LimitsHoldForColumnsAndTaskCounts) {
  std::string column = "ver=2.4\r\nlevel a\r\nbricks\r\n0 0";
  for (int i = 0; i <= 10'000; ++i) column += " 1";
  EXPECT_EQ(Read(column + "\r\n").Status, FileStatus::ReadingFailed);
  EXPECT_EQ(Read(Lines({"ver=2.0", "bricks", "0 0 10001"})).Status, FileStatus::ReadingFailed);
  EXPECT_EQ(Read(Lines({"ver=2.0", "bricks", "0 0 -1"})).Status, FileStatus::ReadingFailed);
  std::string tasks = "ver=2.4\r\nlevel t\r\nroomx=1\r\nroomy=1\r\n*level\r\n";
  for (int i = 1; i <= 10'000; ++i) tasks += "level t\r\n*level\r\n";
  EXPECT_EQ(Read(tasks).Status, FileStatus::ReadingFailed);
  EXPECT_EQ(s.project.LevelListCount(), 10'000);
  FileOutcome big = Read(std::string((16u << 20) + 1, '\n'));
  EXPECT_EQ(big.Status, FileStatus::ReadingFailed);
  EXPECT_EQ(big.Reason, FileReason::TooLarge);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
}

// Only the cells the project holds once read count towards the bound: a room line replaces the
// task's room, and a task starts with the size carried over from the one before.
TEST_F(ProjectReader, TheCellBoundCountsTheCellsHeld) {
  auto project = [](int tasks, int side, int roomLines) {
    std::string text = "ver=2.4\r\n";
    for (int t = 0; t < tasks; ++t) {
      text += "level t\r\n";
      for (int i = 0; i < roomLines; ++i)
        text += "roomx=" + std::to_string(side) + "\r\nroomy=" + std::to_string(side) + "\r\n";
      text += "*level\r\n";
    }
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    int tasks;  // read, or -1 when the bound refuses the file
  };
  const Case cases[] = {
      {"268 tasks of 50 x 50", project(268, 50, 1), 268},
      {"a room line repeated in each task", project(3, 1000, 3), 3},
      {"1000 x 1000 and a task carrying its size", project(1, 1000, 1) + "level b\r\n*level\r\n",
       2},
      {"exactly the bound", project(4, 1000, 1), 4},
      {"a small task after the bound is reached",
       project(4, 1000, 1) + "level c\r\nroomx=1\r\n*level\r\n", -1},
      {"a task starting with the size carried over but ending small",
       project(3, 1000, 1) + "level c\r\nroomx=1000\r\nroomy=999\r\n*level\r\n" +
           "level d\r\nroomx=1000\r\nroomy=1\r\n*level\r\n",
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileOutcome out = Read(c.text);
    if (c.tasks < 0) {
      EXPECT_EQ(out.Status, FileStatus::ReadingFailed);
      EXPECT_EQ(out.Reason, FileReason::TooLarge);
      EXPECT_EQ(out.Line, 20);  // the fifth task's 1 x 1000 cells are known at its end
      EXPECT_EQ(s.project.LevelListCount(), 4);  // the task beyond is left out
    } else {
      EXPECT_EQ(out.Status, FileStatus::Ok);
      EXPECT_EQ(s.project.LevelListCount(), c.tasks);
    }
    EXPECT_LE(s.project.HeldCells(), read_limits::kMaxHeldCells);
    EXPECT_TRUE(ProjectIsSound(s.project, s.world));
  }
}

// Room lines note the size; the grids are made once, when first needed, so reading them costs one
// room however often they repeat, and what is read is what reading them one by one would give.
TEST_F(ProjectReader, RoomLinesMakeTheGridsOnceAndMeanWhatTheySay) {
  std::string bomb = "ver=2.4\r\nlevel a\r\n";
  for (int i = 0; i < 1000; ++i) bomb += "roomx=1000\r\nroomy=1000\r\n";
  bomb += "roomx=3\r\nroomy=2\r\nbricks\r\n2 1 7\r\n*bricks\r\n*level\r\n";
  ASSERT_EQ(Read(bomb).Status, FileStatus::Ok);
  EXPECT_EQ(Level(0).RoomX, 3);
  EXPECT_EQ(Level(0).Current.Bricks->size(), 3u);
  EXPECT_EQ((*Level(0).Current.Bricks)[2][1], (TColumn{7}));
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));

  // A room line after bricks empties the room; a robot outside a room asked for in between goes
  // to (0, 0) as it would line by line.
  ASSERT_EQ(Read(Lines({"ver=2.4", "level a", "roomx=5", "roomy=5", "zumlox=4", "bricks", "1 1 7",
                        "*bricks", "roomx=2", "roomx=5", "*level"}))
                .Status,
            FileStatus::Ok);
  EXPECT_TRUE((*Level(0).Current.Bricks)[1][1].empty());
  EXPECT_EQ(Level(0).Current.Zumlo.Pos.X, 0);

  // 2.1 keeps the cells a resize keeps: shrinking and growing again loses what lay outside.
  ASSERT_EQ(Read(Lines({"ver=2.1", "roomx=4", "roomy=4", "bricks", "1 1 7", "3 3 8", "*bricks",
                        "roomx=2", "roomy=2", "roomx=4", "roomy=4"}))
                .Status,
            FileStatus::Ok);
  EXPECT_EQ((*s.world.Current.Bricks)[1][1], (TColumn{7}));
  EXPECT_TRUE((*s.world.Current.Bricks)[3][3].empty());
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));

  // Grids made again and again (a room line between brick lines) are refused at a bound.
  std::string rebuilds = "ver=2.4\r\nlevel a\r\n";
  for (int i = 0; i < 1000; ++i)
    rebuilds += "roomx=1000\r\nroomy=1000\r\nmarks\r\n0 0\r\n*marks\r\n";
  const FileOutcome refused = Read(rebuilds + "*level\r\n");
  EXPECT_EQ(refused.Status, FileStatus::ReadingFailed);
  EXPECT_EQ(refused.Reason, FileReason::TooLarge);
  EXPECT_LT(refused.Line, 100);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
}

// A reading given a deadline ends there, the project sound.
TEST_F(ProjectReader, ADeadlineEndsTheReading) {
  std::string text = "ver=2.4\r\nlevel a\r\nroomx=1000\r\nroomy=1000\r\n";
  for (int i = 0; i < 5000; ++i) text += "zumlox=999\r\n";
  text += "*level\r\n";
  const FileOutcome late = s.project.OtvorText(text, "late.zpf", ReadDeadline::clock::now());
  EXPECT_EQ(late.Status, FileStatus::ReadingFailed);
  EXPECT_EQ(late.Reason, FileReason::TookTooLong);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
  const FileOutcome inTime =
      s.project.OtvorText(text, "t.zpf", ReadDeadline::clock::now() + std::chrono::seconds(60));
  EXPECT_EQ(inTime.Status, FileStatus::Ok);
}

// Inputs the fuzz target once found troublesome; each must be read without harm.
TEST_F(ProjectReader, FuzzFindingsStaySound) {
  const auto folder = DataFile("fuzz");
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++cases;
    s.project.Otvor(entry.path());
    EXPECT_TRUE(ProjectIsSound(s.project, s.world));
    for (int i = 0; i < s.project.LevelListCount(); ++i) {
      s.project.ChooseTask(i);
      s.project.ResetTask();
      EXPECT_TRUE(ProjectIsSound(s.project, s.world));
    }
    s.project.StoreCurrentTask();
    Session again;
    again.project.OtvorText(s.project.ProjectText(), "again");
    EXPECT_TRUE(ProjectIsSound(again.project, again.world));
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace zumlo
