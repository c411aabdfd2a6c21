#include "teacher_password_cmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/teacher_password.h"
#include "cli.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunCmd(const std::vector<std::string>& args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = TeacherPasswordCommand(args, {in, false}, out, err);
  return {status, out.str(), err.str()};
}

// What zumlo.ini would make of the printed lines.
TeacherPassword ReadPrinted(const std::string& printed) {
  std::istringstream in(printed);
  return ReadTeacherPassword(in);
}

TEST(TeacherPasswordCmdTest, PrintsTheTwoLinesOfAnInteractiveHash) {
  const Outcome made = RunCmd({}, "Učiteľ 42\r\nsecond line is not read\n");
  ASSERT_EQ(made.status, kExitOk) << made.err;
  EXPECT_EQ(made.err, "");
  ASSERT_EQ(made.out.substr(0, 8), "teacher\n");
  EXPECT_EQ(made.out.find("Učiteľ"), std::string::npos);
  EXPECT_NE(made.out.find("$argon2id$v=19$m=65536,t=2,p=1$"), std::string::npos) << made.out;
  EXPECT_EQ(std::count(made.out.begin(), made.out.end(), '\n'), 2);
  const TeacherPassword password = ReadPrinted(made.out);
  ASSERT_EQ(password.state(), TeacherPassword::State::Set);
  EXPECT_TRUE(password.Matches("Učiteľ 42"));
  EXPECT_FALSE(password.Matches("Učiteľ 42\r"));
}

TEST(TeacherPasswordCmdTest, RefusesWhatIsNoPassword) {
  struct Case {
    std::vector<std::string> args;
    std::string input, message;
  };
  const Case cases[] = {
      {{}, "", "no password given"},
      {{}, "\n", "the password must not be empty"},
      {{}, "\r\nheslo\n", "the password must not be empty"},
      {{}, std::string(5000, 'x'), "the password is longer than 4096 bytes"},
      {{"--lang", "sk"}, "heslo\n", "unknown argument '--lang'"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunCmd(c.args, c.input);
    EXPECT_EQ(o.status, kExitUsage) << c.message;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "zumlo-cli teacher-password: " + c.message +
                         "\nRun 'zumlo-cli teacher-password --help' for the options.\n");
  }
}

TEST(TeacherPasswordCmdTest, CheckTellsWhichFileLocksTeacherMode) {
  const fs::path dir = fs::path(testing::TempDir()) / "zumlo-teacher-check";
  fs::create_directories(dir);
  const fs::path system = dir / "system.ini", local = dir / "local.ini";
  const std::string hash = *HashTeacherPassword("heslo", CheapestHashCost());
  auto check = [&](const std::string& systemText, const std::string& localText) {
    std::ofstream(system, std::ios::binary) << systemText;
    std::ofstream(local, std::ios::binary) << localText;
    return RunCmd({"--check", system.string(), local.string()});
  };
  const std::string s = system.string() + ": ", l = local.string() + ": ";

  Outcome o = check("lang\nsk\n", "teacher\n" + hash + "\n");
  EXPECT_EQ(o.status, kExitOk);
  EXPECT_EQ(o.out, s + "no teacher password\n" + l +
                       "teacher password set\nTeacher mode asks for the password set in " +
                       local.string() + ".\n");

  o = check("teacher\n$argon2id$broken\n", "teacher\n" + hash + "\n");
  EXPECT_EQ(o.status, kExitRunFailed);
  EXPECT_EQ(o.out, s + "the line after 'teacher' is not a valid password hash\n" + l +
                       "teacher password set\n"
                       "Teacher mode cannot be switched on: no password matches the broken "
                       "line in " +
                       system.string() + ". Make new lines with 'zumlo-cli teacher-password'.\n");

  // A file that exists and cannot be read is named, and keeps teacher mode locked.
  o = RunCmd({"--check", dir.string(), local.string()});
  EXPECT_EQ(o.status, kExitRunFailed);
  EXPECT_EQ(o.out, dir.string() + ": cannot be read: It is not a regular file.\n" + l +
                       "teacher password set\nTeacher mode cannot be switched on: " + dir.string() +
                       " cannot be read, and it may set a password.\n");

  o = check("teacher \n" + hash + "\n", "");
  EXPECT_EQ(o.status, kExitOk);
  EXPECT_EQ(o.out, s + "teacher password set\n" + l +
                       "no teacher password\nTeacher mode asks for the password set in " +
                       system.string() + ".\n");

  o = check("", "");
  EXPECT_EQ(o.status, kExitOk);
  EXPECT_EQ(o.out, s + "no teacher password\n" + l +
                       "no teacher password\nTeacher mode is open to everyone: no file sets a "
                       "password.\n");
}

TEST(TeacherPasswordCmdTest, HelpNamesTheSystemWideFile) {
  std::ostringstream out, err;
  EXPECT_EQ(Main({"teacher-password", "--help"}, out, err), kExitOk);
  EXPECT_NE(out.str().find(SystemZumloIni().string()), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "");
  out.str("");
  EXPECT_EQ(Main({"help"}, out, err), kExitOk);
  EXPECT_NE(out.str().find("teacher-password"), std::string::npos);
}

}  // namespace
}  // namespace zumlo::cli
