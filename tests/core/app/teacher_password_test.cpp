#include "app/teacher_password.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/config.h"
#include "app/texts.h"

namespace zumlo {
namespace {

using State = TeacherPassword::State;

// Hashes made with libsodium's cheapest limits, once for all tests.
class TeacherPasswordTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    hash = *HashTeacherPassword("tajne heslo", CheapestHashCost());
    otherHash = *HashTeacherPassword("iné heslo", CheapestHashCost());
  }
  static TeacherPassword Read(const std::string& text) {
    std::istringstream in(text);
    return ReadTeacherPassword(in, "zumlo.ini");
  }
  static inline std::string hash;
  static inline std::string otherHash;
};

TEST_F(TeacherPasswordTest, OnlyTheRightPasswordMatches) {
  const TeacherPassword password = Read("teacher\n" + hash + "\n");
  ASSERT_EQ(password.state(), State::Set);
  EXPECT_TRUE(password.Required());
  EXPECT_EQ(password.Source(), "zumlo.ini");
  EXPECT_TRUE(password.Matches("tajne heslo"));
  for (const char* wrong : {"", "tajne", "tajne heslo ", "Tajne heslo", "iné heslo"})
    EXPECT_FALSE(password.Matches(wrong)) << wrong;
  // Salted: the same password never gives the same line twice.
  EXPECT_NE(*HashTeacherPassword("tajne heslo", CheapestHashCost()), hash);
}

TEST_F(TeacherPasswordTest, NoTeacherLineRequiresNothing) {
  for (const char* text : {"", "lang\nsk\n", "teachers\nx\n", "teach er\nx\n", "#teacher\nx\n"}) {
    const TeacherPassword password = Read(text);
    EXPECT_EQ(password.state(), State::None) << text;
    EXPECT_TRUE(password.Matches("anything")) << text;
  }
}

TEST_F(TeacherPasswordTest, HowTheTeacherLineIsFound) {
  struct Case {
    std::string text;
    State state;
  };
  const Case cases[] = {
      {"TEACHER\r\n" + hash + "\r\n", State::Set},
      {"\xEF\xBB\xBFteacher\r" + hash, State::Set},
      {"lang\nsk\nteacher\n  " + hash + " \ncolors\nx 1 2 3\n*colors\n", State::Set},
      {"teacher\n" + otherHash + "\nteacher\n" + hash + "\n", State::Set},  // the last one counts
      {"teacher\n" + hash + "\nteacher\n", State::Malformed},  // a last one without its hash
      {"teacher", State::Malformed},
      // Blanks around the keyword do not hide the line.
      {"teacher \n" + hash + "\n", State::Set},
      {" \tTeacher\t \r\n" + hash + "\r\n", State::Set},
      {"teacher \nnot a hash\n", State::Malformed},
  };
  for (const Case& c : cases) {
    const TeacherPassword password = Read(c.text);
    EXPECT_EQ(password.state(), c.state) << c.text;
    EXPECT_EQ(password.Matches("tajne heslo"), c.state == State::Set) << c.text;
  }
}

// A broken hash line must never open teacher mode, not even with an empty password.
TEST_F(TeacherPasswordTest, AMalformedLineIsRequiredAndNothingMatches) {
  const std::string cheap = "m=8,t=1,p=1";
  ASSERT_NE(hash.find(cheap), std::string::npos) << hash;
  auto withParams = [&](const std::string& params) {
    std::string text = hash;
    return text.replace(text.find(cheap), cheap.size(), params);
  };
  const std::string lines[] = {
      "",
      "   ",
      "tajne heslo",                        // the password itself
      hash.substr(0, hash.size() - 5),      // cut short
      "$argon2id$v=19$m=8,t=1,p=1$abc$",    // no hash part
      "$scrypt$" + hash.substr(10),         // another algorithm's prefix
      hash + hash,                          // longer than any hash
      withParams("m=4194304,t=1,p=1"),      // 4 GiB
      withParams("m=65536,t=1000000,p=1"),  // a million passes
      withParams("m=8,t=1,p=4"),            // lanes libsodium does not make
  };
  for (const std::string& line : lines) {
    const TeacherPassword password = TeacherPassword::FromHashLine(line);
    EXPECT_EQ(password.state(), State::Malformed) << line;
    EXPECT_TRUE(password.Required()) << line;
    for (const char* tried : {"", "tajne heslo", "   "})
      EXPECT_FALSE(password.Matches(tried)) << line << " / " << tried;
  }
}

TEST_F(TeacherPasswordTest, TheFirstFileSettingAPasswordWins) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "zumlo-teacher-files";
  std::filesystem::create_directories(dir);
  const auto system = dir / "system.ini";
  const auto local = dir / "local.ini";
  const auto missing = dir / "missing.ini";
  auto write = [](const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  };
  struct Case {
    std::string systemText, localText;
    State state;
    std::filesystem::path source;
    const char* opens;
  };
  const Case cases[] = {
      {"lang\nen\n", "teacher\n" + hash + "\n", State::Set, local, "tajne heslo"},
      {"teacher\n" + hash + "\n", "lang\nen\n", State::Set, system, "tajne heslo"},
      // A zumlo.ini in the folder the program starts from cannot replace the system's password.
      {"teacher\n" + hash + "\n", "teacher\n" + otherHash + "\n", State::Set, system,
       "tajne heslo"},
      {"teacher\nbroken\n", "teacher\n" + hash + "\n", State::Malformed, system, nullptr},
      {"", "", State::None, {}, "anything"},
  };
  for (const Case& c : cases) {
    write(system, c.systemText);
    write(local, c.localText);
    const TeacherPassword password = ReadTeacherPassword({missing, system, local});
    EXPECT_EQ(password.state(), c.state) << c.systemText << " / " << c.localText;
    EXPECT_EQ(password.Source(), c.source);
    if (c.opens) {
      EXPECT_TRUE(password.Matches(c.opens));
    }
    EXPECT_FALSE(password.Matches("iné heslo") && c.state != State::None);
  }
  // A folder in a file's place is no file and keeps teacher mode locked.
  const TeacherPassword folder = ReadTeacherPassword({missing, dir, local});
  EXPECT_EQ(folder.state(), State::Unreadable);
  EXPECT_EQ(folder.Source(), dir);
  EXPECT_EQ(folder.Reason(), FileReason::NotRegularFile);
}

TEST_F(TeacherPasswordTest, TheTeacherLinesLeaveTheRestOfZumloIniAlone) {
  SetLang(TLang::LANG_EN);
  std::istringstream in("teacher\n" + hash + "\nlang\nsk\n");
  TColorStringList colors;
  ReadZumloIni(colors, in);
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
  SetLang(TLang::LANG_EN);
}

#if defined(__unix__) || defined(__APPLE__)
// A system-wide file the user cannot read. Files of root are read by the unprivileged user 65534
// in a forked child (as a pupil reads the lab's file); without root those rows are skipped.
constexpr uid_t kOther = 65534;

// The state and reason ReadTeacherPassword gives, read as `uid` (0: as we are).
std::pair<State, FileReason> ReadAs(uid_t uid, const std::vector<std::filesystem::path>& files) {
  if (uid == 0) {
    const TeacherPassword password = ReadTeacherPassword(files);
    return {password.state(), password.Reason()};
  }
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 ||
        setresuid(uid, uid, uid) != 0)
      _exit(100);
    const TeacherPassword password = ReadTeacherPassword(files);
    _exit(static_cast<int>(password.state()) * 16 + static_cast<int>(password.Reason()));
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return {State::None, FileReason::Other};
  return {static_cast<State>(WEXITSTATUS(status) / 16),
          static_cast<FileReason>(WEXITSTATUS(status) % 16)};
}

TEST_F(TeacherPasswordTest, ASystemFileThatCannotBeReadKeepsTeacherModeLocked) {
  namespace fs = std::filesystem;
  using P = fs::perms;
  const fs::path dir = fs::path(testing::TempDir()) /
                       ("zumlo-teacher-unreadable-" + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::permissions(dir, P::all);
  const fs::path local = dir / "local.ini";
  // The pupil's own file in the working folder sets a password of the pupil's choice.
  std::ofstream(local, std::ios::binary) << "teacher\n" << otherHash << "\n";
  fs::permissions(local, P::all);
  struct Case {
    const char* name;
    bool asOtherUser;
    // Makes the system-wide file in `dir` and gives its path.
    std::function<fs::path()> make;
    FileReason reason;
  };
  auto systemFile = [&](const fs::path& path, const std::string& text, P mode) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, mode);
    return path;
  };
  const Case cases[] = {
      {"readable by root only", true,
       [&] {
         return systemFile(dir / "a" / "zumlo.ini", "teacher\n" + hash + "\n",
                           P::owner_read | P::owner_write);
       },
       FileReason::NoPermission},
      {"in a folder closed to all", true,
       [&] {
         const fs::path file = systemFile(dir / "b" / "zumlo.ini", "lang\nsk\n", P::all);
         fs::permissions(dir / "b", P::none);
         return file;
       },
       FileReason::NoPermission},
      {"trailing blank after the keyword", false,
       [&] { return systemFile(dir / "c" / "zumlo.ini", "teacher \n" + hash + "\n", P::all); },
       FileReason::None},
      {"a pipe in the file's place", false,
       [&] {
         fs::create_directories(dir / "d");
         mkfifo((dir / "d" / "zumlo.ini").c_str(), 0666);
         return dir / "d" / "zumlo.ini";
       },
       FileReason::NotRegularFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asOtherUser && geteuid() != 0) continue;
    const fs::path system = c.make();
    const auto [state, reason] = ReadAs(c.asOtherUser ? kOther : 0, {system, local});
    EXPECT_EQ(state, c.reason == FileReason::None ? State::Set : State::Unreadable);
    EXPECT_EQ(reason, c.reason);
    if (c.reason == FileReason::None) {
      const TeacherPassword password = ReadTeacherPassword({system, local});
      EXPECT_EQ(password.Source(), system);
      EXPECT_TRUE(password.Matches("tajne heslo"));
      EXPECT_FALSE(password.Matches("iné heslo"));
    }
  }
  // As root the closed files are read; a missing file is passed over.
  if (geteuid() == 0) {
    EXPECT_EQ(ReadTeacherPassword({dir / "a" / "zumlo.ini", local}).Source(),
              dir / "a" / "zumlo.ini");
  }
  EXPECT_EQ(ReadTeacherPassword({dir / "none" / "zumlo.ini", local}).Source(), local);
  fs::permissions(dir / "b", P::all);
  fs::remove_all(dir);
}
#endif

TEST(SystemZumloIniTest, IsAnAbsolutePathToZumloIni) {
  const auto path = SystemZumloIni();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.filename(), "zumlo.ini");
  EXPECT_EQ(TeacherPasswordFiles().front(), path);
  EXPECT_EQ(TeacherPasswordFiles().back(), "zumlo.ini");
}

class TeacherLoginTest : public TeacherPasswordTest {
 protected:
  using Result = TeacherLogin::Result;
  static constexpr TeacherLogin::Clock::time_point kStart{std::chrono::hours(1)};
  TeacherLogin login{TeacherPassword::FromHashLine(hash)};
};

TEST_F(TeacherLoginTest, ThreeWrongTriesInARowLockForThirtySeconds) {
  using std::chrono::milliseconds;
  auto t = kStart;
  EXPECT_EQ(login.Try("a", t), Result::Wrong);
  EXPECT_EQ(login.Try("b", t), Result::Wrong);
  EXPECT_EQ(login.SecondsLocked(t), 0);
  EXPECT_EQ(login.Try("c", t), Result::Wrong);
  EXPECT_EQ(login.SecondsLocked(t), 30);
  // While locked even the right password is refused, unchecked.
  EXPECT_EQ(login.Try("tajne heslo", t + milliseconds(29'500)), Result::Locked);
  EXPECT_EQ(login.SecondsLocked(t + milliseconds(29'500)), 1);
  t += std::chrono::seconds(30);
  EXPECT_EQ(login.SecondsLocked(t), 0);
  // After the lock three more tries are given.
  EXPECT_EQ(login.Try("a", t), Result::Wrong);
  EXPECT_EQ(login.Try("b", t), Result::Wrong);
  EXPECT_EQ(login.Try("tajne heslo", t), Result::Accepted);
}

TEST_F(TeacherLoginTest, ARightTryStartsTheCountAfresh) {
  EXPECT_EQ(login.Try("a", kStart), Result::Wrong);
  EXPECT_EQ(login.Try("b", kStart), Result::Wrong);
  EXPECT_EQ(login.Try("tajne heslo", kStart), Result::Accepted);
  EXPECT_EQ(login.Try("c", kStart), Result::Wrong);
  EXPECT_EQ(login.Try("d", kStart), Result::Wrong);
  EXPECT_EQ(login.Try("tajne heslo", kStart), Result::Accepted);
}

// The tries file keeps the count and the lock for the next start and for other windows.
TEST_F(TeacherLoginTest, TheLockSurvivesARestart) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) /
                       ("zumlo-teacher-tries-" + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  const fs::path file = dir / "state" / "zumlo" / "teacher-tries";
  const TeacherPassword password = TeacherPassword::FromHashLine(hash);
  auto t = kStart;
  {
    TeacherLogin first(password, file);
    EXPECT_EQ(first.Try("a", t), Result::Wrong);
    EXPECT_EQ(first.Try("b", t), Result::Wrong);
  }
  // Quitting after two wrong tries gains no fresh three.
  TeacherLogin second(password, file);
  EXPECT_EQ(second.Try("c", t), Result::Wrong);
  EXPECT_EQ(second.SecondsLocked(t), 30);
  // A window opened later, or one open beside it, is locked as well.
  TeacherLogin third(password, file);
  EXPECT_EQ(third.SecondsLocked(t + std::chrono::seconds(10)), 20);
  EXPECT_EQ(third.Try("tajne heslo", t + std::chrono::seconds(10)), Result::Locked);
  EXPECT_EQ(TeacherLogin(password, file).Try("tajne heslo", t + std::chrono::seconds(30)),
            Result::Accepted);
  // After a right try the count starts afresh for the next start too.
  TeacherLogin fourth(password, file);
  EXPECT_EQ(fourth.Try("d", t + std::chrono::seconds(31)), Result::Wrong);
  EXPECT_EQ(fourth.SecondsLocked(t + std::chrono::seconds(31)), 0);

  // A lock stored further ahead than its length (a clock set back) lasts its length.
  std::ofstream(file, std::ios::binary) << "wrong 0\nlocked-until 99999999999999\n";
  EXPECT_EQ(TeacherLogin(password, file).SecondsLocked(t), 30);
  // A garbled file counts as no tries.
  std::ofstream(file, std::ios::binary) << "wrong many\n\x01\xff";
  EXPECT_EQ(TeacherLogin(password, file).Try("tajne heslo", t), Result::Accepted);
  fs::remove_all(dir);
}

TEST_F(TeacherLoginTest, NoPasswordAcceptsAndAMalformedOneNever) {
  TeacherLogin open;
  EXPECT_EQ(open.Try("", kStart), Result::Accepted);
  TeacherLogin broken(TeacherPassword::FromHashLine("broken"));
  EXPECT_EQ(broken.Try("", kStart), Result::Wrong);
  EXPECT_EQ(broken.Try("broken", kStart), Result::Wrong);
  TeacherLogin unreadable(
      TeacherPassword::UnreadableFile("/etc/zumlo/zumlo.ini", FileReason::NoPermission));
  EXPECT_TRUE(unreadable.Password().Required());
  EXPECT_EQ(unreadable.Try("", kStart), Result::Wrong);
}

}  // namespace
}  // namespace zumlo
