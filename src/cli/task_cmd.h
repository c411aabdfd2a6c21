#pragma once
// zumlo-cli task: authoring a task's rooms, reference solution and limits without the window.

#include <iosfwd>
#include <string>
#include <vector>

namespace zumlo::cli {

int TaskCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
