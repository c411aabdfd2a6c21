#include "teacher_password_cmd.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/teacher_password.h"
#include "cli.h"
#include "options.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace zumlo::cli {

namespace {

// A longer line is refused rather than read without end (standard input may be endless).
constexpr std::size_t kMaxPasswordBytes = 4096;

std::string Usage() {
  return "Usage: zumlo-cli teacher-password\n"
         "       zumlo-cli teacher-password --check [FILE...]\n"
         "\n"
         "Makes the lines that put teacher mode behind a password. The password is asked for\n"
         "twice without echo on a terminal; otherwise it is the first line of standard input.\n"
         "Standard output gets the two lines to put into zumlo.ini: 'teacher' and a salted\n"
         "Argon2id hash of the password (the password itself is stored nowhere).\n"
         "\n"
         "Zumlo reads these lines from the system-wide file " +
         SystemZumloIni().string() +
         "\n"
         "and from zumlo.ini in the folder it is started in; the system-wide file wins when\n"
         "both set a password. When either sets one, the Pause key asks for it before teacher\n"
         "mode. A 'teacher' line without a valid hash after it, or a zumlo.ini that exists but\n"
         "cannot be read, keeps teacher mode locked for every password. After three wrong\n"
         "tries in a row no try is taken for 30 seconds, also after a restart.\n"
         "The web page reads the same lines from a zumlo.ini served beside it.\n"
         "\n"
         "Options:\n"
         "  --check [FILE...]  tell which file (by default the system-wide one, then\n"
         "                     zumlo.ini) sets the password and whether its hash line is\n"
         "                     valid, naming any file that cannot be read; exit status 1\n"
         "                     when teacher mode cannot be switched on\n"
         "  -h, --help         show this text\n";
}

int UsageError(std::ostream& err, std::string_view message) {
  err << "zumlo-cli teacher-password: " << message
      << "\nRun 'zumlo-cli teacher-password --help' for the options.\n";
  return kExitUsage;
}

// Turns the terminal's echo off for as long as it lives.
class NoEcho {
 public:
#ifdef _WIN32
  NoEcho() : handle_(GetStdHandle(STD_INPUT_HANDLE)) {
    if (GetConsoleMode(handle_, &mode_)) {
      active_ = SetConsoleMode(handle_, mode_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
    }
  }
  ~NoEcho() {
    if (active_) SetConsoleMode(handle_, mode_);
  }

 private:
  HANDLE handle_;
  DWORD mode_ = 0;
#else
  NoEcho() {
    if (tcgetattr(STDIN_FILENO, &mode_) == 0) {
      termios quiet = mode_;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
  }
  ~NoEcho() {
    if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode_);
  }

 private:
  termios mode_{};
#endif
  bool active_ = false;

 public:
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;
};

bool StandardInputIsTerminal() {
  return IsTerminal(StandardStream::Input);
}

enum class LineResult { Read, End, TooLong };

// One line without its end (LF, CR LF), at most kMaxPasswordBytes long.
LineResult ReadPasswordLine(std::istream& in, std::string& line) {
  line.clear();
  int c = in.get();
  if (c == std::char_traits<char>::eof()) return LineResult::End;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
    if (line.size() == kMaxPasswordBytes) return LineResult::TooLong;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineResult::Read;
}

// The password of `input`, or nothing after writing why there is none.
std::optional<std::string> ReadPassword(PasswordInput input, std::ostream& err) {
  auto read = [&](const char* prompt, std::string& line) -> bool {
    if (input.terminal) err << prompt << std::flush;
    LineResult result;
    {
      std::optional<NoEcho> quiet;
      if (input.terminal) quiet.emplace();
      result = ReadPasswordLine(input.in, line);
    }
    if (input.terminal) err << '\n';
    if (result == LineResult::Read) return true;
    UsageError(err, result == LineResult::End ? "no password given"
                                              : "the password is longer than 4096 bytes");
    return false;
  };
  std::string password;
  if (!read("Teacher's password: ", password)) return std::nullopt;
  if (password.empty()) {
    UsageError(err, "the password must not be empty");
    return std::nullopt;
  }
  if (input.terminal) {
    std::string again;
    if (!read("The same password again: ", again)) return std::nullopt;
    if (again != password) {
      UsageError(err, "the two passwords differ");
      return std::nullopt;
    }
  }
  return password;
}

int MakePassword(PasswordInput input, std::ostream& out, std::ostream& err) {
  const auto password = ReadPassword(input, err);
  if (!password) return kExitUsage;
  const auto hash = HashTeacherPassword(*password, InteractiveHashCost());
  if (!hash) {
    err << "zumlo-cli teacher-password: the password could not be hashed (too little memory)\n";
    return kExitRunFailed;
  }
  out << "teacher\n" << *hash << '\n';
  if (input.terminal)
    err << "Put these two lines into " << SystemZumloIni().string()
        << " (for every user of this computer) or into zumlo.ini of the folder Zumlo starts "
           "in.\n";
  return kExitOk;
}

// Which file sets the password and whether it can be checked; the first file setting it counts.
int CheckFiles(std::vector<std::filesystem::path> files, std::ostream& out) {
  if (files.empty()) files = TeacherPasswordFiles();
  std::optional<TeacherPassword> inEffect;
  for (const auto& file : files) {
    const TeacherPassword password = ReadTeacherPassword(std::vector{file});
    out << file.string() << ": ";
    switch (password.state()) {
      case TeacherPassword::State::None: out << "no teacher password\n"; break;
      case TeacherPassword::State::Set: out << "teacher password set\n"; break;
      case TeacherPassword::State::Malformed:
        out << "the line after 'teacher' is not a valid password hash\n";
        break;
      case TeacherPassword::State::Unreadable:
        out << "cannot be read: " << FileReasonText(password.Reason()) << '\n';
        break;
    }
    if (!inEffect && password.Required()) inEffect = password;
  }
  if (!inEffect) {
    out << "Teacher mode is open to everyone: no file sets a password.\n";
    return kExitOk;
  }
  if (inEffect->state() == TeacherPassword::State::Unreadable) {
    out << "Teacher mode cannot be switched on: " << inEffect->Source().string()
        << " cannot be read, and it may set a password.\n";
    return kExitRunFailed;
  }
  if (inEffect->state() == TeacherPassword::State::Malformed) {
    out << "Teacher mode cannot be switched on: no password matches the broken line in "
        << inEffect->Source().string() << ". Make new lines with 'zumlo-cli teacher-password'.\n";
    return kExitRunFailed;
  }
  out << "Teacher mode asks for the password set in " << inEffect->Source().string() << ".\n";
  return kExitOk;
}

}  // namespace

int TeacherPasswordCommand(const std::vector<std::string>& args, PasswordInput input,
                           std::ostream& out, std::ostream& err) {
  if (args.empty()) return MakePassword(input, out, err);
  if (args[0] == "-h" || args[0] == "--help") {
    out << Usage();
    return kExitOk;
  }
  if (args[0] == "--check") return CheckFiles({args.begin() + 1, args.end()}, out);
  return UsageError(err, "unknown argument '" + args[0] + "'");
}

int TeacherPasswordCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
  return TeacherPasswordCommand(args, {std::cin, StandardInputIsTerminal()}, out, err);
}

}  // namespace zumlo::cli
