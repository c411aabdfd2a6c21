#include "app/teacher_password.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
  for (const char* text : {"", "lang\nsk\n", " teacher\nx\n", "teacher \nx\n", "teachers\nx\n"}) {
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
  EXPECT_EQ(ReadTeacherPassword({missing, dir}).state(), State::None);  // a folder is no file
}

TEST_F(TeacherPasswordTest, TheTeacherLinesLeaveTheRestOfZumloIniAlone) {
  SetLang(TLang::LANG_EN);
  std::istringstream in("teacher\n" + hash + "\nlang\nsk\n");
  TColorStringList colors;
  ReadZumloIni(colors, in);
  EXPECT_EQ(CurrentLang, TLang::LANG_SK);
  SetLang(TLang::LANG_EN);
}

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

TEST_F(TeacherLoginTest, NoPasswordAcceptsAndAMalformedOneNever) {
  TeacherLogin open;
  EXPECT_EQ(open.Try("", kStart), Result::Accepted);
  TeacherLogin broken(TeacherPassword::FromHashLine("broken"));
  EXPECT_EQ(broken.Try("", kStart), Result::Wrong);
  EXPECT_EQ(broken.Try("broken", kStart), Result::Wrong);
}

}  // namespace
}  // namespace zumlo
