// The project file reader for versions 2.2 and later (the current 2.4), 2.1 and 2.0. The file is
// read line by line; one state byte, `Status`, drives the line interpreter and one routine per
// generation reads a line in that state. The older routines hand the lines their generation
// shares with the newer ones on to the newer routine. The reader writes straight into the live
// world and stores each finished task with SaveLevel.
//
// Status: 0 inside a task (2.2+) or the top level of the file (2.0, 2.1); 1 a brick section;
// 2 a mark section; 3 the "cmds" section between commands; 4 the lines of one command;
// 5 the "colors" section; 6 between tasks (2.2+); 7 a "description" section (2.2+).
//
// A room line only notes the room's new size (and puts a robot left outside it at (0, 0)): the
// grids of that size are made when a line first needs them (a brick or mark line, a required-state
// section, the task's end), so a file repeating its room lines costs one room, not one per line.
// The reader's work is bounded as its memory is: the cells of all grids made while reading, and,
// when one is given, a deadline.

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "app/text_lines.h"
#include "app/texts.h"
#include "app/words.h"
#include "project/path_text.h"
#include "project/project.h"
#include "project/read_limits.h"
#include "project/task_file.h"

namespace zumlo {

namespace {

namespace lim = read_limits;

// Ends the reading at the current line with the reading-failed message.
struct ReadFailure {};

// The text before the first `c` (empty when there is none) and the text after it (the whole
// text when there is none).
std::pair<std::string_view, std::string_view> SplitAt(std::string_view s, char c) {
  std::size_t i = s.find(c);
  if (i == std::string_view::npos) return {{}, s};
  return {s.substr(0, i), s.substr(i + 1)};
}

std::int32_t Number(std::string_view text) {
  std::optional<std::int32_t> value = ParseInt32(text);
  if (!value) throw ReadFailure{};
  return *value;
}

std::int32_t NumberIn(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int32_t value = Number(text);
  if (value < low || value > high) throw ReadFailure{};
  return value;
}

// The next word of a text whose blanks have been normalised with Unspace, as First takes it.
std::string_view NextWord(std::string_view& rest) {
  std::size_t blank = rest.find(' ');
  std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  return word;
}

void KeepInside(TZumlo& z, std::int32_t x, std::int32_t y) {
  if (z.Pos.X >= x || z.Pos.Y >= y) z.Pos = {0, 0};
}

// The lines of a file (TextLines); reading past the end gives an empty line.
class LineSource {
 public:
  explicit LineSource(std::string_view text) : lines_(text) {}
  bool AtEnd() const { return lines_.AtEnd(); }
  int LineNumber() const { return lines_.Number(); }
  std::string Next() { return std::string(lines_.Next()); }

 private:
  TextLines lines_;
};

}  // namespace

// One reading of a project file into a project that DeleteProject has just reset.
class ProjectReader {
 public:
  ProjectReader(Project& project, std::optional<ReadDeadline> deadline)
      : p_(project),
        w_(project.world_),
        cmdList_(project.cmdList_),
        deadline_(deadline),
        roomX_(w_.RoomX),
        roomY_(w_.RoomY) {}

  FileOutcome Read(std::string_view bytes, const std::string& fileName);

 private:
  void Spracuj2_2(std::string s);
  void Spracuj2_1(std::string s);
  void Spracuj2_0(std::string s);

  void BetweenLevels(const std::string& s);
  void BeginLevel(std::string name);
  void InLevel(const std::string& s);
  // A line of a task's rooms, solution, limits or program (task_file.h).
  bool TaskLine(std::string_view key, std::string_view value);
  void TopLevel(const std::string& s);
  void BrickLine(std::string s);
  void ColumnLine(std::string s);
  void MarkLine(std::string s);
  void CmdHeader(std::string s);
  void CmdLine(std::string s);
  void ColorLine(const std::string& s, bool blueFirst);
  void DescriptionLine(std::string s);

  void NewRoom(std::int32_t x, std::int32_t y, bool keepCells);
  void NewGrids();
  void Grids();
  void CountBuilt(std::int64_t cells);
  void LookAtClock();
  TPoint Cell(std::string_view xs, std::string_view ys);
  void ClearCmds();
  void CompleteCmd();
  void HoldCells();
  void CountText(std::int64_t lines);
  void CountBricks(std::int64_t bricks);
  void FormatError();
  // Ends the reading at a bound: the file is too large for what the reader holds.
  [[noreturn]] void Beyond() {
    tooLarge_ = true;
    throw ReadFailure{};
  }
  void SwapBricks() {
    Grids();
    std::swap(w_.Current.Bricks, w_.Request.Bricks);
    bricksExchanged_ = !bricksExchanged_;
  }
  void SwapMarks() {
    Grids();
    std::swap(w_.Current.Marks, w_.Request.Marks);
    marksExchanged_ = !marksExchanged_;
  }
  void ExchangeBack();

  Project& p_;
  World& w_;
  CmdList& cmdList_;
  LineSource* src_ = nullptr;

  std::uint8_t Status = 0;
  bool ReadingReq = false;
  bool FirstLevel = false;
  bool OkFile = true;
  std::int32_t VMajor = 0;
  std::int32_t VMinor = 0;
  std::int32_t PR = 0;
  std::int32_t CR = 0;
  TCmd* Cmd = nullptr;

  // The live grids of a required-state section stand in the current state's place.
  bool bricksExchanged_ = false;
  bool marksExchanged_ = false;
  bool formatError_ = false;
  int formatLine_ = 0;
  // Cells of the rooms of the tasks completed so far.
  std::int64_t finishedCells_ = 0;
  std::int64_t bricks_ = 0;
  std::int64_t textLines_ = 0;
  std::int32_t colorLines_ = 0;
  // The failure was a bound.
  bool tooLarge_ = false;
  TaskLineReader taskLines_;
  std::optional<ReadDeadline> deadline_;
  bool tooLong_ = false;
  // The room size the lines read so far ask for; the live world's grids are of that size unless
  // `gridsPending_`, when they are made at their first use. `keepCells_`: the grids then keep
  // their cells (2.0, 2.1), those of the smallest size asked for in between (`keepX_`, `keepY_`).
  std::int32_t roomX_;
  std::int32_t roomY_;
  bool gridsPending_ = false;
  bool keepCells_ = false;
  std::int32_t keepX_ = 0;
  std::int32_t keepY_ = 0;
  // Cells of all grids made so far.
  std::int64_t builtCells_ = 0;
};

FileOutcome ProjectReader::Read(std::string_view bytes, const std::string& fileName) {
  FileOutcome out;
  LineSource src(bytes);
  src_ = &src;
  try {
    std::string first = src.Next();
    auto [key, value] = SplitAt(first, '=');
    auto [major, minor] = SplitAt(value, '.');
    VMajor = Number(major);
    VMinor = Number(minor);
    if (LowerAscii(key) != "ver")
      OkFile = false;
    else if (!(VMajor == 2 && (VMinor == 0 || VMinor == 1)))
      Status = 6;
    while (!src.AtEnd() && OkFile) {
      if (src.LineNumber() % 1024 == 0) LookAtClock();
      std::string s = src.Next();
      if (VMajor != 2) continue;
      if (VMinor == 0)
        Spracuj2_0(std::move(s));
      else if (VMinor == 1)
        Spracuj2_1(std::move(s));
      else
        Spracuj2_2(std::move(s));
    }
    Grids();
    HoldCells();
  } catch (const ReadFailure&) {
    CompleteCmd();
    // The window shows the room as far as it was read, unless a bound on reading ended it.
    if (gridsPending_ && !tooLarge_ && !tooLong_) {
      try {
        Grids();
      } catch (const ReadFailure&) {
      }
    }
    ExchangeBack();
    // Grids not made (beyond a bound) leave the live world in the room it has.
    for (TZumlo* z : {&w_.Current.Zumlo, &w_.Request.Zumlo, &w_.Orig.Zumlo})
      KeepInside(*z, w_.RoomX, w_.RoomY);
    p_.scene_->RedrawAll(0);
    out.Status = FileStatus::ReadingFailed;
    if (tooLarge_) out.Reason = FileReason::TooLarge;
    if (tooLong_) out.Reason = FileReason::TookTooLong;
    out.Line = src.LineNumber();
    return out;
  }
  CompleteCmd();
  ExchangeBack();
  if (p_.LevelListCount() > 0) {
    p_.Choose(0);
    out.Select = 0;
  }
  p_.host_->DictionaryOpened();
  // A file whose reading stopped at a bad line is not the project's file.
  p_.Caption = formatError_ ? LMsgNoSavedTitle : fileName;
  p_.globals_.WasChanged = false;
  p_.scene_->RedrawAll(0);
  if (formatError_) {
    out.Status = FileStatus::FormatError;
    out.Line = formatLine_;
  }
  return out;
}

// Version 2.2 and later.
void ProjectReader::Spracuj2_2(std::string s) {
  switch (Status) {
    case 6: BetweenLevels(s); break;
    case 0: InLevel(s); break;
    case 1: BrickLine(std::move(s)); break;
    case 2: MarkLine(std::move(s)); break;
    case 3:
      Unspace(s);
      if (s == "*cmds")
        Status = 6;
      else
        CmdHeader(std::move(s));
      break;
    case 4: CmdLine(std::move(s)); break;
    case 5:
      Unspace(s);
      if (s == "*colors")
        Status = 6;
      else
        ColorLine(s, /*blueFirst=*/false);
      break;
    case 7:
      Unspace(s);
      if (s == "*description")
        Status = 0;
      else
        DescriptionLine(std::move(s));
      break;
    default: break;
  }
}

// Version 2.1: one room, the user commands and colours, no tasks; colours blue first.
void ProjectReader::Spracuj2_1(std::string s) {
  switch (Status) {
    case 0: TopLevel(s); break;
    case 1:
    case 2:
    case 4: Spracuj2_2(std::move(s)); break;
    case 3:
      Unspace(s);
      if (s == "*cmds")
        Status = 0;
      else
        Spracuj2_2(std::move(s));
      break;
    case 5:
      Unspace(s);
      if (s == "*colors")
        Status = 0;
      else
        ColorLine(s, /*blueFirst=*/true);
      break;
    default: FormatError(); break;
  }
}

// Version 2.0: as 2.1, but a brick line gives a column's height in bricks of BrickColor, and
// there are no colours.
void ProjectReader::Spracuj2_0(std::string s) {
  switch (Status) {
    case 0: TopLevel(s); break;
    case 1:
      Unspace(s);
      if (s == "*bricks")
        Status = 0;
      else
        ColumnLine(std::move(s));
      break;
    case 2:
    case 4: Spracuj2_2(std::move(s)); break;
    case 3:
      Unspace(s);
      if (s == "*cmds")
        Status = 0;
      else
        Spracuj2_2(std::move(s));
      break;
    default: FormatError(); break;
  }
}

// State 6 (2.2+): "cmds", "colors" and "level NAME" lines; everything else is ignored.
void ProjectReader::BetweenLevels(const std::string& s) {
  auto [key, value] = SplitAt(s, '=');
  if (value == "cmds") {
    Status = 3;
    ClearCmds();
  }
  if (value == "colors") Status = 5;
  auto [word, name] = SplitAt(s, ' ');
  if (word == "level") BeginLevel(std::string(name));
}

// A task begins. From its first line on its record is sound: a task after the first gets grids
// of its own, of the size carried over, so that no two tasks share grids.
void ProjectReader::BeginLevel(std::string name) {
  if (!FirstLevel) {
    p_.Levels.resize(1);
    FirstLevel = true;
  } else {
    if (static_cast<std::int64_t>(p_.Levels.size()) >= lim::kMaxTasks) Beyond();
    // The task before is complete with its room.
    Grids();
    HoldCells();
    p_.Levels.emplace_back();
    NewGrids();
  }
  p_.LevelID = static_cast<std::int32_t>(p_.Levels.size()) - 1;
  TLevel& level = p_.Levels.back();
  level.Name = std::move(name);
  level.Description.clear();
  // A required-state section left open in the task before does not reach into this one.
  ReadingReq = false;
  taskLines_.BeginTask();
  p_.MLevelDescription.clear();
  p_.listed_ = true;
  p_.SaveLevel();
  Status = 0;
}

// State 0 (2.2+): the key lines and section openers of a task.
void ProjectReader::InLevel(const std::string& s) {
  auto [key, value] = SplitAt(s, '=');
  if (TaskLine(key, value)) return;
  if (key == "roomx") NewRoom(NumberIn(value, 1, lim::kMaxRoomSide), roomY_, false);
  if (key == "roomy") NewRoom(roomX_, NumberIn(value, 1, lim::kMaxRoomSide), false);
  if (key == "roomh") w_.RoomH = NumberIn(value, 0, lim::kMaxRoomH);
  if (key == "OX") p_.view_.O.X = Number(value);
  if (key == "OY") p_.view_.O.Y = Number(value);
  if (key == "zlimitup") {
    std::int32_t up = Number(value);
    w_.Current.Zumlo.Limits.Up = w_.Request.Zumlo.Limits.Up = w_.Orig.Zumlo.Limits.Up = up;
  }
  if (key == "zumlox")
    w_.Current.Zumlo.Pos.X = w_.Orig.Zumlo.Pos.X = NumberIn(value, 0, roomX_ - 1);
  if (key == "zumloy")
    w_.Current.Zumlo.Pos.Y = w_.Orig.Zumlo.Pos.Y = NumberIn(value, 0, roomY_ - 1);
  if (key == "zumloo")
    w_.Current.Zumlo.Orientation = w_.Orig.Zumlo.Orientation =
        static_cast<std::uint8_t>(NumberIn(value, 0, 3));
  if (key == "reqzumlox") w_.Request.Zumlo.Pos.X = NumberIn(value, 0, roomX_ - 1);
  if (key == "reqzumloy") w_.Request.Zumlo.Pos.Y = NumberIn(value, 0, roomY_ - 1);
  if (key == "reqzumloo")
    w_.Request.Zumlo.Orientation = static_cast<std::uint8_t>(NumberIn(value, 0, 3));
  if (key == "zoom") p_.view_.SetZoom(NumberIn(value, lim::kMinZoom, lim::kMaxZoom));
  if (value == "bricks") Status = 1;
  if (value == "marks") Status = 2;
  if (value == "reqbricks") {
    Status = 1;
    ReadingReq = true;
    SwapBricks();
  }
  if (value == "reqmarks") {
    Status = 2;
    ReadingReq = true;
    SwapMarks();
  }
  if (value == "description") Status = 7;
  if (value == "*level") {
    Status = 6;
    Grids();
    p_.LevelID = static_cast<std::int32_t>(p_.Levels.size()) - 1;
    p_.SaveLevel();
    // Stored as the file left it; a later failure leaves the task alone.
    bricksExchanged_ = marksExchanged_ = false;
  }
}

bool ProjectReader::TaskLine(std::string_view key, std::string_view value) {
  if (key.substr(0, 4) != "task") return false;
  // The task's own room as its lines asked for it, for its start state.
  Grids();
  const TaskLineRead read = taskLines_.Read(key, value, p_.Levels.back(), w_);
  if (!read.Known) return false;
  if (read.TooManyRooms) Beyond();
  if (read.Failed) throw ReadFailure{};
  CountText(read.TextLines);
  CountBricks(read.Bricks);
  if (read.Cells > 0) {
    CountBuilt(read.Cells);
    if (finishedCells_ + read.Cells > lim::kMaxHeldCells) Beyond();
    finishedCells_ += read.Cells;
  }
  return true;
}

// State 0 (2.0, 2.1): the top level of a file holding one room.
void ProjectReader::TopLevel(const std::string& s) {
  auto [key, value] = SplitAt(s, '=');
  if (key == "roomx") NewRoom(NumberIn(value, 1, lim::kMaxRoomSide), roomY_, true);
  if (key == "roomy") NewRoom(roomX_, NumberIn(value, 1, lim::kMaxRoomSide), true);
  if (key == "roomh") w_.RoomH = NumberIn(value, 0, lim::kMaxRoomH);
  if (key == "OX") p_.view_.O.X = Number(value);
  if (key == "OY") p_.view_.O.Y = Number(value);
  if (key == "zlimitup") w_.Current.Zumlo.Limits.Up = w_.Orig.Zumlo.Limits.Up = Number(value);
  if (key == "zumlox")
    w_.Current.Zumlo.Pos.X = w_.Orig.Zumlo.Pos.X = NumberIn(value, 0, roomX_ - 1);
  if (key == "zumloy")
    w_.Current.Zumlo.Pos.Y = w_.Orig.Zumlo.Pos.Y = NumberIn(value, 0, roomY_ - 1);
  if (key == "zumloo")
    w_.Current.Zumlo.Orientation = w_.Orig.Zumlo.Orientation =
        static_cast<std::uint8_t>(NumberIn(value, 0, 3));
  if (key == "zoom") p_.view_.SetZoom(NumberIn(value, lim::kMinZoom, lim::kMaxZoom));
  if (value == "bricks") Status = 1;
  if (value == "marks") Status = 2;
  if (value == "cmds") {
    Status = 3;
    ClearCmds();
  }
  if (value == "colors") Status = 5;
}

// State 1 (2.1+): "x y c0 c1 ..." puts the bricks on top of the column, bottom first; outside a
// required-state section the start state's column follows.
void ProjectReader::BrickLine(std::string s) {
  Unspace(s);
  if (s == "*bricks") {
    Status = 0;
    return;
  }
  if (s == "*reqbricks") {
    Status = 0;
    SwapBricks();
    ReadingReq = false;
    return;
  }
  std::string_view rest = s;
  std::string_view xs = NextWord(rest);
  std::string_view ys = NextWord(rest);
  TPoint cell = Cell(xs, ys);
  TBricks& bricks = *w_.Current.Bricks;
  const auto height = static_cast<std::size_t>(bricks.Height(cell));
  TColumn added;
  do {
    if (height + added.size() >= static_cast<std::size_t>(lim::kMaxColumnBricks)) Beyond();
    added.push_back(NumberIn(NextWord(rest), 0, 0xFFFFFF));
  } while (!rest.empty());
  CountBricks(static_cast<std::int64_t>(added.size()));
  for (TColor brick : added) bricks.Push(cell, brick);
  if (!ReadingReq) {
    // The start state's column is as high as the current one, its top bricks these.
    TBricks& origBricks = *w_.Orig.Bricks;
    const TColumnView was = origBricks.Column(cell);
    TColumn orig(was.begin(), was.begin() + std::min(was.size(), height));
    orig.resize(height);
    orig.insert(orig.end(), added.begin(), added.end());
    origBricks.SetColumn(cell, orig);
  }
}

// State 1 (2.0): "x y n" makes the column n bricks of BrickColor; the start state stays.
void ProjectReader::ColumnLine(std::string s) {
  std::string xs = First(s);
  std::string ys = First(s);
  TPoint cell = Cell(xs, ys);
  std::int32_t n = NumberIn(s, 0, lim::kMaxColumnBricks);
  CountBricks(n);
  w_.Current.Bricks->Fill(cell, n, p_.globals_.BrickColor);
}

// State 2: "x y" marks the cell; outside a required-state section the start state too.
void ProjectReader::MarkLine(std::string s) {
  Unspace(s);
  if (s == "*marks") {
    Status = 0;
    return;
  }
  if (s == "*reqmarks") {
    Status = 0;
    SwapMarks();
    ReadingReq = false;
    return;
  }
  auto [xs, ys] = SplitAt(s, ' ');
  TPoint cell = Cell(xs, ys);
  w_.Current.Marks->Set(cell, true);
  if (!ReadingReq) w_.Orig.Marks->Set(cell, true);
}

// State 3: "NAME n" begins a user command of n lines.
void ProjectReader::CmdHeader(std::string s) {
  Unspace(s);
  auto [name, count] = SplitAt(s, ' ');
  PR = NumberIn(count, 0, lim::kMaxCmdLines);
  CountText(1);
  CR = 0;
  Cmd = &cmdList_.Cmd(cmdList_.Add(std::string(name)));
  if (PR > 0)
    Status = 4;
  else
    Cmd = nullptr;
}

// State 4: one line of the command, exactly as read.
void ProjectReader::CmdLine(std::string s) {
  if (!Cmd) {
    Status = 3;
    return;
  }
  CountText(1);
  Cmd->Lines.push_back(std::move(s));
  ++CR;
  if (CR == PR) {
    Status = 3;
    Cmd = nullptr;
  }
}

// State 5: "NAME r g b" (2.2+) or "NAME b g r" (2.1), each 0 to 255.
void ProjectReader::ColorLine(const std::string& s, bool blueFirst) {
  if (++colorLines_ > lim::kMaxColorLines) Beyond();
  auto [name, after] = SplitAt(s, ' ');
  std::string rest(after);
  std::int32_t first = NumberIn(First(rest), 0, 255);
  std::int32_t second = NumberIn(First(rest), 0, 255);
  std::int32_t third = NumberIn(First(rest), 0, 255);
  TColor color =
      blueFirst ? first * 65536 + second * 256 + third : first + second * 256 + third * 65536;
  p_.defColors_.AddColor(name, color);
}

// State 7: a description line, its blanks normalised.
void ProjectReader::DescriptionLine(std::string s) {
  CountText(1);
  p_.MLevelDescription.push_back(std::move(s));
}

// A room line: the live world is to get grids of `x` by `y` cells, empty, or keeping the cells
// that exist (2.0, 2.1); a robot left outside the room goes to (0, 0) at once. The grids are
// made at their first use.
void ProjectReader::NewRoom(std::int32_t x, std::int32_t y, bool keepCells) {
  if (!gridsPending_) {
    keepX_ = w_.RoomX;
    keepY_ = w_.RoomY;
  }
  gridsPending_ = true;
  keepCells_ = keepCells;
  roomX_ = x;
  roomY_ = y;
  keepX_ = std::min(keepX_, x);
  keepY_ = std::min(keepY_, y);
  KeepInside(w_.Current.Zumlo, x, y);
  KeepInside(w_.Request.Zumlo, x, y);
  KeepInside(w_.Orig.Zumlo, x, y);
}

// Makes the grids the room lines read last ask for, when they are not made yet.
void ProjectReader::Grids() {
  if (!gridsPending_) return;
  gridsPending_ = false;
  if (!keepCells_) {
    CountBuilt(static_cast<std::int64_t>(roomX_) * roomY_);
    w_.RoomX = roomX_;
    w_.RoomY = roomY_;
    bricksExchanged_ = marksExchanged_ = false;
    zumlo::NewGrids(w_);
    LookAtClock();
    return;
  }
  // A room made smaller in between has lost the cells outside it.
  if (keepX_ < std::min(w_.RoomX, roomX_) || keepY_ < std::min(w_.RoomY, roomY_)) {
    CountBuilt(static_cast<std::int64_t>(keepX_) * keepY_);
    ResizeRoom(w_, keepX_, keepY_, w_.RoomH);
  }
  CountBuilt(static_cast<std::int64_t>(roomX_) * roomY_);
  ResizeRoom(w_, roomX_, roomY_, w_.RoomH);
  LookAtClock();
}

// Counts the cells of grids about to be made, refused beyond the bound.
void ProjectReader::CountBuilt(std::int64_t cells) {
  builtCells_ += cells;
  if (builtCells_ > lim::kMaxBuiltCells) Beyond();
}

// Ends the reading once its deadline has passed.
void ProjectReader::LookAtClock() {
  if (deadline_ && ReadDeadline::clock::now() >= *deadline_) {
    tooLong_ = true;
    throw ReadFailure{};
  }
}

// A reading that fails, or a file that ends, inside a required-state section puts the current
// state's grids back in their place, so that the window shows them and storing the task keeps
// both states apart.
void ProjectReader::ExchangeBack() {
  if (bricksExchanged_) std::swap(w_.Current.Bricks, w_.Request.Bricks);
  if (marksExchanged_) std::swap(w_.Current.Marks, w_.Request.Marks);
  bricksExchanged_ = marksExchanged_ = false;
}

// Six new empty grids of the current size for the live world.
void ProjectReader::NewGrids() {
  CountBuilt(static_cast<std::int64_t>(w_.RoomX) * w_.RoomY);
  bricksExchanged_ = marksExchanged_ = false;
  zumlo::NewGrids(w_);
  LookAtClock();
}

// The cell a brick or mark line names, in grids made for the room read so far.
TPoint ProjectReader::Cell(std::string_view xs, std::string_view ys) {
  Grids();
  return {NumberIn(xs, 0, w_.RoomX - 1), NumberIn(ys, 0, w_.RoomY - 1)};
}

void ProjectReader::ClearCmds() {
  cmdList_.Clear();
  Cmd = nullptr;
}

// A command whose lines the file did not hold to the end keeps its count of lines, the missing
// ones empty.
void ProjectReader::CompleteCmd() {
  if (Cmd && static_cast<std::int32_t>(Cmd->Lines.size()) < PR) Cmd->Lines.resize(PR);
  Cmd = nullptr;
}

// The current task is complete: the project holds its room from now on, refused beyond the bound.
// A task's room is counted only once the task is complete, as its room lines follow its first
// line and a size carried over or met between them is not what the project keeps.
void ProjectReader::HoldCells() {
  finishedCells_ += static_cast<std::int64_t>(w_.RoomX) * w_.RoomY;
  if (finishedCells_ <= lim::kMaxHeldCells) return;
  // The task that went beyond is left out, so that what stays open can be saved and read again
  // (one task alone always fits).
  if (p_.Levels.size() > 1) {
    p_.Levels.pop_back();
    bricksExchanged_ = marksExchanged_ = false;
    p_.LoadLevel(static_cast<std::int32_t>(p_.Levels.size()) - 1);
  }
  Beyond();
}

void ProjectReader::CountText(std::int64_t lines) {
  textLines_ += lines;
  if (textLines_ > lim::kMaxTextLines) Beyond();
}

void ProjectReader::CountBricks(std::int64_t bricks) {
  bricks_ += bricks;
  if (bricks_ > lim::kMaxReadBricks) Beyond();
}

void ProjectReader::FormatError() {
  formatError_ = true;
  formatLine_ = src_->LineNumber();
  OkFile = false;
}

FileOutcome Project::OtvorText(std::string_view bytes, const std::string& fileName,
                               std::optional<ReadDeadline> deadline) {
  FileOutcome out;
  out.EditingEnded = DeleteProject().EditingEnded;
  unreadFile_.clear();
  if (bytes.size() > lim::kMaxFileBytes) {
    out.Status = FileStatus::ReadingFailed;
    out.Reason = lastReason_ = FileReason::TooLarge;
    return out;
  }
  ProjectReader reader(*this, deadline);
  FileOutcome read = reader.Read(bytes, fileName);
  read.EditingEnded = out.EditingEnded;
  lastReason_ = read.Reason;
  return read;
}

FileOutcome Project::Otvor(const std::filesystem::path& fileName) {
  FileOutcome out;
  out.EditingEnded = DeleteProject().EditingEnded;
  unreadFile_.clear();
  std::string bytes;
  out.Reason = lastReason_ = ReadWholeFile(fileName, lim::kMaxFileBytes, bytes);
  if (out.Reason != FileReason::None) {
    out.Status = FileStatus::ReadingFailed;
    return out;
  }
  ProjectReader reader(*this, std::nullopt);
  FileOutcome read = reader.Read(bytes, PathText(fileName));
  read.EditingEnded = out.EditingEnded;
  lastReason_ = read.Reason;
  if (read.Status != FileStatus::Ok) unreadFile_ = fileName;
  return read;
}

}  // namespace zumlo
