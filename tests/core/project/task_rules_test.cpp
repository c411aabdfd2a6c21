// Tasks that test the program: the pupil's program recorded with the task, more rooms with
// their required states made by the teacher's solution, the limits of a task, the check over
// every room, and the file lines that carry all of it past readers that know only the older
// lines.

#include <gtest/gtest.h>

#include <set>

#include "app/texts.h"
#include "case_name.h"
#include "project/task_check.h"
#include "project/task_file.h"
#include "project_test_util.h"
#include "session.h"

namespace zumlo {
namespace {

using testing_project::Lines;
using testing_support::CaseName;

// Types `line` as Enter does and lets the timer run it to its end.
void Type(Session& s, const std::string& line) {
  s.TypeLine(line);
  s.interpreter.RunToEnd();
}

// The room shown becomes `length` cells long and 3 wide, Zumlo at (0, 1) facing +x, and a wall
// of two bricks (too high to climb) at (wall, 1); the required state is the start.
void WallRoom(Session& s, int length, int wall) {
  ASSERT_EQ(s.project.ResizeRoom(length, 3, 10).Message, TaskMessage::None);
  World& w = s.world;
  w.Orig.Bricks = w.Current.Bricks = NewBricks(length, 3);
  w.Orig.Marks = w.Current.Marks = NewMarks(length, 3);
  (*w.Current.Bricks)[wall][1] = {kRed, kRed};
  w.Current.Zumlo.Pos = {0, 1};
  w.Current.Zumlo.Orientation = 0;
  w.Orig.Zumlo = w.Current.Zumlo;
  w.Request = DeepCopy(w.Current);
}

// The teacher's task "walk to the wall and put a brick": rooms of 10, 12 and 8 cells with the
// wall at 6, 9 and 3, the last hidden; the required rooms made from the solution.
class WallTask : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLang(TLang::LANG_EN);
    teacher_.project.AddTask("Wall", 400);
    WallRoom(teacher_, 10, 6);
    teacher_.project.AddRoom();
    WallRoom(teacher_, 12, 9);
    teacher_.project.AddRoom();
    WallRoom(teacher_, 8, 3);
    teacher_.project.SetRoomHidden(2, true);
    TLevel& task = teacher_.project.Levels.at(0);
    task.Rules.Solution = {"while is free do step *while put"};
    task.Rules.Limits.Forbidden = {"move"};
    std::string message;
    ASSERT_TRUE(MakeRequiredRooms(teacher_, message)) << message;
    EXPECT_EQ(message, "The required states of the rooms (3) were made from the solution.");
    text_ = teacher_.project.ProjectText();
  }
  void TearDown() override { SetLang(TLang::LANG_EN); }

  // A pupil who opened the teacher's project and chose the task.
  void Pupil(Session& s) {
    ASSERT_EQ(s.project.OtvorText(text_, "tasks.zpf").Status, FileStatus::Ok);
    s.project.ChooseTask(0);
  }

  Session teacher_;
  std::string text_;
};

TEST_F(WallTask, TheSolutionMakesEveryRoomsRequiredState) {
  const TLevel& task = teacher_.project.Levels.at(0);
  ASSERT_EQ(RoomCountOf(task), 3);
  // The room shown (the third) is shown again, with its required state.
  EXPECT_EQ(teacher_.project.RoomID, 2);
  EXPECT_EQ(teacher_.world.RoomX, 8);
  const int walls[] = {6, 9, 3};
  for (int r = 0; r < 3; ++r) {
    const RoomToRun room = RoomOf(task, r);
    EXPECT_EQ(room.Required.Zumlo.Pos, (TPoint{walls[r] - 1, 1})) << r;
    EXPECT_EQ((*room.Required.Bricks)[walls[r]][1], (TColumn{kRed, kRed, kYellow})) << r;
    // The start stays as it was.
    EXPECT_EQ((*room.Start.Bricks)[walls[r]][1], (TColumn{kRed, kRed})) << r;
  }
  EXPECT_TRUE(RoomOf(task, 2).Hidden);

  // A solution that fails in a room says where and why; the rooms before are made.
  teacher_.project.Levels.at(0).Rules.Solution = {"step step step step step step put"};
  std::string message;
  EXPECT_FALSE(MakeRequiredRooms(teacher_, message));
  EXPECT_EQ(message,
            "The solution did not end well in room 1 of 3: Zumlo does not have free space to step "
            "forwared.");
  teacher_.project.Levels.at(0).Rules.Solution.clear();
  EXPECT_FALSE(MakeRequiredRooms(teacher_, message));
  EXPECT_EQ(message, LTaskNoSolution);
  EXPECT_TRUE(ProjectIsSound(teacher_.project, teacher_.world));
}

TEST_F(WallTask, SolvedOnlyWhenEveryRoomComesOutAsRequired) {
  const struct {
    const char* lines;
    TLang lang;
    bool solved;
    int room;  // from 0, -1 for none
    const char* message;
  } cases[] = {
      {"while is free do step *while put", TLang::LANG_EN, true, -1, ""},
      {"kym je volno rob krok *kym poloz", TLang::LANG_SK, true, -1, ""},
      {"repeat 5 times step *repeat put", TLang::LANG_EN, false, 1,
       "Right here, but not in room 2 of 3."},
      {"opakuj 5 krat krok *opakuj poloz", TLang::LANG_SK, false, 1,
       "Správne tu, ale nie v miestnosti 2 z 3."},
      // Right in the first two rooms, not in the hidden one.
      {"while is free do step *while put|left left|while is free do step *while", TLang::LANG_EN,
       false, 0,
       "Right here, but the lines typed since the task began do not do it from the "
       "start. Press Reset and try again."},
  };
  for (const auto& c : cases) {
    SetLang(c.lang);
    Session s;
    Pupil(s);
    std::string lines = c.lines;
    for (std::size_t bar; (bar = lines.find('|')) != std::string::npos;) {
      Type(s, lines.substr(0, bar));
      lines.erase(0, bar + 1);
    }
    Type(s, lines);
    const ProgramCheck check = CheckProgram(s);
    EXPECT_EQ(check.Solved, c.solved) << c.lines;
    EXPECT_EQ(check.Room, c.room) << c.lines;
    EXPECT_EQ(check.Message, c.message) << c.lines;
    // Room 2 is shown to the pupil with what the program made of it.
    EXPECT_EQ(check.CanShow, c.room == 1) << c.lines;
    if (c.room == 1) {
      EXPECT_EQ(check.Run.Made.Zumlo.Pos, (TPoint{5, 1}));
      EXPECT_FALSE(check.Run.Differences.empty());
    }
  }
}

TEST_F(WallTask, AHiddenRoomIsNamedButNotShown) {
  // Room 2 made like room 1, so that five steps are right in both and wrong in the hidden one.
  TLevel& task = teacher_.project.Levels.at(0);
  TaskRoom& second = task.Rules.Rooms[0];
  second.RoomX = task.RoomX;
  second.Start = DeepCopy(task.Current);
  second.Required = DeepCopy(task.Request);
  text_ = teacher_.project.ProjectText();
  Session s;
  Pupil(s);
  Type(s, "step step step step step put");
  const ProgramCheck check = CheckProgram(s);
  EXPECT_FALSE(check.Solved);
  EXPECT_EQ(check.Room, 2);
  EXPECT_EQ(check.Message, "Right here, but not in hidden room 3 of 3.");
  EXPECT_FALSE(check.CanShow);
}

TEST_F(WallTask, ForbiddenWordsInBothSpellingsAndInsideUserCommands) {
  const struct {
    const char* line;
    TLang lang;
    const char* found;  // empty: allowed
  } cases[] = {
      {"move 5 1 put", TLang::LANG_EN, "move"},
      {"MOVE 5 1 put", TLang::LANG_EN, "MOVE"},
      {"presun 5 1 poloz", TLang::LANG_SK, "presun"},
      // The other language's spelling is forbidden too.
      {"step presun 5 1", TLang::LANG_EN, "presun"},
      {"go put", TLang::LANG_EN, "move"},
      {"outer", TLang::LANG_EN, "move"},
      {"if is wall then left else outer *if", TLang::LANG_EN, "move"},
      {"while is free do step *while put", TLang::LANG_EN, ""},
      {"loop", TLang::LANG_EN, ""},
  };
  for (const auto& c : cases) {
    SetLang(c.lang);
    Session s;
    Pupil(s);
    s.cmdList.Add("go", TCmd{{"command go", "  move 5 1", "*command"}, 0});
    s.cmdList.Add("outer", TCmd{{"command outer", "  go", "*command"}, 0});
    // Calls itself: read once.
    s.cmdList.Add("loop", TCmd{{"command loop", "  step loop", "*command"}, 0});
    EXPECT_EQ(ForbiddenWordIn(s.project.Levels[0].Rules.Limits, s.cmdList, c.line), c.found)
        << c.line;
    if (*c.found == '\0') continue;
    // Typed, the line is refused before anything runs, as a failed run naming the limit.
    const TZumlo before = s.world.Current.Zumlo;
    Type(s, c.line);
    ASSERT_TRUE(s.headlessHost.LastRun());
    EXPECT_EQ(s.headlessHost.LastRun()->End, RunEnd::Failed) << c.line;
    EXPECT_EQ(s.headlessHost.LastRun()->Message, ForbiddenMessage(c.found)) << c.line;
    EXPECT_EQ(s.world.Current.Zumlo.Pos, before.Pos) << c.line;
    // It stays in the program, so the task is not solved until reset.
    Type(s, c.lang == TLang::LANG_SK ? "kym je volno rob krok *kym poloz"
                                     : "while is free do step *while put");
    EXPECT_TRUE(CompareWithRequest(s.world).empty()) << c.line;
    EXPECT_FALSE(CheckProgram(s).Solved) << c.line;
  }
  SetLang(TLang::LANG_SK);
  EXPECT_EQ(ForbiddenMessage("presun"), "V tomto zadaní je zakázaný príkaz presun");
  EXPECT_EQ(SpellingsOfWord("PUTC"), (std::vector<std::string>{"polozf", "putc"}));
  EXPECT_TRUE(SpellingsOfWord("jump").empty());
}

TEST_F(WallTask, TheMostStatementsOfARunAndACommandOfOnesOwn) {
  text_.clear();
  TLevel& task = teacher_.project.Levels.at(0);
  task.Rules.Limits.MaxSteps = 8;
  task.Rules.Limits.OwnCommand = true;
  text_ = teacher_.project.ProjectText();
  Session s;
  Pupil(s);
  // Room 1 takes 5 steps, the loop tests and the put: more than 8 statements, slow or fast.
  for (const char* line :
       {"while is free do step *while put", "fast while is free do step *while put"}) {
    s.project.ResetTask();
    Type(s, line);
    ASSERT_TRUE(s.headlessHost.LastRun());
    EXPECT_EQ(s.headlessHost.LastRun()->End, RunEnd::Failed) << line;
    EXPECT_EQ(s.headlessHost.LastRun()->Message,
              "In this task one run may carry out at most 8 statements")
        << line;
    // Stopped before its ninth statement: the fifth step and the put never ran.
    EXPECT_LT(s.world.Current.Zumlo.Pos.X, 5) << line;
  }
  // Teacher mode keeps no limit.
  s.project.ResetTask();
  s.interpreter.StartAdmin();
  Type(s, "while is free do step *while put");
  EXPECT_EQ(s.headlessHost.LastRun()->End, RunEnd::Finished);
  EXPECT_TRUE(s.project.Levels[0].Program.empty());

  // Without the statement bound, a program that uses no command of its own is told so.
  task.Rules.Limits.MaxSteps = 0;
  text_ = teacher_.project.ProjectText();
  for (const bool own : {false, true}) {
    Session p;
    Pupil(p);
    p.cmdList.Add("walk", TCmd{{"command walk", "while is free do step *while", "*command"}, 0});
    p.cmdList.Add("empty", TCmd{{"command empty", "", "*command"}, 0});
    Type(p, own ? "walk put" : "empty while is free do step *while put");
    const ProgramCheck check = CheckProgram(p);
    EXPECT_EQ(check.Solved, own);
    EXPECT_EQ(check.Message, own ? "" : LTaskOwnCommand);
  }
}

TEST_F(WallTask, TheProgramIsRecordedResetAndKeptPerTaskInTheFile) {
  Session s;
  Pupil(s);
  s.project.AddTask("Other", 400);  // a second task (the pupil may, the file is the test's)
  s.project.ChooseTask(0);
  Type(s, "step");
  Type(s, "   ");
  Type(s, "left  left");
  EXPECT_EQ(s.project.Levels[0].Program, (std::vector<std::string>{"step", "left left"}));
  // Switching tasks keeps each task's program, as its room keeps what was done in it.
  s.project.ChooseTask(1);
  Type(s, "put");
  s.project.ChooseTask(0);
  EXPECT_EQ(s.project.Levels[0].Program.size(), 2u);
  EXPECT_EQ(s.project.Levels[1].Program, (std::vector<std::string>{"put"}));

  // Saved and opened again: the program, the start state and the room as left.
  s.project.StoreCurrentTask();
  const std::string saved = s.project.ProjectText();
  Session again;
  ASSERT_EQ(again.project.OtvorText(saved, "p.zpf").Status, FileStatus::Ok);
  EXPECT_EQ(again.project.Levels[0].Program, s.project.Levels[0].Program);
  EXPECT_EQ(again.world.Current.Zumlo.Pos, (TPoint{1, 1}));
  EXPECT_EQ(again.world.Orig.Zumlo.Pos, (TPoint{0, 1}));
  EXPECT_EQ(again.project.ProjectText(), saved);
  // Reset empties the program and gives back the start.
  again.project.ResetTask();
  EXPECT_TRUE(again.project.Levels[0].Program.empty());
  EXPECT_EQ(again.world.Current.Zumlo.Pos, (TPoint{0, 1}));
  EXPECT_TRUE(ProjectIsSound(again.project, again.world));
}

TEST(TaskFileTest, AProjectWithoutTheNewPartsIsWrittenAsBefore) {
  Session s;
  s.project.AddTask("Put", 400);
  (*s.world.Request.Bricks)[1][0] = {kYellow};
  s.project.StoreCurrentTask();
  const std::string before = s.project.ProjectText();
  EXPECT_EQ(before.find("task"), std::string::npos);
  // Typing records a program; reset takes it away and the file is what it was.
  Type(s, "put");
  EXPECT_NE(s.project.ProjectText().find("taskprogram=>put\r\n"), std::string::npos);
  s.project.ResetTask();
  EXPECT_EQ(s.project.ProjectText(), before);
}

// Program lines that a naive writer would let a reader take for its own lines.
const char* const kTrickyLines[] = {
    "roomx=5",     "bricks",  "*bricks", "reqbricks", "marks",      "*level",
    "description", "level X", "cmds",    "colors",    "a = b = c",  "=",
    "zumlox=3",    "",        "OX=-1",   " *level",   "\t*level\t", "ver=3.0",
};

class TrickyLineTest : public ::testing::TestWithParam<const char*> {};

// The keys a reader of the older lines knows inside a task, and the section words.
bool LiteralReaderPassesOver(std::string_view line) {
  static const std::set<std::string_view> kKeys = {
      "roomx",  "roomy",  "roomh",     "OX",        "OY",        "zlimitup", "zumlox",
      "zumloy", "zumloo", "reqzumlox", "reqzumloy", "reqzumloo", "zoom"};
  static const std::set<std::string_view> kValues = {"bricks",   "marks",       "reqbricks",
                                                     "reqmarks", "description", "*level"};
  const std::size_t eq = line.find('=');
  const std::string_view key = eq == std::string_view::npos ? "" : line.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? line : line.substr(eq + 1);
  return !key.empty() && !kKeys.count(key) && !kValues.count(value) &&
         !(key.size() >= 5 && key.substr(0, 5) == "level");
}

TEST_P(TrickyLineTest, AReaderOfTheOlderLinesPassesOverEveryNewLine) {
  Session s;
  s.project.AddTask("T", 400);
  s.project.AddRoom();
  (*s.world.Current.Bricks)[2][2] = {kRed};
  (*s.world.Request.Marks)[3][3] = true;
  s.project.SelectRoom(0);
  (*s.world.Request.Bricks)[1][0] = {kYellow};
  TLevel& task = s.project.Levels[0];
  task.Rules.Solution = {GetParam(), "put"};
  task.Rules.Limits = {5, {"move"}, true};
  Type(s, "put");
  task.Program.push_back(GetParam());
  task.Program.push_back("left");
  s.project.StoreCurrentTask();
  const std::string text = s.project.ProjectText();

  // Every line inside the task after its sections is one the older reader passes over.
  std::string stripped;
  const std::size_t first = text.find("\r\ntask") + 2;
  const std::size_t end = text.find("*level\r\n", first);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t eol = text.find("\r\n", at);
    const std::string_view line(text.data() + at, eol - at);
    if (at >= first && at < end) {
      EXPECT_TRUE(LiteralReaderPassesOver(line)) << line;
    } else {
      stripped.append(line);
      stripped += "\r\n";
    }
    at = eol + 2;
  }
  // Read with the new lines and without them, the tasks are the same but for the new parts.
  Session with, without;
  ASSERT_EQ(with.project.OtvorText(text, "a").Status, FileStatus::Ok);
  ASSERT_EQ(without.project.OtvorText(stripped, "b").Status, FileStatus::Ok);
  ASSERT_EQ(with.project.Levels.size(), without.project.Levels.size());
  const TLevel& a = with.project.Levels[0];
  const TLevel& b = without.project.Levels[0];
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.RoomX, b.RoomX);
  EXPECT_TRUE(CompareStates(a.Current, b.Current).empty());
  EXPECT_TRUE(CompareStates(a.Request, b.Request).empty());
  EXPECT_EQ(with.project.ProjectText().substr(0, first), stripped.substr(0, first));
  // And the new parts come back whole.
  EXPECT_EQ(a.Rules.Solution, task.Rules.Solution);
  EXPECT_EQ(a.Rules.Limits, task.Rules.Limits);
  EXPECT_EQ(a.Program, task.Program);
  ASSERT_EQ(a.Rules.Rooms.size(), 1u);
  EXPECT_EQ((*a.Rules.Rooms[0].Start.Bricks)[2][2], (TColumn{kRed}));
  EXPECT_TRUE((*a.Rules.Rooms[0].Required.Marks)[3][3]);
  EXPECT_EQ(with.project.ProjectText(), text);
}

INSTANTIATE_TEST_SUITE_P(Lines, TrickyLineTest, ::testing::ValuesIn(kTrickyLines),
                         [](const auto& info) { return CaseName(info.index, info.param); });

TEST(TaskFileTest, BadNewLinesStopTheReadingAsOtherBadLinesDo) {
  const struct {
    const char* line;
    bool read;
  } cases[] = {
      {"taskroom=>5 5 5", true},
      {"taskroom=>0 5 5", false},
      {"taskroom=>5 x 5", false},
      {"taskmaxsteps=>-1", false},
      {"taskforbid=>two words", false},
      {"taskzumlo=>1 1 0 1", true},     // before any room: passed over
      {"tasknew=>whatever", true},      // a key of a later version: passed over
      {"taskprogram=no marker", true},  // not ours: passed over
  };
  for (const auto& c : cases) {
    Session s;
    const std::string text = Lines({"ver=2.4", "level A", "roomx=4", "roomy=4", c.line, "*level"});
    EXPECT_EQ(s.project.OtvorText(text, "t.zpf").Status == FileStatus::Ok, c.read) << c.line;
    EXPECT_TRUE(ProjectIsSound(s.project, s.world)) << c.line;
  }
  // A room's cell outside the room.
  Session s;
  EXPECT_EQ(s.project
                .OtvorText(Lines({"ver=2.4", "level A", "taskroom=>3 3 3", "taskbricks=>3 0 255",
                                  "*level"}),
                           "t.zpf")
                .Status,
            FileStatus::ReadingFailed);
}

TEST(TaskRoomsTest, RoomsAreAddedEditedRemovedAndBounded) {
  Session s;
  s.project.AddTask("T", 400);
  (*s.world.Current.Bricks)[1][1] = {kRed};
  EXPECT_EQ(s.project.RoomCount(), 1);
  s.project.AddRoom();
  EXPECT_EQ(s.project.RoomID, 1);
  // A copy with grids of its own.
  EXPECT_EQ((*s.world.Current.Bricks)[1][1], (TColumn{kRed}));
  (*s.world.Current.Bricks)[1][1].clear();
  s.project.SelectRoom(0);
  EXPECT_EQ((*s.world.Current.Bricks)[1][1], (TColumn{kRed}));
  s.project.SelectRoom(1);
  EXPECT_TRUE((*s.world.Current.Bricks)[1][1].empty());
  ASSERT_EQ(s.project.ResizeRoom(30, 5, 10).Message, TaskMessage::None);
  // Choosing the task again shows its own room; room 2 keeps its size.
  s.project.ChooseTask(0);
  EXPECT_EQ(s.project.RoomID, 0);
  EXPECT_EQ(s.world.RoomX, 20);
  EXPECT_EQ(s.project.Levels[0].Rules.Rooms.at(0).RoomX, 30);
  EXPECT_EQ(s.project.HeldCells(), 20 * 10 + 30 * 5);
  // Removing room 2 shows room 1; room 1 cannot be removed.
  s.project.SelectRoom(1);
  s.project.RemoveRoom();
  EXPECT_EQ(s.project.RoomCount(), 1);
  EXPECT_EQ(s.project.RoomID, 0);
  s.project.RemoveRoom();
  EXPECT_EQ(s.project.RoomCount(), 1);
  EXPECT_TRUE(ProjectIsSound(s.project, s.world));
  // Saved while room 2 is shown, the file holds each room in its place.
  s.project.AddRoom();
  (*s.world.Current.Marks)[0][0] = true;
  s.project.StoreCurrentTask();
  Session again;
  ASSERT_EQ(again.project.OtvorText(s.project.ProjectText(), "t").Status, FileStatus::Ok);
  EXPECT_FALSE((*again.world.Current.Marks)[0][0]);
  EXPECT_TRUE((*again.project.Levels[0].Rules.Rooms.at(0).Start.Marks)[0][0]);
}

}  // namespace
}  // namespace zumlo
