#include "project/task_file.h"

#include <charconv>

#include "app/words.h"
#include "project/read_limits.h"

namespace zumlo {

namespace {

namespace lim = read_limits;

constexpr char kMarker = '>';
// Forbidden words of one task.
constexpr std::size_t kMostForbidden = 1000;

void KeyLine(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  out += kMarker;
  out += value;
  out += "\r\n";
}

std::string Robot(const TZumlo& z, bool withLimit) {
  std::string text =
      std::to_string(z.Pos.X) + ' ' + std::to_string(z.Pos.Y) + ' ' + std::to_string(z.Orientation);
  if (withLimit) text += ' ' + std::to_string(z.Limits.Up);
  return text;
}

void Columns(std::string& out, std::string_view key, const BricksHandle& grid) {
  if (!grid) return;
  for (std::int32_t x = 0; x < grid->SizeX(); ++x)
    for (std::int32_t y = 0; y < grid->SizeY(); ++y) {
      const TColumnView column = grid->Column({x, y});
      if (column.empty()) continue;
      std::string text = std::to_string(x) + ' ' + std::to_string(y);
      for (TColor brick : column) text += ' ' + std::to_string(brick);
      KeyLine(out, key, text);
    }
}

void Marks(std::string& out, std::string_view key, const MarksHandle& grid) {
  if (!grid) return;
  for (std::int32_t x = 0; x < grid->SizeX(); ++x)
    for (std::int32_t y = 0; y < grid->SizeY(); ++y)
      if (grid->At({x, y})) KeyLine(out, key, std::to_string(x) + ' ' + std::to_string(y));
}

// A text line as the file holds it: a line break in it would end the line early.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// The words of a value whose blanks are tidied, as numbers; nullopt for anything else.
class Numbers {
 public:
  explicit Numbers(std::string_view value) : text_(value) {
    Unspace(text_);
    rest_ = text_;
  }
  std::optional<std::int32_t> Next(std::int64_t low, std::int64_t high) {
    if (rest_.empty()) return std::nullopt;
    const std::size_t blank = rest_.find(' ');
    const std::string_view word = rest_.substr(0, blank);
    rest_ = blank == std::string_view::npos ? std::string_view() : rest_.substr(blank + 1);
    const std::optional<std::int32_t> n = ParseInt32(word);
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string text_;
  std::string_view rest_;
};

}  // namespace

void WriteTaskLines(std::string& out, const TLevel& level) {
  const TaskRules& rules = level.Rules;
  if (rules.Limits.MaxSteps != 0)
    KeyLine(out, "taskmaxsteps", std::to_string(rules.Limits.MaxSteps));
  for (const std::string& word : rules.Limits.Forbidden) KeyLine(out, "taskforbid", OneLine(word));
  if (rules.Limits.OwnCommand) KeyLine(out, "taskowncommand", "1");
  for (const std::string& line : rules.Solution) KeyLine(out, "tasksolution", OneLine(line));
  for (const TaskRoom& room : rules.Rooms) {
    KeyLine(out, "taskroom",
            std::to_string(room.RoomX) + ' ' + std::to_string(room.RoomY) + ' ' +
                std::to_string(room.RoomH));
    if (room.Hidden) KeyLine(out, "taskhidden", "1");
    KeyLine(out, "taskzumlo", Robot(room.Start.Zumlo, true));
    KeyLine(out, "taskreqzumlo", Robot(room.Required.Zumlo, false));
    Columns(out, "taskbricks", room.Start.Bricks);
    Marks(out, "taskmarks", room.Start.Marks);
    Columns(out, "taskreqbricks", room.Required.Bricks);
    Marks(out, "taskreqmarks", room.Required.Marks);
  }
  if (!level.Program.empty()) {
    KeyLine(out, "taskstart", "");
    KeyLine(out, "taskzumlo", Robot(level.Orig.Zumlo, true));
    Columns(out, "taskbricks", level.Orig.Bricks);
    Marks(out, "taskmarks", level.Orig.Marks);
    for (const std::string& line : level.Program) KeyLine(out, "taskprogram", OneLine(line));
  }
}

TaskLineRead TaskLineReader::Read(std::string_view key, std::string_view value, TLevel& level,
                                  World& live) {
  TaskLineRead read;
  if (key.substr(0, 4) != "task" || value.empty() || value[0] != kMarker) return read;
  read.Known = true;
  value.remove_prefix(1);
  TaskRules& rules = level.Rules;
  auto fail = [&read] {
    read.Failed = true;
    return read;
  };
  auto text = [&](std::vector<std::string>& lines, std::size_t most) {
    if (lines.size() >= most) {
      read.Failed = true;
      return;
    }
    lines.emplace_back(value);
    read.TextLines = 1;
  };

  if (key == "taskmaxsteps") {
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size()) return fail();
    rules.Limits.MaxSteps = n;
  } else if (key == "taskforbid") {
    std::string word(value);
    Unspace(word);
    LowerAsciiInPlace(word);
    if (word.empty() || word.find(' ') != std::string::npos) return fail();
    if (rules.Limits.Forbidden.size() >= kMostForbidden) return fail();
    rules.Limits.Forbidden.push_back(std::move(word));
    read.TextLines = 1;
  } else if (key == "taskowncommand") {
    rules.Limits.OwnCommand = value == "1";
  } else if (key == "tasksolution") {
    text(rules.Solution, lim::kMaxCmdLines);
  } else if (key == "taskprogram") {
    text(level.Program, lim::kMaxCmdLines);
  } else if (key == "taskroom") {
    Numbers n(value);
    const auto x = n.Next(1, lim::kMaxRoomSide);
    const auto y = n.Next(1, lim::kMaxRoomSide);
    const auto h = n.Next(0, lim::kMaxRoomH);
    if (!x || !y || !h || !n.AtEnd()) return fail();
    if (static_cast<std::int64_t>(rules.Rooms.size()) + 1 >= lim::kMaxTaskRooms) {
      read.TooManyRooms = true;
      return fail();
    }
    TaskRoom room;
    room.RoomX = *x;
    room.RoomY = *y;
    room.RoomH = *h;
    for (RoomState* state : {&room.Start, &room.Required}) {
      state->Bricks = NewBricks(*x, *y);
      state->Marks = NewMarks(*x, *y);
      state->Zumlo = live.Orig.Zumlo;
      state->Zumlo.Pos = {0, 0};
      state->Zumlo.Orientation = 0;
    }
    rules.Rooms.push_back(std::move(room));
    read.Cells = std::int64_t{*x} * *y;
    target_ = Target::Room;
  } else if (key == "taskstart") {
    live.Orig.Bricks = NewBricks(live.RoomX, live.RoomY);
    live.Orig.Marks = NewMarks(live.RoomX, live.RoomY);
    target_ = Target::Own;
  } else if (target_ != Target::None) {
    // A line of the room being described.
    const bool own = target_ == Target::Own;
    TaskRoom* room = own ? nullptr : &rules.Rooms.back();
    const std::int32_t sizeX = own ? live.RoomX : room->RoomX;
    const std::int32_t sizeY = own ? live.RoomY : room->RoomY;
    RoomState& start = own ? live.Orig : room->Start;
    Numbers n(value);
    if (key == "taskzumlo" || key == "taskreqzumlo") {
      if (own && key == "taskreqzumlo") return read;
      TZumlo& z = key == "taskzumlo" ? start.Zumlo : room->Required.Zumlo;
      const auto x = n.Next(0, sizeX - 1);
      const auto y = n.Next(0, sizeY - 1);
      const auto o = n.Next(0, 3);
      if (!x || !y || !o) return fail();
      z.Pos = {*x, *y};
      z.Orientation = static_cast<std::uint8_t>(*o);
      if (key == "taskzumlo") {
        const auto up = n.Next(INT32_MIN, INT32_MAX);
        if (!up) return fail();
        z.Limits.Up = *up;
        if (room) room->Required.Zumlo.Limits.Up = *up;
      }
    } else if (key == "taskbricks" || key == "taskreqbricks" || key == "taskmarks" ||
               key == "taskreqmarks") {
      const bool required = key == "taskreqbricks" || key == "taskreqmarks";
      if (own && required) return read;
      RoomState& state = required ? room->Required : start;
      const auto x = n.Next(0, sizeX - 1);
      const auto y = n.Next(0, sizeY - 1);
      if (!x || !y) return fail();
      if (key == "taskmarks" || key == "taskreqmarks") {
        if (!n.AtEnd()) return fail();
        state.Marks->Set({*x, *y}, true);
      } else {
        const TPoint cell{*x, *y};
        do {
          if (state.Bricks->Height(cell) >= lim::kMaxColumnBricks) return fail();
          const auto brick = n.Next(0, 0xFFFFFF);
          if (!brick) return fail();
          state.Bricks->Push(cell, *brick);
          ++read.Bricks;
        } while (!n.AtEnd());
      }
    } else if (key == "taskhidden") {
      if (room) room->Hidden = value == "1";
    } else {
      read.Known = false;
    }
  } else {
    read.Known = false;
  }
  return read;
}

}  // namespace zumlo
