// zumlo-cli's picture commands, run in-process.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sstream>

#include "cli.h"
#include "qt_paths.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class CliPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zumlo-cli-pictures-" +
           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Main(args, out, err);
  }
  QImage Load(const fs::path& file) { return QImage(FromPath(file)); }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(CliPicturesTest, RenderWritesTheDefaultRoomAsTheWindowShowsIt) {
  const fs::path png = dir / "room.png";
  ASSERT_EQ(Run({"render", "-o", png.string()}), kExitOk) << err.str();
  QImage image = Load(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(968, 524));
  EXPECT_EQ(image.pixel(150 + 18 * 30, 262), qRgb(0, 0, 0)) << "the back edge runs from (150, 262)";
  EXPECT_EQ(image.pixel(900, 20), qRgb(255, 255, 255));

  ASSERT_EQ(Run({"render", "--size", "300x201", "-o", png.string()}), kExitOk) << err.str();
  image = Load(png);
  EXPECT_EQ(image.size(), QSize(300, 201));
  EXPECT_EQ(image.pixel(150 + 4 * 30, 100), qRgb(0, 0, 0));
}

TEST_F(CliPicturesTest, RenderRunsTheLinesFirst) {
  const fs::path png = dir / "room.png";
  ASSERT_EQ(Run({"render", "--lang", "en", "-e", "put", "-o", png.string()}), kExitOk) << err.str();
  EXPECT_EQ(out.str(), "put\n");
  EXPECT_EQ(Load(png).pixel(180, 271), qRgb(255, 255, 0)) << "the brick put on (1, 0)";
  // A failing line is reported and the picture is written all the same.
  fs::remove(png);
  EXPECT_EQ(Run({"render", "--lang", "en", "-e", "take", "-o", png.string()}), kExitRunFailed);
  EXPECT_NE(out.str().find("!!! "), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(png));
}

TEST_F(CliPicturesTest, RenderRefusesBadArguments) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"render"},
                                               {"render", "-o"},
                                               {"render", "--size", "0x10", "-o", "x.png"},
                                               {"render", "--size", "10", "-o", "x.png"},
                                               {"render", "--task", "0", "-o", "x.png"},
                                               {"render", "--bogus", "-o", "x.png"},
                                               {"render", "--lang", "de", "-o", "x.png"},
                                               {"render", "a.zpf", "b.zpf", "-o", "x.png"}}) {
    EXPECT_EQ(Run(args), kExitUsage) << args.back();
    EXPECT_FALSE(err.str().empty());
  }
  EXPECT_EQ(Run({"render", "-o", (dir / "no" / "such" / "folder.png").string()}), kExitUsage);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace zumlo::cli
