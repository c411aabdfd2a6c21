#include <gtest/gtest.h>

#include "app/texts.h"
#include "project/project.h"
#include "project_test_util.h"
#include "session.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <csignal>
#endif

namespace zumlo {
namespace {

using namespace testing_project;

// The example project: one task "Veza" and the user command "vpravo", the colour "cervena".
void MakeVeza(Session& s) {
  s.project.AddTask("Veza", 360);
  s.view.O = {150, 180};
  s.project.SetDescription({"Postav vezu z troch tehiel."});
  (*s.world.Current.Bricks)[2][4] = {65535, 255};
  (*s.world.Request.Bricks)[2][4] = {65535, 255, 65535};
  (*s.world.Request.Marks)[2][3] = true;
  s.world.Request.Zumlo.Pos = {2, 3};
  s.world.Request.Zumlo.Orientation = 1;
  s.cmdList.Add("vpravo", TCmd{{"prikaz vpravo", "  vlavo", "  vlavo", "  vlavo", "*prikaz"}});
  s.DefColors.AddColor("cervena", MakeColor(255, 0, 0));
  s.project.StoreCurrentTask();
}

TEST(ProjectWriter, WritesTheExampleFileByteForByte) {
  Session s;
  MakeVeza(s);
  const std::string expected = ReadBytes(DataFile("veza.zpf"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(s.project.ProjectText(), expected);

  TempDir dir;
  const auto target = dir.path() / "veza.zpf";
  s.globals.WasChanged = true;
  EXPECT_EQ(s.project.WriteProject(target), FileStatus::Ok);
  EXPECT_EQ(ReadBytes(target), expected);
  EXPECT_FALSE(s.globals.WasChanged);
  EXPECT_EQ(s.project.Caption, target.string());
  // Nothing but the project is left in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);
}

TEST(ProjectWriter, BareTaskIsTheLevelLineThirteenKeysAndTheEnd) {
  Session s;
  s.project.StoreCurrentTask();
  EXPECT_EQ(s.project.ProjectText(),
            Lines({"ver=2.4", "level ", "roomx=20", "roomy=10", "roomh=10", "OX=0", "OY=0",
                   "zumlox=0", "zumloy=0", "zumloo=0", "zlimitup=1", "zoom=3", "reqzumlox=0",
                   "reqzumloy=0", "reqzumloo=0", "*level"}));
}

TEST(ProjectWriter, WritesNamesLinesAndColumnsWhole) {
  Session s;
  s.project.AddTask("Moja  veza z tehiel", 360);
  s.project.SetDescription({"  a = b  ", "druhy riadok"});
  (*s.world.Current.Bricks)[1][0] = {kYellow, MakeColor(255, 0, 0)};
  (*s.world.Current.Bricks)[0][3] = {MakeColor(0, 0, 255)};
  (*s.world.Current.Marks)[19][9] = true;
  s.world.Current.Zumlo.Pos = {19, 9};
  s.world.Current.Zumlo.Orientation = 3;
  s.world.Current.Zumlo.Limits.Up = -2;
  s.view.O = {-40, 7};
  s.cmdList.Add("nic");
  s.DefColors.AddColor("zlta", kYellow);
  s.project.StoreCurrentTask();
  const std::string text = s.project.ProjectText();
  EXPECT_NE(text.find("\r\nlevel Moja  veza z tehiel\r\ndescription\r\n  a = b  \r\ndruhy "
                      "riadok\r\n*description\r\nroomx=20\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\nOX=-40\r\nOY=7\r\nzumlox=19\r\nzumloy=9\r\nzumloo=3\r\nzlimitup=-2\r\n"),
            std::string::npos);
  // x before y, bottom brick first; the required state is empty, so no required sections.
  EXPECT_NE(text.find("\r\nbricks\r\n0 3 16711680\r\n1 0 65535 255\r\n*bricks\r\nmarks\r\n19 "
                      "9\r\n*marks\r\n*level\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\ncmds\r\nnic 0\r\n*cmds\r\ncolors\r\nzlta 255 255 0\r\n*colors\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("reqbricks"), std::string::npos);
  EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n") + 1);
}

TEST(ProjectWriter, SavingTwiceGivesIdenticalFiles) {
  Session s;
  MakeVeza(s);
  s.project.AddTask("Druha", 300);
  (*s.world.Current.Marks)[3][3] = true;
  TempDir dir;
  ASSERT_EQ(s.project.WriteProject(dir.path() / "a.zpf"), FileStatus::Ok);
  s.project.StoreCurrentTask();
  ASSERT_EQ(s.project.WriteProject(dir.path() / "b.zpf"), FileStatus::Ok);
  // Saving over an existing file replaces it.
  ASSERT_EQ(s.project.WriteProject(dir.path() / "a.zpf"), FileStatus::Ok);
  EXPECT_EQ(ReadBytes(dir.path() / "a.zpf"), ReadBytes(dir.path() / "b.zpf"));
}

TEST(ProjectWriter, AFailedSaveReportsItAndKeepsTheTarget) {
  Session s;
  MakeVeza(s);
  s.globals.WasChanged = true;
  TempDir dir;
  // A folder that does not exist, and a target that is a folder.
  EXPECT_EQ(s.project.WriteProject(dir.path() / "missing" / "x.zpf"), FileStatus::SavingFailed);
  const auto folder = dir.path() / "folder.zpf";
  std::filesystem::create_directory(folder);
  WriteBytes(folder / "inside", "kept");
  EXPECT_EQ(s.project.WriteProject(folder), FileStatus::SavingFailed);
  EXPECT_EQ(ReadBytes(folder / "inside"), "kept");
  EXPECT_TRUE(s.globals.WasChanged);
  EXPECT_EQ(s.project.Caption, folder.string());
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);  // no temporary file is left behind
  const FileMessage message = FileStatusMessage(FileStatus::SavingFailed);
  EXPECT_EQ(*message.Title, LMsgUkladanie);
  EXPECT_EQ(*message.Text, LMsgSaveError);
}

// Saving over a file treats it as writing into it would: a write-protected file is refused and
// left alone, and a file saved over keeps its permissions.
TEST(ProjectWriter, SavingOverAFileKeepsItsProtectionAndPermissions) {
  namespace fs = std::filesystem;
  Session s;
  MakeVeza(s);
  TempDir dir;
  const auto locked = dir.path() / "locked.zpf";
  WriteBytes(locked, "old");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(s.project.WriteProject(locked), FileStatus::SavingFailed);
  EXPECT_EQ(ReadBytes(locked), "old");

  const auto shared = dir.path() / "shared.zpf";
  WriteBytes(shared, "old");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write;
  fs::permissions(shared, mode);
  ASSERT_EQ(s.project.WriteProject(shared), FileStatus::Ok);
  EXPECT_EQ(fs::status(shared).permissions(), mode);
  EXPECT_EQ(ReadBytes(shared), s.project.ProjectText());
  fs::permissions(locked, fs::perms::owner_all);
}

#if defined(__unix__) || defined(__APPLE__)
// Saving through a symbolic link writes the file it points to and leaves the link.
TEST(ProjectWriter, SavingThroughALinkWritesTheFileItPointsTo) {
  namespace fs = std::filesystem;
  Session s;
  MakeVeza(s);
  TempDir dir;
  const auto file = dir.path() / "real.zpf";
  const auto link = dir.path() / "link.zpf";
  WriteBytes(file, "old");
  fs::create_symlink(file, link);
  ASSERT_EQ(s.project.WriteProject(link), FileStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(file), s.project.ProjectText());
}
#endif

#if defined(__unix__) || defined(__APPLE__)
// A write that fails half-way (here: the file size limit) must not touch the previous file.
TEST(ProjectWriter, AWriteFailingHalfWayLeavesThePreviousFileWhole) {
  Session s;
  MakeVeza(s);
  for (int i = 0; i < 50; ++i) s.cmdList.Add("c" + std::to_string(i), TCmd{{"krok krok krok"}});
  TempDir dir;
  const auto target = dir.path() / "old.zpf";
  const std::string old = "ver=2.4\r\nlevel stary\r\n*level\r\n";
  WriteBytes(target, old);
  s.globals.WasChanged = true;

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileStatus status = s.project.WriteProject(target);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status, FileStatus::SavingFailed);
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_TRUE(s.globals.WasChanged);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);
}
#endif

}  // namespace
}  // namespace zumlo
