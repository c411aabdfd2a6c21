#pragma once
// zumlo-cli run: runs lines of Zumlo's language as if they were typed into the main window's
// input line one after another, and prints what the history would show.
//
// The work is done in phases, each a function of its own: read the options, read the typed
// lines, prepare the session (zumlo.ini, language, seed), load the project and task, run the
// lines, and finish (the exit status; saving or checking the result belongs here).

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts.h"

namespace zumlo {
struct Session;
}

namespace zumlo::cli {

// Where typed lines come from, in the order given on the command line.
struct LineSource {
  enum class Kind { Line, File } kind;
  std::string text;  // the line itself, or the file's name
};

struct RunOptions {
  std::optional<std::string> project;  // PROJECT.zpf
  std::optional<std::uint32_t> task;   // counted from 1; only with a project
  std::optional<std::string> save;     // --save OUT.zpf: the project is written there at the end
  bool check = false;                  // --check: compare the task with its required state
  std::vector<LineSource> sources;
  std::optional<TLang> lang;  // otherwise as zumlo.ini sets it, else English
  std::optional<std::uint32_t> seed;
  std::uint64_t maxSteps = 0;  // 0: no limit (with --check: kGradeMaxSteps)
  bool help = false;
};

// Reads the arguments that follow "run" through run's option table (options.h). A usage error
// returns nothing and writes the reason.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::ostream& err);

// Every typed line of the sources, in order. A file that cannot be read returns nothing and
// writes the reason, naming the subcommand `command`. Files are UTF-8 (a byte-order mark is
// skipped) with CR LF, LF or CR ends.
std::optional<std::vector<std::string>> ReadTypedLines(const RunOptions& options, std::ostream& err,
                                                       std::string_view command = "run");

// Reads zumlo.ini of the working directory into the colour table and the language, as the
// program does at start, then applies the options' language, seed and step limit.
void PrepareSession(Session& session, const RunOptions& options);

// Opens the project of `options` and its task (--task) in the session, as the window's open
// command and task list do; messages name the subcommand `command`. Returns an exit status when
// it cannot; nothing without a project.
std::optional<int> LoadProject(Session& session, const RunOptions& options, std::ostream& err,
                               std::string_view command = "run");

// Runs `lines` one after another as typed into the input line, each to its end, printing the
// history to `out` and a line for each pause. Returns kExitOk, or kExitRunFailed when a run
// ended with an error.
int RunTypedLines(Session& session, const std::vector<std::string>& lines, std::ostream& out);

// The whole subcommand; `args` are the arguments after "run". Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The help text of the subcommand.
std::string RunHelp();

}  // namespace zumlo::cli
