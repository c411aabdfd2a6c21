#pragma once
// zumlo-cli teacher-password: makes the two lines of zumlo.ini that put teacher mode behind a
// password ("teacher" and a libsodium Argon2id hash of the password), and with --check tells
// which configuration file sets the password and whether its hash line is valid.

#include <iosfwd>
#include <string>
#include <vector>

namespace zumlo::cli {

// Where the password comes from. On a terminal it is asked for twice, without echo, with the
// prompts on the error stream; otherwise it is the first line of `in`.
struct PasswordInput {
  std::istream& in;
  bool terminal = false;
};

// Runs the subcommand with the arguments after "teacher-password", reading standard input.
int TeacherPasswordCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);
// The same with the password read from `input`.
int TeacherPasswordCommand(const std::vector<std::string>& args, PasswordInput input,
                           std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
