// The project file writer, version 2.4: CR LF line ends, strings as the UTF-8 bytes held, no
// byte-order mark; numbers as the shortest decimal text.

#include <string>

#include "app/file_io.h"
#include "project/path_text.h"
#include "project/project.h"
#include "project/task_file.h"

namespace zumlo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kVersion = "2.4";

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

void Key(std::string& out, std::string_view key, std::int64_t value) {
  out += key;
  out += '=';
  out += std::to_string(value);
  out += "\r\n";
}

bool HasBricks(const BricksHandle& grid) {
  return grid && !grid->Empty();
}

bool HasMarks(const MarksHandle& grid) {
  return grid && !grid->Empty();
}

// "word", a line "x y c0 c1 ..." for every column with bricks, "*word"; nothing when none has.
void BrickSection(std::string& out, std::string_view word, const BricksHandle& grid) {
  if (!HasBricks(grid)) return;
  Line(out, word);
  for (std::int32_t x = 0; x < grid->SizeX(); ++x)
    for (std::int32_t y = 0; y < grid->SizeY(); ++y) {
      const TColumnView column = grid->Column({x, y});
      if (column.empty()) continue;
      out += std::to_string(x) + ' ' + std::to_string(y);
      for (TColor brick : column) out += ' ' + std::to_string(brick);
      out += "\r\n";
    }
  out += '*';
  Line(out, word);
}

// "word", a line "x y" for every marked cell, "*word"; nothing when no cell is marked.
void MarkSection(std::string& out, std::string_view word, const MarksHandle& grid) {
  if (!HasMarks(grid)) return;
  Line(out, word);
  for (std::int32_t x = 0; x < grid->SizeX(); ++x)
    for (std::int32_t y = 0; y < grid->SizeY(); ++y)
      if (grid->At({x, y})) Line(out, std::to_string(x) + ' ' + std::to_string(y));
  out += '*';
  Line(out, word);
}

void LevelBlock(std::string& out, const TLevel& e) {
  Line(out, "level " + e.Name);
  if (!e.Description.empty()) {
    Line(out, "description");
    for (const std::string& line : e.Description) Line(out, line);
    Line(out, "*description");
  }
  Key(out, "roomx", e.RoomX);
  Key(out, "roomy", e.RoomY);
  Key(out, "roomh", e.RoomH);
  Key(out, "OX", e.O.X);
  Key(out, "OY", e.O.Y);
  Key(out, "zumlox", e.Current.Zumlo.Pos.X);
  Key(out, "zumloy", e.Current.Zumlo.Pos.Y);
  Key(out, "zumloo", e.Current.Zumlo.Orientation);
  Key(out, "zlimitup", e.Current.Zumlo.Limits.Up);
  Key(out, "zoom", e.Zoom);
  Key(out, "reqzumlox", e.Request.Zumlo.Pos.X);
  Key(out, "reqzumloy", e.Request.Zumlo.Pos.Y);
  Key(out, "reqzumloo", e.Request.Zumlo.Orientation);
  BrickSection(out, "bricks", e.Current.Bricks);
  MarkSection(out, "marks", e.Current.Marks);
  BrickSection(out, "reqbricks", e.Request.Bricks);
  MarkSection(out, "reqmarks", e.Request.Marks);
  WriteTaskLines(out, e);
  Line(out, "*level");
}

}  // namespace

std::string Project::ProjectText() const {
  std::string out;
  out += "ver=";
  Line(out, kVersion);
  for (const TLevel& level : Levels) LevelBlock(out, level);
  if (cmdList_.Count() > 0) {
    Line(out, "cmds");
    for (int i = 0; i < cmdList_.Count(); ++i) {
      const TCmd& cmd = cmdList_.Cmd(i);
      Line(out, cmdList_.Name(i) + ' ' + std::to_string(cmd.Lines.size()));
      for (const std::string& line : cmd.Lines) Line(out, line);
    }
    Line(out, "*cmds");
  }
  if (defColors_.Count() > 0) {
    Line(out, "colors");
    for (const auto& entry : defColors_.Entries())
      Line(out, entry.Name + ' ' + std::to_string(RedOf(entry.Color)) + ' ' +
                    std::to_string(GreenOf(entry.Color)) + ' ' +
                    std::to_string(BlueOf(entry.Color)));
    Line(out, "*colors");
  }
  return out;
}

FileStatus Project::WriteProject(const fs::path& path) {
  Caption = PathText(path);
  const std::string text = ProjectText();
  lastReason_ = WriteWholeFile(path, text);
  if (lastReason_ != FileReason::None) return FileStatus::SavingFailed;
  // The file now holds this project whole.
  if (IsUnreadFile(path)) unreadFile_.clear();
  globals_.WasChanged = false;
  return FileStatus::Ok;
}

}  // namespace zumlo
