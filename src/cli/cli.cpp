#include "cli.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "describe_cmd.h"
#include "grade_cmd.h"
#include "pictures.h"
#include "run_cmd.h"
#include "task_cmd.h"
#include "teacher_password_cmd.h"

namespace zumlo::cli {

namespace {

using Subcommand = int (*)(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

// zumlo-cli's subcommands, in the order the usage lists them. A new subcommand is one row here
// and a function that reads its own command line with ReadCommandLine (options.h).
struct SubcommandRow {
  const char* name;
  const char* summary;
  Subcommand run;
};

constexpr SubcommandRow kSubcommands[] = {
    {"run", "run lines of Zumlo's language as if typed into the input line", RunCommandLine},
    {"render", "draw the room into a PNG or SVG file", RenderCommand},
    {"flowchart", "draw the flowchart of a user command into a PNG file", FlowchartCommand},
    {"grade", "grade a whole class's saved projects or program files against the tasks",
     GradeCommand},
    {"task", "give a task more rooms, a reference solution and limits", TaskCommand},
    {"describe", "describe the room in words, for a screen reader or a braille display",
     DescribeCommand},
    {"teacher-password", "make the zumlo.ini lines that put teacher mode behind a password",
     TeacherPasswordCommand},
};

std::string Usage() {
  std::string text =
      "Usage: zumlo-cli COMMAND [ARGUMENTS]\n"
      "\n"
      "Runs Zumlo's programs and draws its rooms without opening a window.\n"
      "\n"
      "Commands:\n"
      "  help              show this text\n";
  std::size_t width = 0;
  for (const SubcommandRow& row : kSubcommands) width = std::max(width, std::strlen(row.name));
  for (const SubcommandRow& row : kSubcommands) {
    std::string name = row.name;
    name.resize(width + 2, ' ');
    text += "  " + name + row.summary + "\n";
  }
  text +=
      "\nRun 'zumlo-cli COMMAND --help' for the options of a command, 'zumlo-cli --version' for\n"
      "the version.\n";
  return text;
}

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << Usage();
    return kExitUsage;
  }
  const std::string& command = args[0];
  if (command == "help" || command == "--help" || command == "-h") {
    out << Usage();
    return kExitOk;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const SubcommandRow& row : kSubcommands)
    if (command == row.name) return row.run(rest, out, err);
  err << "zumlo-cli: unknown command '" << command << "'\n\n" << Usage();
  return kExitUsage;
}

}  // namespace zumlo::cli
