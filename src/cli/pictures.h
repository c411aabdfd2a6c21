#pragma once
// zumlo-cli's picture commands: the room as the main window shows it, and the flowchart of a user
// command, written as PNG files. They draw with Qt; in a build without Qt they only say so.

#include <iosfwd>
#include <string>
#include <vector>

namespace zumlo::cli {

// zumlo-cli render [PROJECT.zpf] [run's -e, -f, --lang, --task, --seed, --max-steps]
//                  [--required] [--size WxH] -o OUT.png
int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// zumlo-cli flowchart PROJECT.zpf --command NAME [--lang sk|en] [--size WxH] -o OUT.png
int FlowchartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
