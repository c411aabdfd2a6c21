#include "run_cmd.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <utility>

#include "app/config.h"
#include "app/safe_text.h"
#include "app/settings.h"
#include "app/text_lines.h"
#include "cli.h"
#include "app/words.h"
#include "options.h"
#include "grading.h"
#include "project/project.h"
#include "project/solution_check.h"
#include "project/task_check.h"
#include "render/view.h"
#include "session.h"

namespace zumlo::cli {

namespace {

constexpr const char* kAbout =
    "Runs programs of Zumlo's language without a window, as if each line had been typed into\n"
    "the input line of Zumlo's main window and run to its end before the next. Zumlo starts in\n"
    "the default room (20 by 10 cells, 10 high) at the corner (0, 0), facing along x.\n";

constexpr const char* kNotes =
    "What is printed is what the history under Zumlo's room would show: every typed line with\n"
    "its spaces tidied up (empty lines are skipped), and after a line whose program failed the\n"
    "error framed as \"!!! message. !!!\"; control characters are written out (\\n, \\e,\n"
    "\\x07 ...), so that no file of typed lines moves the cursor or erases what was printed.\n"
    "Each pause statement prints one line with what the debug window shows at that moment, and\n"
    "the program then goes on as if the continue button had been pressed:\n"
    "  debug: last=WORD next=WORD iteration=N wall=V free=V brick=V marker=V\n"
    "where V is the language's word for true or false.\n"
    "\n"
    "PROJECT.zpf is a project file as Zumlo saves it (versions 2.0 to 2.4). The lines run on\n"
    "its task chosen with --task, with the project's user commands and colours; a project of\n"
    "version 2.0 or 2.1 has no task list, and the lines run on the room it holds. User commands\n"
    "and conditions come from the project; typed lines cannot define them. A project that\n"
    "cannot be read prints Zumlo's reading-failed message (and the line where reading\n"
    "stopped) and ends with exit status 2.\n"
    "\n"
    "Exit status: 0 when every line ran without error (and, with --check, the task is solved),\n"
    "1 when at least one program ended with an error (the later lines still run), 2 for wrong\n"
    "options or a file that cannot be read or written, 3 when --check finds the task not solved\n"
    "and no program ended with an error.\n"
    "\n"
    "Examples:\n"
    "  zumlo-cli run --lang sk -e \"opakuj 3 krat krok *opakuj vlavo\"\n"
    "  zumlo-cli run project.zpf --task 2 -f solution.txt --check\n";

// The command line of run, filling in `options`.
CommandLine RunCommandLineTable(RunOptions& options) {
  CommandLine line{"run", "[PROJECT.zpf] [options]", kAbout, {}, kNotes, {}, {}};
  AddRunLineOptions(line, options,
                    "no limit, so a program that never ends runs until you press Ctrl+C; with "
                    "--check 10000000, so that checking a pupil's program always comes to an "
                    "end");
  line.options.push_back(
      {{"--save"},
       "OUT.zpf",
       "after the lines, store the current task and write the whole project to OUT.zpf exactly "
       "as Zumlo's save command does (a file already there is replaced only once the new one is "
       "complete)",
       [&options](const std::string& value) -> std::optional<std::string> {
         if (options.save) return "--save given more than once";
         options.save = value;
         return std::nullopt;
       }});
  line.options.push_back(FlagOption(
      "--check",
      "after the lines, compare the task's current state with its required state (bricks with "
      "their colours, marks, Zumlo's cell and direction): prints \"solved\" when they agree, "
      "otherwise one line per difference, such as \"cell (2, 4): bricks #FFFF00, required "
      "#FFFF00 red\" or \"Zumlo: facing right (+x), required facing to the back (-y)\". A task of "
      "several rooms has the same lines run on each of its other rooms too, from its start, and "
      "each line begins with its room (\"room 2 of 3: solved\"); a broken limit of the task is "
      "printed as its message",
      options.check));
  return line;
}

// Prints the history, remembers failures and notices pause statements. The typed lines (and
// the messages that repeat their words) are printed with their control characters written out,
// so that a file of typed lines cannot move the terminal's cursor, erase lines or forge output.
class CliHost final : public HeadlessHost {
 public:
  explicit CliHost(std::ostream& out) : out_(out) {}

  void AppendHistory(const std::string& line) override { out_ << TerminalText(line) << '\n'; }
  void ShowErrorDialog(const std::string&, const std::string&) override { failed_ = true; }
  void SetDebugWindowVisible(bool visible) override {
    if (visible) pauseShown_ = true;
    HeadlessHost::SetDebugWindowVisible(visible);
  }

  // True once after the debug window was shown.
  bool TakePause() { return std::exchange(pauseShown_, false); }
  bool Failed() const { return failed_; }

 private:
  std::ostream& out_;
  bool failed_ = false;
  bool pauseShown_ = false;
};

void PrintDebug(std::ostream& out, const TDebugValues& v) {
  out << "debug: last=" << TerminalText(v.LastCmd) << " next=" << TerminalText(v.NextCmd)
      << " iteration=" << v.Iteration << " wall=" << v.Stena << " free=" << v.Volno
      << " brick=" << v.Tehla << " marker=" << v.Znacka << '\n';
}

// One line as the input line runs it: tidied, shown, run slow, then the timer driven until the
// run ends. A pause prints the debug window and continues.
void TypeLine(Session& session, CliHost& host, const std::string& line, std::ostream& out) {
  if (!session.TypeLine(line)) return;
  session.interpreter.RunToEnd([&] {
    if (host.TakePause()) PrintDebug(out, host.DebugValues());
  });
}

// What follows the lines: the check against the required state, the save, the exit status.
int Finish(Session& session, const RunOptions& options, const std::vector<std::string>& lines,
           int linesStatus, std::ostream& out, std::ostream& err) {
  int status = linesStatus;
  if (options.check) {
    const TLevel& task = session.project.Levels.at(session.project.LevelID);
    const int rooms = RoomCountOf(task);
    // Each room's lines begin with its name when the task has several.
    auto room = [rooms](int r) {
      return rooms == 1 ? std::string()
                        : "room " + std::to_string(r + 1) + " of " + std::to_string(rooms) + ": ";
    };
    bool solved = true;
    // "solved" is the same in both languages, so that scripts can look for it.
    // Of several rooms, one whose required state is its start asks for nothing.
    auto asksNothing = [&](int r) {
      const RoomToRun of = RoomOf(task, r);
      return rooms > 1 && CompareStates(of.Start, of.Required).empty();
    };
    const std::vector<Difference> differences =
        asksNothing(0) ? std::vector<Difference>() : CompareWithRequest(session.world);
    if (differences.empty()) out << room(0) << "solved\n";
    for (const Difference& difference : differences)
      out << room(0) << TerminalText(DifferenceText(difference, session.DefColors)) << '\n';
    solved = differences.empty();
    // The other rooms of the task, each from its start, with the same lines.
    RoomRunBounds bounds;
    bounds.MaxSteps = options.maxSteps;
    bounds.StopAtError = false;
    bounds.Seed = options.seed.value_or(kGradeSeed);
    for (int r = 1; r < rooms; ++r) {
      if (asksNothing(r)) {
        out << room(r) << "solved\n";
        continue;
      }
      const RoomRun run = RunInRoom(RoomOf(task, r), task.Rules.Limits, session.cmdList,
                                    session.DefColors, lines, bounds);
      if (run.Ended == RoomRun::End::Limit || run.Ended == RoomRun::End::Bound)
        out << room(r) << run.Message << '\n';
      else if (run.Differences.empty())
        out << room(r) << "solved\n";
      for (const Difference& difference : run.Differences)
        if (run.Ended == RoomRun::End::Finished)
          out << room(r) << TerminalText(DifferenceText(difference, session.DefColors)) << '\n';
      solved = solved && run.Solved();
    }
    if (task.Rules.Limits.OwnCommand && !UsesOwnCommand(session.cmdList, lines)) {
      out << LTaskOwnCommand << '\n';
      solved = false;
    }
    if (!solved && status == kExitOk) status = kExitUnsolved;
  }
  if (options.save) {
    session.project.StoreCurrentTask();
    const std::filesystem::path target = PathFromUtf8(*options.save);
    // The file the project came from but could not be read whole keeps what was not read.
    const bool unread = session.project.IsUnreadFile(target);
    const FileStatus saved =
        unread ? FileStatus::SavingFailed : session.project.WriteProject(target);
    if (saved != FileStatus::Ok) {
      err << "zumlo-cli run: " << TerminalText(*options.save) << ": "
          << *FileStatusMessage(saved).Text << ' '
          << FileReasonText(unread ? FileReason::NotReadWhole : session.project.LastFileReason())
          << '\n';
      status = kExitUsage;
    }
  }
  return status;
}

}  // namespace

std::optional<int> LoadProject(Session& session, const RunOptions& options, std::ostream& err,
                               std::string_view command) {
  if (!options.project) return std::nullopt;
  const FileOutcome read = session.project.Otvor(PathFromUtf8(*options.project));
  if (read.Status != FileStatus::Ok) {
    err << "zumlo-cli " << command << ": " << TerminalText(*options.project) << ": "
        << *FileStatusMessage(read.Status).Text;
    if (read.Reason != FileReason::None) err << ' ' << FileReasonText(read.Reason);
    if (read.Line > 0) err << " (line " << read.Line << ")";
    err << '\n';
  }
  // A format error leaves open what was read, as the window does after its message.
  if (read.Status == FileStatus::ReadingFailed) return kExitUsage;
  if (options.task) {
    const int tasks = session.project.LevelListCount();
    if (*options.task > static_cast<std::uint32_t>(tasks)) {
      err << "zumlo-cli " << command << ": --task " << *options.task << ": the project has "
          << (tasks == 0 ? "no task list"
                         : std::to_string(tasks) + (tasks == 1 ? " task" : " tasks"))
          << '\n';
      return kExitUsage;
    }
    session.project.ChooseTask(static_cast<int>(*options.task) - 1);
  }
  return std::nullopt;
}

std::string RunHelp() {
  RunOptions options;
  return HelpText(RunCommandLineTable(options));
}

void PrepareSession(Session& session, const RunOptions& options) {
  // The layers of zumlo.ini; without a language in any of them, English.
  SetLang(ReadZumloIniLayers(session.DefColors, ZumloIniLayers()).value_or(TLang::LANG_EN));
  if (options.lang) SetLang(*options.lang);
  if (options.seed) session.random.Seed(*options.seed);
  session.interpreter.SetStepLimit(options.maxSteps);
  // Nobody can step back here.
  session.interpreter.SetStepBack(false);
}

int RunTypedLines(Session& session, const std::vector<std::string>& lines, std::ostream& out) {
  CliHost host(out);
  RunHost& former = session.interpreter.Host();
  session.interpreter.SetHost(host);
  for (const std::string& line : lines) TypeLine(session, host, line, out);
  session.interpreter.SetHost(former);
  return host.Failed() ? kExitRunFailed : kExitOk;
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::ostream& err) {
  RunOptions options;
  switch (ReadCommandLine(RunCommandLineTable(options), args, err)) {
    case CommandLineRead::Refused: return std::nullopt;
    case CommandLineRead::Help: options.help = true; return options;
    case CommandLineRead::Go: break;
  }
  if (options.task && !options.project) {
    RefuseUsage("run", "--task needs a project file (PROJECT.zpf)", err);
    return std::nullopt;
  }
  // Checking a pupil's program must come to an end, also when the program never does.
  if (options.check && options.maxSteps == 0) options.maxSteps = kGradeMaxSteps;
  return options;
}

std::optional<std::vector<std::string>> ReadTypedLines(const RunOptions& options, std::ostream& err,
                                                       std::string_view command) {
  std::vector<std::string> lines;
  // What all -f files together may still hold.
  TypedLineBounds budget;
  for (const LineSource& source : options.sources) {
    if (source.kind == LineSource::Kind::Line) {
      lines.push_back(source.text);
      continue;
    }
    TypedLineFile read = ReadTypedLineFile(PathFromUtf8(source.text), budget);
    if (read.status == TypedLineFile::Status::CannotRead) {
      err << "zumlo-cli " << command << ": cannot read '" << TerminalText(source.text)
          << "': " << FileReasonText(read.reason) << '\n';
      return std::nullopt;
    }
    if (read.status == TypedLineFile::Status::TooLarge) {
      err << "zumlo-cli " << command << ": '" << TerminalText(source.text)
          << "': too large: the -f files together may hold at most 16 MiB and 1,000,000 lines\n";
      return std::nullopt;
    }
    budget.bytes -= read.bytes;
    budget.lines -= read.lines.size();
    for (std::string& line : read.lines) lines.push_back(std::move(line));
  }
  return lines;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<RunOptions> options = ParseRunOptions(args, err);
  if (!options) return kExitUsage;
  if (options->help) {
    out << RunHelp();
    return kExitOk;
  }
  std::optional<std::vector<std::string>> lines = ReadTypedLines(*options, err);
  if (!lines) return kExitUsage;

  Session session;
  PrepareSession(session, *options);
  // The room where the main window puts it at start, so that a saved project looks the same.
  session.view.O = DefWindowO;
  if (std::optional<int> status = LoadProject(session, *options, err)) return *status;
  int status = RunTypedLines(session, *lines, out);
  return Finish(session, *options, *lines, status, out, err);
}

}  // namespace zumlo::cli
