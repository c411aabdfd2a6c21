#pragma once
// A path as the UTF-8 text the windows and the command-line tool show.

#include <filesystem>
#include <string>

namespace zumlo {

inline std::string PathText(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace zumlo
