#include "cli.h"

#include <ostream>

#include "pictures.h"
#include "run_cmd.h"

namespace zumlo::cli {

namespace {

constexpr const char* kUsage =
    "Usage: zumlo-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Runs Zumlo's programs and draws its rooms without opening a window.\n"
    "\n"
    "Commands:\n"
    "  help       show this text\n"
    "  run        run lines of Zumlo's language as if typed into the input line\n"
    "  render     draw the room into a PNG file\n"
    "  flowchart  draw the flowchart of a user command into a PNG file\n"
    "\n"
    "Run 'zumlo-cli COMMAND --help' for the options of a command, 'zumlo-cli --version' for\n"
    "the version.\n";

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return kExitUsage;
  }
  const std::string& command = args[0];
  if (command == "help" || command == "--help" || command == "-h") {
    out << kUsage;
    return kExitOk;
  }
  if (command == "run") return RunCommandLine({args.begin() + 1, args.end()}, out, err);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "render") return RenderCommand(rest, out, err);
  if (command == "flowchart") return FlowchartCommand(rest, out, err);
  err << "zumlo-cli: unknown command '" << command << "'\n\n" << kUsage;
  return kExitUsage;
}

}  // namespace zumlo::cli
