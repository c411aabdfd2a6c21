#pragma once
// zumlo-cli describe: the room in words, for a pupil who reads it on a braille display or with
// a screen reader instead of looking at the picture.

#include <iosfwd>
#include <string>
#include <vector>

namespace zumlo::cli {

// zumlo-cli describe [PROJECT.zpf] [run's -e, -f, --lang, --task, --seed, --max-steps]
//                    [--required]
int DescribeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
