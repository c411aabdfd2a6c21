#pragma once
// The course's source: one file per project of the course (a chapter), which names the chapter's
// Slovak and English project files and holds its tasks. Each task has its name, description,
// reference solution and solution's own commands in both languages, and one or more rooms; a
// room is a size and the English lines that build its start state from an empty room (run by
// Zumlo itself, so no room is typed by hand). The first room is the one the pupil sees.
//
//   # a comment                 project sk 01-prve-kroky      project en 01-first-steps
//   color sk cervena 255 0 0    color en red 255 0 0
//   task
//   name sk Dva kroky           name en Two steps
//   about sk A line of the description.   (one line of the description box per line)
//   room 6 4 5                  (length, width, height; a new room of the task)
//   start move 1 1              (an English line run in that room, in order)
//   view 80 100 4               (optional: the origin and zoom; else the room is centred)
//   forbid presun move          (statement words the task forbids, in both languages)
//   own-command                 (the program must define a command of its own and use it)
//   cmd sk prikaz vpravo        (lines of the solution's own commands, in dictionary form)
//   solve sk krok krok          (the solution's typed lines, in order)
//   *task

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zumlo::course {

// The two languages of the course, in the order of TLang.
enum Lang : int { kSk = 0, kEn = 1 };
inline constexpr std::array<const char*, 2> kLangCodes{"sk", "en"};

struct RoomSource {
  std::int32_t Length = 0, Width = 0, Height = 0;
  std::vector<std::string> Start;  // English typed lines
};

struct NamedColor {
  std::string Name;
  int Red = 0, Green = 0, Blue = 0;
};

struct TaskSource {
  int Line = 0;  // where the task starts, for messages
  std::array<std::string, 2> Name;
  std::array<std::vector<std::string>, 2> About;
  std::array<std::vector<std::string>, 2>
      Commands;  // dictionary lines, definitions one after another
  std::array<std::vector<std::string>, 2> Solution;
  std::vector<RoomSource> Rooms;
  std::vector<std::string> Forbidden;
  bool OwnCommand = false;
  std::optional<std::array<std::int32_t, 3>> View;  // origin x, y and zoom
};

struct ChapterSource {
  std::filesystem::path File;
  std::array<std::string, 2> Project;  // file names without ".zpf"
  std::array<std::vector<NamedColor>, 2> Colors;
  std::vector<TaskSource> Tasks;
};

// Reads one chapter; on failure `error` names the file, the line and what is wrong.
std::optional<ChapterSource> ReadChapter(const std::filesystem::path& file, std::string& error);

}  // namespace zumlo::course
