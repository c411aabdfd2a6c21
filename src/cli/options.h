#pragma once
// The option reader shared by zumlo-cli's subcommands: each subcommand describes its command
// line as a `CommandLine` (a table of `Option`s, most of them made by the functions below so that
// every subcommand spells and checks them alike), and one reader and one help layout serve all.
//
// A subcommand builds its table around the variables the options fill in:
//
//   RunOptions o;
//   CommandLine line{"run", "[PROJECT.zpf] [options]", kAbout, {}, kNotes, {}, {}};
//   AddRunLineOptions(line, o);
//   line.options.push_back(FlagOption("--check", "compare ...", o.check));
//   line.Positional("PROJECT.zpf", ProjectArgument(o.project));
//   switch (ReadCommandLine(line, args, err)) { ... }

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts.h"
#include "run_cmd.h"

namespace zumlo::cli {

// Reads an option's value (empty for a flag) into its variable; returns why it is refused, in a
// sentence that names the option, or nothing when it is taken.
using OptionReader = std::function<std::optional<std::string>(const std::string& value)>;

struct Option {
  std::vector<std::string> names;  // "-o", "--output": every spelling, the first one in messages
  std::string value;               // the value's name in the help ("N"); empty for a flag
  std::string help;  // one paragraph; the help wraps it, and a '\n' in it starts a new line
  OptionReader read;
};

// The command line of one subcommand: its help text around a table of options.
struct CommandLine {
  std::string command;          // "run": zumlo-cli's subcommand, named in every message
  std::string synopsis;         // what follows "Usage: zumlo-cli run "
  std::string about;            // before the options: what the subcommand does (wrapped by hand)
  std::vector<Option> options;  // -h, --help is added by the reader
  std::string notes;            // after the options: output, exit status, examples
  // An argument that is no option (such as a project file); without a reader it is refused.
  std::string positionalName;
  OptionReader positional;
  // The arguments are mostly files named by a pattern (a class's hand-ins): an argument that
  // looks like an option but names a file that exists is refused, so that a file called
  // "--csv=anna.zpf" or "-h" is never taken for an option. Such files go after "--".
  bool filesMayLookLikeOptions = false;

  void Positional(std::string name, OptionReader read) {
    positionalName = std::move(name);
    positional = std::move(read);
  }
};

enum class CommandLineRead {
  Go,       // every argument was taken
  Help,     // -h or --help: the subcommand prints HelpText and ends with kExitOk
  Refused,  // a message and a hint went to `err`: the subcommand ends with kExitUsage
};

// Reads `args` (the arguments after the subcommand's name) through `line`'s table, in order.
// An option takes its value from the next argument, or a long option after '=' (--lang=sk).
// -h or --help ends the reading at once. "--" ends the options: every argument after it is
// positional. A refusal writes the reason and a hint to `err`.
CommandLineRead ReadCommandLine(const CommandLine& line, const std::vector<std::string>& args,
                                std::ostream& err);

// The subcommand's --help: usage, about, the options in one column layout, notes.
std::string HelpText(const CommandLine& line);

// Writes "zumlo-cli COMMAND: MESSAGE" and the hint to --help to `err`; returns kExitUsage. For
// what the subcommand itself finds wrong with the options once they are read.
int RefuseUsage(std::string_view command, std::string_view message, std::ostream& err);

// Options that several subcommands share, defined once.

// A flag such as --check or --required.
Option FlagOption(std::string name, std::string help, bool& flag);
// -e LINE and -f FILE, kept in the order they are given.
Option LineOption(std::vector<LineSource>& sources);
Option FileOption(std::vector<LineSource>& sources);
// --lang sk|en, in any letter case.
Option LangOption(std::optional<TLang>& lang);
// --task N, counted from 1.
Option TaskOption(std::optional<std::uint32_t>& task);
// --seed N, 0 to 4294967295.
Option SeedOption(std::optional<std::uint32_t>& seed);
// --max-steps N, from 1; the variable keeps its value when the option is not given, and
// `defaultHelp` says what that means (it ends the help's "default: ").
Option MaxStepsOption(std::uint64_t& maxSteps, std::string defaultHelp);

// The project file a subcommand opens, given once.
OptionReader ProjectArgument(std::optional<std::string>& project);

// Every option of `run` that sets up a session and its typed lines: -e, -f, --lang, --task,
// --seed, --max-steps; for the subcommands that run lines as `run` does. The project argument
// is added too. `maxStepsDefault` tells what happens without --max-steps.
void AddRunLineOptions(CommandLine& line, RunOptions& options,
                       std::string maxStepsDefault =
                           "no limit, so a program that never ends runs until you press "
                           "Ctrl+C");

// A path named by a UTF-8 argument, whatever the system's own encoding of file names.
std::filesystem::path PathFromUtf8(const std::string& name);

// Whether the program's standard input or its standard error output is a terminal.
enum class StandardStream { Input, Error };
bool IsTerminal(StandardStream stream);

}  // namespace zumlo::cli
