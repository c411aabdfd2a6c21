// Reading a file handed in by others: every link on its way, among the folders of its path as
// well as the file itself, leads only into the link's own folder or below it.

#include "app/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zumlo {
namespace {

namespace fs = std::filesystem;

#if defined(__unix__) || defined(__APPLE__)

struct HandInCase {
  const char* name;
  const char* path;  // inside the test's folder, which holds class/ and secret.txt
  FileReason reason;
  friend void PrintTo(const HandInCase& c, std::ostream* os) { *os << c.name; }
};

class HandedInTest : public testing::TestWithParam<HandInCase> {
 protected:
  static void SetUpTestSuite() {
    // Its real path, so that no link above it is on the way; one for each process, since the
    // rows may run in processes of their own at the same time.
    root_ = fs::canonical(fs::temp_directory_path()) /
            ("zumlo-handed-in-test-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "class" / "anna");
    fs::create_directory(root_ / "class" / "dir.zpf");
    std::ofstream(root_ / "secret.txt") << "SECRET";
    std::ofstream(root_ / "class" / "anna" / "sol.txt") << "put";
    const fs::path c = root_ / "class";
    fs::create_directory_symlink("..", c / "bob");
    fs::create_directory_symlink("anna", c / "carl");
    fs::create_directory_symlink(c / "anna", c / "absolute");
    fs::create_directory_symlink(".", c / "self");
    fs::create_directory_symlink("anna/..", c / "parent");
    fs::create_directory_symlink("loop", c / "loop");
    fs::create_symlink("../secret.txt", c / "up.txt");
    fs::create_symlink("anna/sol.txt", c / "in.txt");
    fs::create_symlink("anna/../../secret.txt", c / "around.txt");
    fs::create_symlink("carl/sol.txt", c / "chain.txt");
    fs::create_symlink("bob/secret.txt", c / "through.txt");
    fs::create_symlink("/dev/null", c / "null.txt");
    ::mkfifo((c / "fifo.txt").c_str(), 0600);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static inline fs::path root_;
};

TEST_P(HandedInTest, FollowsLinksOnlyIntoTheirOwnFolder) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(root_ / GetParam().path, 1 << 20, bytes, LinkRule::InsideFolder),
            GetParam().reason);
  if (GetParam().reason == FileReason::None) {
    EXPECT_EQ(bytes, "put");
  }
  EXPECT_EQ(bytes.find("SECRET"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HandedInTest,
    testing::Values(
        HandInCase{"PlainFile", "class/anna/sol.txt", FileReason::None},
        HandInCase{"DotsOfTheGivenPath", "class/./anna/../anna/sol.txt", FileReason::None},
        HandInCase{"FolderLinkOut", "class/bob/secret.txt", FileReason::LinkOutside},
        HandInCase{"FolderLinkInside", "class/carl/sol.txt", FileReason::None},
        HandInCase{"AbsoluteFolderLinkInside", "class/absolute/sol.txt", FileReason::None},
        HandInCase{"FolderLinkToItsOwnFolder", "class/self/anna/sol.txt", FileReason::LinkOutside},
        HandInCase{"FolderLinkUpThroughAFolder", "class/parent/anna/sol.txt",
                   FileReason::LinkOutside},
        HandInCase{"LinkLoop", "class/loop/sol.txt", FileReason::Other},
        HandInCase{"FileLinkOut", "class/up.txt", FileReason::LinkOutside},
        HandInCase{"FileLinkInside", "class/in.txt", FileReason::None},
        HandInCase{"FileLinkOutAndAround", "class/around.txt", FileReason::LinkOutside},
        HandInCase{"ChainOfLinksInside", "class/chain.txt", FileReason::None},
        HandInCase{"FileLinkInsideThroughAFolderLinkOut", "class/through.txt",
                   FileReason::LinkOutside},
        HandInCase{"LinkToADevice", "class/null.txt", FileReason::LinkOutside},
        HandInCase{"Pipe", "class/fifo.txt", FileReason::NotRegularFile},
        HandInCase{"Folder", "class/dir.zpf", FileReason::NotRegularFile},
        HandInCase{"FolderLinkAsTheFile", "class/carl", FileReason::NotRegularFile},
        HandInCase{"Missing", "class/anna/none.txt", FileReason::NoFile},
        HandInCase{"FileAsAFolder", "class/anna/sol.txt/x", FileReason::NoFile}),
    [](const testing::TestParamInfo<HandInCase>& info) { return info.param.name; });

#endif

}  // namespace
}  // namespace zumlo
