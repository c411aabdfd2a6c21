#include "task_cmd.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "app/config.h"
#include "app/text_lines.h"
#include "app/texts.h"
#include "cli.h"
#include "app/words.h"
#include "options.h"
#include "project/read_limits.h"
#include "project/task_check.h"
#include "session.h"

namespace zumlo::cli {

namespace {

constexpr const char* kAbout =
    "Makes a task of TASKS.zpf test a program, not just one room: adds start rooms to it, sets\n"
    "its reference solution and its limits, and writes the project back (or to --output).\n"
    "Each added room is the first task of a project file (or the room of a 2.0 or 2.1 file):\n"
    "its size, its room as the start state and its required state. With a solution, the\n"
    "solution runs from the start of every room of the task and its result becomes that room's\n"
    "required state, as the window's \"Make required rooms from the solution\" does.\n";

constexpr const char* kNotes =
    "Afterwards a line tells what the task holds. A pupil's program is then checked in every\n"
    "room: the window says \"Task solved.\" only when every room comes out as required and no\n"
    "limit was broken, and zumlo-cli grade and run --check run it on every room.\n"
    "\n"
    "Exit status: 0 when the project was written; 1 when the solution did not end well in a\n"
    "room (nothing is written); 2 for wrong options or a file that cannot be read or written.\n"
    "\n"
    "Examples:\n"
    "  zumlo-cli task tasks.zpf --task 2 --add-room room2.zpf --add-room room3.zpf \\\n"
    "      --hide-room 3 --solution wall.txt --forbid presun --max-steps 500\n"
    "  zumlo-cli task tasks.zpf --task 1 --clear-limits --own-command\n";

struct TaskOptions {
  std::optional<std::string> project;
  std::optional<std::uint32_t> task;
  std::vector<std::string> addRooms;
  std::vector<std::uint32_t> removeRooms, hideRooms, showRooms;
  std::optional<std::string> solution;
  std::vector<std::string> forbid;
  std::optional<std::uint64_t> maxSteps;
  bool ownCommand = false;
  bool clearLimits = false;
  std::optional<std::string> output;
  std::optional<TLang> lang;
};

OptionReader RoomNumbers(std::string name, std::vector<std::uint32_t>& rooms) {
  return [name, &rooms](const std::string& value) -> std::optional<std::string> {
    const std::optional<std::uint64_t> n = ParseUInt64(value);
    if (!n || *n < 2 || *n > static_cast<std::uint64_t>(read_limits::kMaxTaskRooms))
      return name + " needs a room number from 2 (room 1 is the task's own), not '" + value + "'";
    rooms.push_back(static_cast<std::uint32_t>(*n));
    return std::nullopt;
  };
}

CommandLine TaskCommandLine(TaskOptions& o) {
  CommandLine line{"task", "TASKS.zpf [--task N] [options]", kAbout, {}, kNotes, {}, {}};
  line.options.push_back(TaskOption(o.task));
  line.options.push_back(
      {{"--add-room"},
       "ROOM.zpf",
       "add the room of ROOM.zpf's first task after the task's rooms; may be repeated",
       [&o](const std::string& value) -> std::optional<std::string> {
         o.addRooms.push_back(value);
         return std::nullopt;
       }});
  line.options.push_back({{"--remove-room"},
                          "N",
                          "remove room N (counted from 1, before rooms are added); may be repeated",
                          RoomNumbers("--remove-room", o.removeRooms)});
  line.options.push_back({{"--hide-room"},
                          "N",
                          "hide room N from the pupil (after rooms are added and removed); may be "
                          "repeated",
                          RoomNumbers("--hide-room", o.hideRooms)});
  line.options.push_back({{"--show-room"},
                          "N",
                          "let the pupil see room N again; may be repeated",
                          RoomNumbers("--show-room", o.showRooms)});
  line.options.push_back(
      {{"--solution"},
       "FILE",
       "the reference solution: FILE's lines, read as run -f reads them; the required state of "
       "every room is then made from it",
       [&o](const std::string& value) -> std::optional<std::string> {
         if (o.solution) return "--solution given more than once";
         o.solution = value;
         return std::nullopt;
       }});
  line.options.push_back(
      {{"--forbid"},
       "WORD",
       "forbid a statement word, in both languages' spellings (presun forbids move too), also "
       "inside the user commands a line calls; may be repeated",
       [&o](const std::string& value) -> std::optional<std::string> {
         if (SpellingsOfWord(value).empty() || value.find(' ') != std::string::npos)
           return "--forbid needs a statement word of Zumlo's language such as presun or move, "
                  "not '" +
                  value + "'";
         o.forbid.push_back(LowerAscii(value));
         return std::nullopt;
       }});
  line.options.push_back(
      {{"--max-steps"},
       "N",
       "the most statements one run (one typed line) may carry out; 0 takes the limit away",
       [&o](const std::string& value) -> std::optional<std::string> {
         const std::optional<std::uint64_t> n = ParseUInt64(value);
         if (!n) return "--max-steps needs a number, not '" + value + "'";
         o.maxSteps = *n;
         return std::nullopt;
       }});
  line.options.push_back(FlagOption(
      "--own-command", "a program must define a command of its own and use it", o.ownCommand));
  line.options.push_back(FlagOption(
      "--clear-limits",
      "take the task's limits away first (the forbidden words, the most statements, the own "
      "command), so that the options above set them anew",
      o.clearLimits));
  line.options.push_back(
      {{"-o", "--output"},
       "OUT.zpf",
       "write the project to OUT.zpf instead of TASKS.zpf (a file already there is replaced only "
       "once the new one is complete)",
       [&o](const std::string& value) -> std::optional<std::string> {
         if (o.output) return "--output given more than once";
         o.output = value;
         return std::nullopt;
       }});
  line.options.push_back(LangOption(o.lang));
  line.Positional("TASKS.zpf", ProjectArgument(o.project));
  return line;
}

// Reads `name` into `session`; a message and false when it cannot be read.
bool Open(Session& session, const std::string& name, std::ostream& err) {
  const FileOutcome read = session.project.Otvor(PathFromUtf8(name));
  if (read.Status == FileStatus::Ok) return true;
  err << "zumlo-cli task: " << name << ": " << *FileStatusMessage(read.Status).Text;
  if (read.Reason != FileReason::None) err << ' ' << FileReasonText(read.Reason);
  if (read.Line > 0) err << " (line " << read.Line << ")";
  err << '\n';
  return false;
}

// What the task now holds, in one line.
std::string Summary(const TLevel& task, std::uint32_t number) {
  std::string text = "task " + std::to_string(number) + " \"" + task.Name +
                     "\": " + std::to_string(RoomCountOf(task)) + " room" +
                     (RoomCountOf(task) == 1 ? "" : "s");
  std::string hidden;
  for (std::size_t r = 0; r < task.Rules.Rooms.size(); ++r)
    if (task.Rules.Rooms[r].Hidden) hidden += (hidden.empty() ? "" : ", ") + std::to_string(r + 2);
  if (!hidden.empty()) text += " (hidden: " + hidden + ")";
  if (!task.Rules.Solution.empty())
    text += ", a solution of " + std::to_string(task.Rules.Solution.size()) + " line" +
            (task.Rules.Solution.size() == 1 ? "" : "s");
  const TaskLimits& limits = task.Rules.Limits;
  for (const std::string& word : limits.Forbidden) text += ", forbids " + word;
  if (limits.MaxSteps != 0)
    text += ", at most " + std::to_string(limits.MaxSteps) + " statements a run";
  if (limits.OwnCommand) text += ", a command of its own";
  return text + "\n";
}

}  // namespace

int TaskCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TaskOptions o;
  const CommandLine line = TaskCommandLine(o);
  switch (ReadCommandLine(line, args, err)) {
    case CommandLineRead::Refused: return kExitUsage;
    case CommandLineRead::Help: out << HelpText(line); return kExitOk;
    case CommandLineRead::Go: break;
  }
  if (!o.project) return RefuseUsage("task", "the project (TASKS.zpf) is missing", err);
  const std::uint32_t number = o.task.value_or(1);

  SetLang(TLang::LANG_EN);
  Session session;
  ReadZumloIni(session.DefColors);
  if (o.lang) SetLang(*o.lang);
  if (!Open(session, *o.project, err)) return kExitUsage;
  Project& project = session.project;
  const int count = project.LevelListCount();
  if (number > static_cast<std::uint32_t>(count))
    return RefuseUsage("task",
                       "--task " + std::to_string(number) + ": the project has " +
                           (count == 0 ? std::string("no task list")
                                       : std::to_string(count) + (count == 1 ? " task" : " tasks")),
                       err);
  project.ChooseTask(static_cast<int>(number) - 1);

  // The rooms to add, read before anything changes.
  std::vector<TaskRoom> added;
  for (const std::string& name : o.addRooms) {
    Session room;
    room.DefColors = session.DefColors;
    if (!Open(room, name, err)) return kExitUsage;
    if (room.project.LevelListCount() > 0) room.project.ChooseTask(0);
    room.project.StoreCurrentTask();
    const TLevel& level = room.project.Levels.at(room.project.LevelID);
    TaskRoom r;
    r.RoomX = level.RoomX;
    r.RoomY = level.RoomY;
    r.RoomH = level.RoomH;
    r.Start = DeepCopy(level.Current);
    r.Required = DeepCopy(level.Request);
    added.push_back(std::move(r));
  }
  std::vector<std::string> solution;
  if (o.solution) {
    TypedLineFile read = ReadTypedLineFile(PathFromUtf8(*o.solution));
    if (read.status != TypedLineFile::Status::Read) {
      err << "zumlo-cli task: cannot read '" << *o.solution << "'\n";
      return kExitUsage;
    }
    for (std::string& l : read.lines) {
      Unspace(l);
      if (!l.empty()) solution.push_back(std::move(l));
    }
  }

  TLevel& task = project.Levels.at(project.LevelID);
  std::vector<TaskRoom>& rooms = task.Rules.Rooms;
  std::vector<std::uint32_t> removed = o.removeRooms;
  std::sort(removed.rbegin(), removed.rend());
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  for (std::uint32_t r : removed) {
    if (r - 1 > rooms.size())
      return RefuseUsage("task",
                         "--remove-room " + std::to_string(r) + ": the task has " +
                             std::to_string(rooms.size() + 1) + " rooms",
                         err);
    rooms.erase(rooms.begin() + (r - 2));
  }
  std::int64_t cells = project.HeldCells();
  for (TaskRoom& r : added) {
    cells += std::int64_t{r.RoomX} * r.RoomY;
    if (static_cast<std::int64_t>(rooms.size()) + 1 >= read_limits::kMaxTaskRooms ||
        cells > read_limits::kMaxHeldCells) {
      err << "zumlo-cli task: " << LMsgProjectTooLarge << '\n';
      return kExitUsage;
    }
    rooms.push_back(std::move(r));
  }
  for (auto [list, hidden] : {std::pair{&o.hideRooms, true}, std::pair{&o.showRooms, false}})
    for (std::uint32_t r : *list) {
      if (r - 1 > rooms.size())
        return RefuseUsage("task",
                           std::string(hidden ? "--hide-room " : "--show-room ") +
                               std::to_string(r) + ": the task has " +
                               std::to_string(rooms.size() + 1) + " rooms",
                           err);
      rooms[r - 2].Hidden = hidden;
    }
  TaskLimits& limits = task.Rules.Limits;
  if (o.clearLimits) limits = {};
  for (const std::string& word : o.forbid)
    if (std::find(limits.Forbidden.begin(), limits.Forbidden.end(), word) == limits.Forbidden.end())
      limits.Forbidden.push_back(word);
  if (o.maxSteps) limits.MaxSteps = *o.maxSteps;
  if (o.ownCommand) limits.OwnCommand = true;
  if (o.solution) task.Rules.Solution = solution;

  // A new solution, or new rooms of a task that has one, make the required rooms anew.
  if (!task.Rules.Solution.empty() && (o.solution || !added.empty())) {
    std::string message;
    const bool made = MakeRequiredRooms(session, message);
    if (!made) {
      err << "zumlo-cli task: " << message << '\n';
      return kExitRunFailed;
    }
  }

  const std::string target = o.output.value_or(*o.project);
  project.StoreCurrentTask();
  if (project.WriteProject(PathFromUtf8(target)) != FileStatus::Ok) {
    err << "zumlo-cli task: " << target << ": " << LMsgSaveError << ' '
        << FileReasonText(project.LastFileReason()) << '\n';
    return kExitUsage;
  }
  out << Summary(project.Levels.at(project.LevelID), number);
  return kExitOk;
}

}  // namespace zumlo::cli
