#include "project/course.h"

#include <system_error>

namespace zumlo {

std::vector<std::filesystem::path> CourseFolderPlaces(const std::filesystem::path& executable,
                                                      TLang lang) {
  const std::filesystem::path inCourse =
      std::filesystem::path("course") / (lang == TLang::LANG_SK ? "sk" : "en");
  const std::filesystem::path folder = executable.parent_path();
  const std::filesystem::path dataDir =
      (folder / std::filesystem::path(ZUMLO_DATA_FROM_BIN)).lexically_normal();
  return {folder / inCourse, dataDir / inCourse};
}

std::optional<std::filesystem::path> CourseFolder(const std::filesystem::path& executable,
                                                  TLang lang) {
  for (const std::filesystem::path& place : CourseFolderPlaces(executable, lang)) {
    std::error_code ec;
    if (std::filesystem::is_directory(place, ec)) return place;
  }
  return std::nullopt;
}

}  // namespace zumlo
