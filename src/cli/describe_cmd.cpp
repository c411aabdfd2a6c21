#include "describe_cmd.h"

#include <optional>
#include <ostream>
#include <sstream>

#include "app/safe_text.h"
#include "app/text_lines.h"
#include "cli.h"
#include "options.h"
#include "run_cmd.h"
#include "session.h"
#include "world/room_words.h"

namespace zumlo::cli {

namespace {

constexpr const char* kAbout =
    "Describes the room in words, in the language of --lang, after running the given lines one\n"
    "after the other as zumlo-cli run does: the room's sizes, where Zumlo stands (cell and\n"
    "height) and which way he faces, what is in front of him (the wall, or the cell with its\n"
    "height, its top brick's colour and its mark) and what is under him, as a screen reader\n"
    "reads them from the main window's room picture. Then one line for each row of the room,\n"
    "the back row (y = 0) first, names every cell that holds bricks (its height and the colours\n"
    "from the bottom up), a mark or Zumlo. Colours go by their names in the colour table\n"
    "(zumlo.ini and the project), others by their value as #RRGGBB. Short lines, for reading on\n"
    "a braille display.\n";

constexpr const char* kNotes =
    "The history of the lines is not printed; the error of a line whose program failed goes to\n"
    "the error output. Control characters in names (of colours, from a project or zumlo.ini)\n"
    "are written out (\\n, \\e, \\x01 ...), and bytes that are not UTF-8 show as U+FFFD.\n"
    "\n"
    "Exit status: 0 when every line ran without error, 1 when a line's program ended with an\n"
    "error (the room is described all the same), 2 for wrong options or a file that cannot be\n"
    "read.\n"
    "\n"
    "Examples:\n"
    "  zumlo-cli describe --lang sk -e \"opakuj 3 krat poloz *opakuj krok\"\n"
    "  zumlo-cli describe project.zpf --task 2 --required\n";

struct DescribeOptions {
  RunOptions run;
  bool required = false;
};

CommandLine DescribeLine(DescribeOptions& o) {
  CommandLine line{"describe", "[PROJECT.zpf] [options]", kAbout, {}, kNotes, {}, {}};
  AddRunLineOptions(line, o.run);
  line.options.push_back(FlagOption(
      "--required", "describe the task's required state instead of the current one", o.required));
  return line;
}

}  // namespace

int DescribeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  DescribeOptions o;
  const CommandLine line = DescribeLine(o);
  switch (ReadCommandLine(line, args, err)) {
    case CommandLineRead::Refused: return kExitUsage;
    case CommandLineRead::Help: out << HelpText(line); return kExitOk;
    case CommandLineRead::Go: break;
  }
  if (o.run.task && !o.run.project)
    return RefuseUsage("describe", "--task needs a project file (PROJECT.zpf)", err);
  std::optional<std::vector<std::string>> lines = ReadTypedLines(o.run, err, "describe");
  if (!lines) return kExitUsage;

  Session session;
  PrepareSession(session, o.run);
  if (std::optional<int> status = LoadProject(session, o.run, err, "describe")) return *status;
  std::ostringstream history;
  const int status = RunTypedLines(session, *lines, history);
  // Only the errors of the history are told, so that the room's lines stand alone.
  for (const std::string& shown : SplitLines(history.str()))
    if (shown.starts_with("!!! ")) err << "zumlo-cli describe: " << TerminalText(shown) << '\n';

  const World& world = session.world;
  const RoomState& state = o.required ? world.Request : world.Current;
  // Colour names come from files: their control characters are written out.
  for (const std::string& line : DescribeRoomLines(world, state, session.DefColors))
    out << TerminalText(line) << '\n';
  return status;
}

}  // namespace zumlo::cli
