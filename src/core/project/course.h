#pragma once
// Where the course's projects are: a folder per language (sk, en) in course/ beside the program
// (the build folder), else in the data folder relative to the program's folder
// (../share/zumlo/course as installed). No place is compiled in, as for the robot's figure.

#include <filesystem>
#include <optional>
#include <vector>

#include "app/texts.h"

namespace zumlo {

// The places where the course of `lang` is looked for, in order, for the program `executable`.
std::vector<std::filesystem::path> CourseFolderPlaces(const std::filesystem::path& executable,
                                                      TLang lang);

// The first of CourseFolderPlaces that is a folder; nothing when the course is not installed.
std::optional<std::filesystem::path> CourseFolder(const std::filesystem::path& executable,
                                                  TLang lang);

}  // namespace zumlo
