#include <gtest/gtest.h>

#include "app/texts.h"
#include "project/project.h"
#include "project_test_util.h"
#include "session.h"

#if defined(__unix__) || defined(__APPLE__)
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#endif

namespace zumlo {
namespace {

using namespace testing_project;

// The example project: one task "Veza" and the user command "vpravo", the colour "cervena".
void MakeVeza(Session& s) {
  s.project.AddTask("Veza", 360);
  s.view.O = {150, 180};
  s.project.SetDescription({"Postav vežu z troch tehál."});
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

// A file written in pieces takes the target's place only at Commit; a writer that ends
// without it leaves the target as it was and no temporary file behind.
TEST(SafeFileWriter, TheTargetChangesOnlyAtCommit) {
  TempDir dir;
  const auto target = dir.path() / "out.csv";
  WriteBytes(target, "old");
  {
    SafeFileWriter writer(target, TargetLink::Replace);
    ASSERT_EQ(writer.Reason(), FileReason::None);
    EXPECT_TRUE(writer.Write("new, "));
    EXPECT_EQ(ReadBytes(target), "old");
  }
  EXPECT_EQ(ReadBytes(target), "old");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);
  SafeFileWriter writer(target, TargetLink::Replace);
  EXPECT_TRUE(writer.Write("new, "));
  EXPECT_TRUE(writer.Write("in pieces"));
  EXPECT_EQ(writer.Commit(), FileReason::None);
  EXPECT_EQ(ReadBytes(target), "new, in pieces");
  EXPECT_EQ(SafeFileWriter(dir.path() / "none" / "x.csv", TargetLink::Replace).Reason(),
            FileReason::NoFolder);
  EXPECT_EQ(SafeFileWriter(dir.path(), TargetLink::Replace).Reason(), FileReason::NotRegularFile);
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

#if defined(__unix__) || defined(__APPLE__)
// The saving cases of a shared class folder. Files of "another user" are made as root and saved
// by the unprivileged user 65534 in a forked child; without root those rows are skipped.
namespace fs = std::filesystem;

constexpr uid_t kOther = 65534;

struct SaveCase {
  const char* name;
  // Made as root, saved as user kOther.
  bool asOtherUser;
  // Makes the files in `dir` and gives the name to save to.
  std::function<fs::path(const fs::path& dir)> setUp;
  FileReason expected;
  // Checks what the save left, given the project's bytes.
  std::function<void(const fs::path& dir, const fs::path& target, const std::string& text)> check;
};

FileReason SaveAs(bool otherUser, const fs::path& target) {
  if (!otherUser) {
    Session s;
    MakeVeza(s);
    s.project.WriteProject(target);
    return s.project.LastFileReason();
  }
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(kOther, kOther, kOther) != 0 ||
        setresuid(kOther, kOther, kOther) != 0)
      _exit(100);
    Session s;
    MakeVeza(s);
    s.project.WriteProject(target);
    _exit(static_cast<int>(s.project.LastFileReason()));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? static_cast<FileReason>(WEXITSTATUS(status)) : FileReason::Other;
}

// Names in `dir` that a save may have left behind.
int TemporaryFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".saving-") != std::string::npos) ++n;
  return n;
}

const std::string kOld = "ver=2.4\r\nlevel stary\r\n*level\r\n";

fs::path OldFile(const fs::path& path, fs::perms mode) {
  WriteBytes(path, kOld);
  fs::permissions(path, mode);
  return path;
}

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

TEST(ProjectWriter, SavesOnlyWhereWritingIsAllowedAndSaysWhyNot) {
  using P = fs::perms;
  const P rw = P::owner_read | P::owner_write | P::group_read | P::others_read;
  const SaveCase cases[] = {
      {"another user's file in a folder open to all", true,
       [&](const fs::path& dir) {
         fs::permissions(dir, P::all);
         return OldFile(dir / "teacher.zpf", rw);
       },
       FileReason::NoPermission,
       [](const fs::path&, const fs::path& target, const std::string&) {
         EXPECT_EQ(ReadBytes(target), kOld);
         EXPECT_EQ(StatOf(target).st_uid, 0u);
       }},
      {"own write-protected file", true,
       [&](const fs::path& dir) {
         fs::permissions(dir, P::all);
         fs::path file = OldFile(dir / "mine.zpf", P::owner_read | P::group_read);
         EXPECT_EQ(chown(file.c_str(), kOther, kOther), 0);
         return file;
       },
       FileReason::NoPermission,
       [](const fs::path&, const fs::path& target, const std::string&) {
         EXPECT_EQ(ReadBytes(target), kOld);
       }},
      {"a file the user may write in a folder taking no new file", true,
       [&](const fs::path& dir) {
         fs::permissions(dir, rw | P::owner_exec | P::group_exec | P::others_exec);
         return OldFile(dir / "shared.zpf",
                        P::all & ~(P::owner_exec | P::group_exec | P::others_exec));
       },
       FileReason::None,
       [](const fs::path&, const fs::path& target, const std::string& text) {
         EXPECT_EQ(ReadBytes(target), text);
         const struct stat st = StatOf(target);
         EXPECT_EQ(st.st_uid, 0u);  // written in place: the owner stays
         EXPECT_EQ(st.st_mode & 07777, 0666u);
       }},
      {"another user's group-writable file in a folder open to all", true,
       [&](const fs::path& dir) {
         fs::permissions(dir, P::all);
         fs::path file = OldFile(dir / "group.zpf", rw | P::group_write);
         EXPECT_EQ(chown(file.c_str(), 0, kOther), 0);
         return file;
       },
       FileReason::None,
       [](const fs::path&, const fs::path& target, const std::string& text) {
         EXPECT_EQ(ReadBytes(target), text);
         const struct stat st = StatOf(target);
         EXPECT_EQ(st.st_uid, 0u);  // the saver may not give the file away: written in place
         EXPECT_EQ(st.st_gid, kOther);
         EXPECT_EQ(st.st_mode & 07777, 0664u);
       }},
      {"owner, group and mode of a file saved over are kept", false,
       [&](const fs::path& dir) {
         fs::path file = OldFile(dir / "kept.zpf", P::owner_read | P::owner_write | P::group_read);
         if (geteuid() == 0) {
           EXPECT_EQ(chown(file.c_str(), kOther, kOther), 0);
         }
         return file;
       },
       FileReason::None,
       [](const fs::path&, const fs::path& target, const std::string& text) {
         EXPECT_EQ(ReadBytes(target), text);
         const struct stat st = StatOf(target);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         if (geteuid() == 0) {
           EXPECT_EQ(st.st_uid, kOther);
           EXPECT_EQ(st.st_gid, kOther);
         }
       }},
      {"a FIFO", false,
       [](const fs::path& dir) {
         EXPECT_EQ(mkfifo((dir / "pipe.zpf").c_str(), 0644), 0);
         return dir / "pipe.zpf";
       },
       FileReason::NotRegularFile,
       [](const fs::path&, const fs::path& target, const std::string&) {
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(target)));
       }},
      {"a link to a FIFO", false,
       [](const fs::path& dir) {
         EXPECT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", dir / "link.zpf");
         return dir / "link.zpf";
       },
       FileReason::NotRegularFile,
       [](const fs::path& dir, const fs::path& target, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe")));
       }},
      {"a dangling link", false,
       [](const fs::path& dir) {
         fs::create_directory(dir / "sub");
         fs::create_symlink("sub/new.zpf", dir / "link.zpf");
         return dir / "link.zpf";
       },
       FileReason::None,
       [](const fs::path& dir, const fs::path& target, const std::string& text) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_EQ(ReadBytes(dir / "sub" / "new.zpf"), text);
         EXPECT_EQ(TemporaryFiles(dir / "sub"), 0);
       }},
      {"planted links where a temporary file would go", false,
       [](const fs::path& dir) {
         fs::create_directory(dir / "elsewhere");
         fs::create_symlink("elsewhere/stolen", dir / "target.zpf.saving");
         fs::create_symlink("elsewhere/stolen1", dir / "target.zpf.saving1");
         return OldFile(dir / "target.zpf", P::owner_read | P::owner_write);
       },
       FileReason::None,
       [](const fs::path& dir, const fs::path& target, const std::string& text) {
         EXPECT_FALSE(fs::is_symlink(target));
         EXPECT_EQ(ReadBytes(target), text);
         EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
         EXPECT_TRUE(fs::is_symlink(dir / "target.zpf.saving"));
       }},
      {"a folder that does not exist", false,
       [](const fs::path& dir) { return dir / "missing" / "x.zpf"; }, FileReason::NoFolder,
       [](const fs::path& dir, const fs::path&, const std::string&) {
         EXPECT_FALSE(fs::exists(dir / "missing"));
       }},
      {"a folder", false,
       [](const fs::path& dir) {
         fs::create_directory(dir / "folder.zpf");
         return dir / "folder.zpf";
       },
       FileReason::NotRegularFile,
       [](const fs::path&, const fs::path& target, const std::string&) {
         EXPECT_TRUE(fs::is_directory(target));
       }},
  };
  Session reference;
  MakeVeza(reference);
  const std::string text = reference.project.ProjectText();
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asOtherUser && geteuid() != 0) {
      std::printf("skipped \"%s\": making another user's files needs root\n", c.name);
      continue;
    }
    TempDir dir;
    const fs::path target = c.setUp(dir.path());
    const FileReason reason = SaveAs(c.asOtherUser, target);
    EXPECT_EQ(reason, c.expected) << FileReasonText(reason);
    c.check(dir.path(), target, text);
    EXPECT_EQ(TemporaryFiles(dir.path()), 0);
    fs::permissions(dir.path(), P::owner_all);
  }
}

// The reason follows the saving-failed message on a line of its own, in the user's language.
TEST(ProjectWriter, TheFailureMessageEndsWithTheReason) {
  EXPECT_EQ(FileStatusText(FileStatus::SavingFailed, FileReason::DiskFull),
            LMsgSaveError + "\n" + LReasonDiskFull);
  EXPECT_EQ(FileStatusText(FileStatus::ReadingFailed, FileReason::None), LMsgReadingError);
  EXPECT_EQ(FileStatusText(FileStatus::Ok, FileReason::None), "");
}

// A folder that takes no new file for a reason of its own (/proc) is not called missing: the
// message gives the system's error text.
TEST(ProjectWriter, AnOtherFailureTellsTheSystemsReason) {
  SetLang(TLang::LANG_EN);
  const FileReason reason = WriteWholeFile("/proc/x.zpf", "text");
  EXPECT_EQ(reason, FileReason::Other);
  EXPECT_EQ(LastFileSystemError(), ENOENT);
  EXPECT_EQ(FileReasonWords(reason), "The system reported an error: No such file or directory.");
  EXPECT_EQ(FileStatusText(FileStatus::SavingFailed, reason),
            LMsgSaveError + "\nThe system reported an error: No such file or directory.");
  // A reason without a system error keeps its own text.
  EXPECT_EQ(WriteWholeFile("/no/such/folder/x.zpf", "text"), FileReason::NoFolder);
  EXPECT_EQ(FileReasonWords(FileReason::NoFolder), LReasonNoFolder);
}
#endif

}  // namespace
}  // namespace zumlo
