#pragma once
// zumlo-cli: runs the core without windows, for teachers checking solutions and making pictures.

#include <iosfwd>
#include <string>
#include <vector>

namespace zumlo::cli {

// Exit statuses of zumlo-cli.
enum ExitCode : int {
  kExitOk = 0,         // every line ran without error
  kExitRunFailed = 1,  // at least one run ended with an error
  kExitUsage = 2,      // bad arguments, or a file that cannot be read
  kExitUnsolved = 3,   // --check: the task is not solved
};

// Runs the tool with `args` (without the program name), writing to `out` and `err`.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
