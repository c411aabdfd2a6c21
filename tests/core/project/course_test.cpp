// Where the window looks for the course: course/LANG beside the program, then the installed data
// folder relative to the program's folder, whatever the prefix.

#include "project/course.h"

#include <gtest/gtest.h>

#include <filesystem>


namespace fs = std::filesystem;
using namespace zumlo;

namespace {

TEST(CourseFolderTest, LooksBesideTheProgramThenInTheInstalledDataFolder) {
  const fs::path program = fs::path("opt") / "bin" / "zumlo";
  EXPECT_EQ(CourseFolderPlaces(program, TLang::LANG_SK),
            (std::vector<fs::path>{fs::path("opt") / "bin" / "course" / "sk",
                                   fs::path("opt") / "share" / "zumlo" / "course" / "sk"}));
  EXPECT_EQ(CourseFolderPlaces(program, TLang::LANG_EN).back(),
            fs::path("opt") / "share" / "zumlo" / "course" / "en");
}

TEST(CourseFolderTest, FindsOnlyAFolderThatIsThere) {
  const fs::path root = fs::temp_directory_path() / "zumlo-course-folder-test";
  fs::remove_all(root);
  const fs::path program = root / "bin" / "zumlo";
  EXPECT_EQ(CourseFolder(program, TLang::LANG_SK), std::nullopt);
  fs::create_directories(root / "share" / "zumlo" / "course" / "sk");
  EXPECT_EQ(CourseFolder(program, TLang::LANG_SK), root / "share" / "zumlo" / "course" / "sk");
  EXPECT_EQ(CourseFolder(program, TLang::LANG_EN), std::nullopt);
  fs::create_directories(root / "bin" / "course" / "sk");
  EXPECT_EQ(CourseFolder(program, TLang::LANG_SK), root / "bin" / "course" / "sk");
  fs::remove_all(root);
}

}  // namespace
