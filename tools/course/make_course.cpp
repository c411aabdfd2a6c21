// Makes the course's projects from its source (course_source.h) with Zumlo's own core: every
// room's start state is built by running its lines, and every required state by running the
// English reference solution from that start, so no room is typed by hand.
//
//   zumlo-make-course OUT_DIR CHAPTER.course...
//     writes OUT_DIR/sk/NAME.zpf and OUT_DIR/en/NAME.zpf for every chapter: the pupil's
//     projects, without the solutions.
//   zumlo-make-course --solved OUT_DIR CHAPTER.course...
//     writes, for the tests, what a pupil who solved every task would hand in: OUT_DIR/LANG/
//     NAME.zpf (each task's room as that language's solution leaves it, the solutions' own
//     commands in the dictionary) and OUT_DIR/LANG/NAME-N.txt (the typed lines of task N, for
//     the tasks that need no command of their own); and checks every room of every task: the
//     start is not already as required, both languages' solutions run without an error, use no
//     forbidden word, define a command where the task asks for one, and leave the same room.
// Exit status 0, 1 when a check fails, 2 for a source that cannot be read or a file not written.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/colors.h"
#include "app/texts.h"
#include "course_source.h"
#include "lang/run_host.h"
#include "project/solution_check.h"
#include "session.h"

#ifdef __EMSCRIPTEN__
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using namespace zumlo;
using namespace zumlo::course;

namespace {

// Statements one line of a solution or of a room's start may take.
constexpr std::uint64_t kMaxSteps = 1'000'000;

struct Failure {
  std::string Message;
};

// Remembers how the last run ended.
class BuildHost final : public HeadlessHost {
 public:
  void RunEnded(const RunOutcome& outcome) override { ended_ = outcome; }
  void Forget() { ended_.reset(); }
  const std::optional<RunOutcome>& Ended() const { return ended_; }

 private:
  std::optional<RunOutcome> ended_;
};

RoomState CopyOf(const RoomState& state) {
  return {std::make_shared<TBricks>(*state.Bricks), std::make_shared<TMarks>(*state.Marks),
          state.Zumlo};
}

// The definitions in `lines`, one after another, each from its head ("prikaz NAME") to its end
// word.
std::vector<std::pair<std::string, TCmd>> Definitions(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, TCmd>> definitions;
  for (const std::string& line : lines) {
    if (definitions.empty() || (!definitions.back().second.Lines.empty() &&
                                definitions.back().second.Lines.back().starts_with('*'))) {
      const std::size_t blank = line.find(' ');
      definitions.push_back({blank == line.npos ? std::string{} : line.substr(blank + 1), {}});
    }
    definitions.back().second.Lines.push_back(line);
  }
  return definitions;
}

// Runs `lines` in language `lang` on a room of `size` that starts as `start` (a new room when
// empty), with `commands` and `colors`; the room as they leave it.
RoomState Run(int lang, const RoomSource& size, const std::optional<RoomState>& start,
              const std::vector<std::string>& lines, const std::vector<std::string>& commands,
              const std::vector<NamedColor>& colors, const std::string& what) {
  SetLang(static_cast<TLang>(lang));
  Session s;
  BuildHost host;
  s.interpreter.SetHost(host);
  s.random.Seed(0);
  for (const NamedColor& color : colors)
    s.DefColors.AddColor(color.Name, MakeColor(color.Red, color.Green, color.Blue));
  s.project.ResizeRoom(size.Length, size.Width, size.Height);
  if (start) s.world.Current = CopyOf(*start);
  for (auto& [name, cmd] : Definitions(commands)) s.cmdList.Add(name, std::move(cmd));
  for (const std::string& line : lines) {
    host.Forget();
    s.interpreter.SetStepLimit(kMaxSteps);
    s.TypeLine(line);
    while (host.TimerRunning()) s.interpreter.Timer1Timer();
    const RunOutcome outcome = host.Ended().value_or(RunOutcome{});
    if (outcome.End != RunEnd::Finished)
      throw Failure{what + ": \"" + line +
                    "\" ends with: " + (outcome.Message.empty() ? "no finish" : outcome.Message)};
  }
  return CopyOf(s.world.Current);
}

struct BuiltRoom {
  RoomState Start;
  RoomState Required;               // from the English solution
  std::array<RoomState, 2> Solved;  // from each language's solution
};

std::string Where(const ChapterSource& chapter, const TaskSource& task, std::size_t room) {
  return chapter.File.filename().string() + ":" + std::to_string(task.Line) + " (" +
         task.Name[kEn] + ", room " + std::to_string(room + 1) + ")";
}

BuiltRoom BuildRoom(const ChapterSource& chapter, const TaskSource& task, std::size_t index) {
  const RoomSource& room = task.Rooms[index];
  const std::string where = Where(chapter, task, index);
  BuiltRoom built;
  built.Start = Run(kEn, room, std::nullopt, room.Start, {}, chapter.Colors[kEn], where + " start");
  for (int lang = 0; lang < 2; ++lang)
    built.Solved[lang] = Run(lang, room, built.Start, task.Solution[lang], task.Commands[lang],
                             chapter.Colors[lang], where + " " + kLangCodes[lang] + " solution");
  built.Required = CopyOf(built.Solved[kEn]);
  return built;
}

bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Every word of `lines` that `forbidden` holds.
std::vector<std::string> ForbiddenUsed(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& forbidden) {
  std::vector<std::string> used;
  for (const std::string& line : lines) {
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t begin = line.find_first_not_of(' ', pos);
      if (begin == line.npos) break;
      const std::size_t end = std::min(line.find(' ', begin), line.size());
      const std::string_view word(line.data() + begin, end - begin);
      for (const std::string& f : forbidden)
        if (SameWord(word, f)) used.emplace_back(word);
      pos = end;
    }
  }
  return used;
}

// The checks of --solved for one task; every problem goes to `problems`.
void CheckTask(const ChapterSource& chapter, const TaskSource& task,
               const std::vector<BuiltRoom>& rooms, std::vector<std::string>& problems) {
  for (int lang = 0; lang < 2; ++lang) {
    std::vector<std::string> program = task.Solution[lang];
    program.insert(program.end(), task.Commands[lang].begin(), task.Commands[lang].end());
    for (const std::string& word : ForbiddenUsed(program, task.Forbidden))
      problems.push_back(Where(chapter, task, 0) + ": the " + kLangCodes[lang] +
                         " solution uses the forbidden word " + word);
  }
  for (int lang = 0; lang < 2; ++lang)
    if (task.OwnCommand && task.Commands[lang].empty())
      problems.push_back(Where(chapter, task, 0) + ": the " + kLangCodes[lang] +
                         " solution defines no command of its own");
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    if (CompareStates(rooms[i].Start, rooms[i].Required).empty())
      problems.push_back(Where(chapter, task, i) + ": the room starts as required");
    if (!CompareStates(rooms[i].Solved[kSk], rooms[i].Solved[kEn]).empty())
      problems.push_back(Where(chapter, task, i) +
                         ": the Slovak and the English solution leave different rooms");
  }
}

// The origin and zoom that show `room` whole and in the middle of the window's room picture at
// its usual size (968 by 524 pixels), a little smaller so that a smaller window shows it too.
std::array<std::int32_t, 3> ViewFor(const RoomSource& room) {
  constexpr std::int32_t kWidth = 968, kHeight = 524, kFitWidth = 760, kFitHeight = 400;
  // One zoom step: a cell is 10 pixels along x, 5 across and up along y, a brick 5 high.
  const std::int32_t across = 10 * room.Length + 5 * room.Width;
  const std::int32_t high = 5 * room.Height + 5 * room.Width;
  const std::int32_t zoom = std::clamp(std::min(kFitWidth / across, kFitHeight / high), 1, 8);
  return {(kWidth - across * zoom) / 2 + 5 * room.Width * zoom,
          (kHeight - high * zoom) / 2 + 5 * room.Height * zoom, zoom};
}

void SetColors(Session& s, const std::vector<NamedColor>& colors) {
  for (const NamedColor& color : colors)
    s.DefColors.AddColor(color.Name, MakeColor(color.Red, color.Green, color.Blue));
}

// Writes the project of `chapter` in `lang`: the pupil's (`solved` false) or the one a pupil who
// ran every solution would save.
void WriteChapter(const ChapterSource& chapter, const std::vector<std::vector<BuiltRoom>>& built,
                  int lang, bool solved, const fs::path& file) {
  SetLang(static_cast<TLang>(lang));
  Session s;
  SetColors(s, chapter.Colors[lang]);
  for (std::size_t t = 0; t < chapter.Tasks.size(); ++t) {
    const TaskSource& task = chapter.Tasks[t];
    const RoomSource& room = task.Rooms.front();
    const BuiltRoom& first = built[t].front();
    s.project.AddTask(task.Name[lang], 360);
    s.project.ResizeRoom(room.Length, room.Width, room.Height);
    const std::array<std::int32_t, 3> view = task.View.value_or(ViewFor(room));
    s.view.O = {view[0], view[1]};
    s.view.SetZoom(view[2]);
    s.world.Current = CopyOf(solved ? first.Solved[lang] : first.Start);
    s.world.Orig = CopyOf(first.Start);
    s.world.Request = CopyOf(first.Required);
    s.project.SetDescription(task.About[lang]);
    s.project.SaveLevel();
    // The further rooms (the last of three or more hidden), the limits, and for a pupil who
    // solved it the program as typed.
    TLevel& level = s.project.Levels.at(s.project.LevelID);
    for (std::size_t r = 1; r < task.Rooms.size(); ++r)
      level.Rules.Rooms.push_back({task.Rooms[r].Length, task.Rooms[r].Width,
                                   task.Rooms[r].Height, CopyOf(built[t][r].Start),
                                   CopyOf(built[t][r].Required),
                                   task.Rooms.size() > 2 && r + 1 == task.Rooms.size()});
    for (std::string word : task.Forbidden) {
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      level.Rules.Limits.Forbidden.push_back(word);
    }
    level.Rules.Limits.OwnCommand = task.OwnCommand;
    if (solved) level.Program = task.Solution[lang];
    if (!solved) continue;
    for (auto& [name, cmd] : Definitions(task.Commands[lang])) {
      if (const TCmd* had = s.cmdList.Find(name)) {
        if (had->Lines != cmd.Lines)
          throw Failure{Where(chapter, task, 0) + ": two different solutions' commands named " +
                        name};
        continue;
      }
      s.cmdList.Add(name, std::move(cmd));
    }
  }
  s.project.ChooseTask(0);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (s.project.WriteProject(file) != FileStatus::Ok)
    throw Failure{file.string() + ": cannot be written"};
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
  if (!out.flush()) throw Failure{file.string() + ": cannot be written"};
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // Run by Node.js for the web build, where the file mask starts as 0777: the projects are
  // written readable, as natively.
  ::umask(022);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool solved = !args.empty() && args.front() == "--solved";
  if (solved) args.erase(args.begin());
  if (args.size() < 2) {
    std::cerr << "usage: zumlo-make-course [--solved] OUT_DIR CHAPTER.course...\n";
    return 2;
  }
  const fs::path out = args.front();
  std::vector<std::string> problems;
  try {
    for (std::size_t a = 1; a < args.size(); ++a) {
      std::string error;
      const std::optional<ChapterSource> chapter = ReadChapter(args[a], error);
      if (!chapter) {
        std::cerr << "zumlo-make-course: " << error << '\n';
        return 2;
      }
      std::vector<std::vector<BuiltRoom>> built;
      for (const TaskSource& task : chapter->Tasks) {
        std::vector<BuiltRoom>& rooms = built.emplace_back();
        for (std::size_t r = 0; r < task.Rooms.size(); ++r)
          rooms.push_back(BuildRoom(*chapter, task, r));
        if (solved) CheckTask(*chapter, task, rooms, problems);
      }
      for (int lang = 0; lang < 2; ++lang) {
        const fs::path folder = out / kLangCodes[lang];
        const std::string& name = chapter->Project[lang];
        WriteChapter(*chapter, built, lang, solved, folder / (name + ".zpf"));
        if (!solved) continue;
        for (std::size_t t = 0; t < chapter->Tasks.size(); ++t)
          if (chapter->Tasks[t].Commands[lang].empty())
            WriteLines(folder / (name + "-" + std::to_string(t + 1) + ".txt"),
                       chapter->Tasks[t].Solution[lang]);
      }
    }
  } catch (const Failure& failure) {
    std::cerr << "zumlo-make-course: " << failure.Message << '\n';
    return 1;
  }
  for (const std::string& problem : problems) std::cerr << "zumlo-make-course: " << problem << '\n';
  return problems.empty() ? 0 : 1;
}
