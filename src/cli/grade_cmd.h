#pragma once
// zumlo-cli grade: grades a whole class against the teacher's project, each pupil's saved
// project or file of typed lines task by task, on several threads, and prints a table, a
// summary and, when asked, a CSV file.

#include <iosfwd>
#include <string>
#include <vector>

namespace zumlo::cli {

// The whole subcommand; `args` are the arguments after "grade". Returns the exit status.
int GradeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
