#pragma once
// The teacher's password that guards teacher mode. zumlo.ini holds it as a line "teacher"
// followed by one line with a libsodium crypto_pwhash_str string (Argon2id, salted and slow);
// the password itself is never stored. The hashing and checking is libsodium's; the web page,
// built without it, checks the password with libsodium in the browser and tells the tries.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_io.h"

namespace zumlo {

// The system-wide configuration file, read besides the working directory's zumlo.ini so that
// starting the program from another folder keeps the teacher's password: /etc/zumlo/zumlo.ini
// on Linux and other Unix systems; on Windows zumlo.ini in the folder Zumlo of the machine's
// program data folder (FOLDERID_ProgramData, usually C:\ProgramData\Zumlo\zumlo.ini), taken
// from the system and not from the environment, which a user can change.
std::filesystem::path SystemZumloIni();

// The files the teacher's password is read from, the first one setting it winning: the
// system-wide file, then the working directory's zumlo.ini (which may be a class folder's that
// only the teacher can change). The user's own zumlo.ini is never read for it: a pupil can
// always write that one.
std::vector<std::filesystem::path> TeacherPasswordFiles();

// The most of a zumlo.ini that is read; a larger file counts as unreadable.
inline constexpr std::uint64_t kMaxZumloIniBytes = std::uint64_t{4} << 20;

// libsodium's bounds for a password hash string (crypto_pwhash_STRBYTES) and its sensitive
// limits, the most a hash read from zumlo.ini may cost (checked against libsodium's own).
inline constexpr std::size_t kPasswordHashBytes = 128;
inline constexpr std::size_t kSensitiveHashMemory = std::size_t{1} << 30;
inline constexpr unsigned long long kSensitiveHashOps = 4;
// Whether `hash` has the shape of a hash libsodium writes and can check in a sensible time:
// Argon2id or Argon2i, shorter than kPasswordHashBytes, a salt of 22 and a hash of 43
// characters of base64 as libsodium decodes it, one lane, a cost within the sensitive limits. A
// line that passes may still not decode (libsodium tells that; the web build has only this).
bool TeacherHashShapeOk(std::string_view hash);

class TeacherPassword {
 public:
  enum class State : std::uint8_t {
    None,        // no file sets a password: teacher mode is open to anyone
    Set,         // a password is required
    Malformed,   // a "teacher" line without a valid hash after it: required, and nothing matches
    Unreadable,  // a file that exists could not be read: required, and nothing matches
  };

  // No password set.
  TeacherPassword() = default;
  // From the line after "teacher"; blanks around the hash are dropped. `source` names the file.
  static TeacherPassword FromHashLine(std::string_view line, std::filesystem::path source = {});
  // A file that exists and cannot be read, and why: it may hold a password, so nothing opens.
  static TeacherPassword UnreadableFile(std::filesystem::path source, FileReason reason);

  State state() const { return state_; }
  bool Required() const { return state_ != State::None; }
  // The file that set the password (empty when none did).
  const std::filesystem::path& Source() const { return source_; }
  // Why the file could not be read (None unless Unreadable).
  FileReason Reason() const { return reason_; }
  // Whether `password` is the one the hash was made from. Never true for a malformed line; true
  // for anything when no password is set.
  bool Matches(std::string_view password) const;
  // The hash line as read (blanks around it dropped); what the web page checks a password with.
  const std::string& Hash() const { return hash_; }

 private:
  // Whether libsodium decodes `hash` as one of its password hash strings.
  static bool Decodes(const std::string& hash);

  State state_ = State::None;
  std::string hash_;
  std::filesystem::path source_;
  FileReason reason_ = FileReason::None;
};

// The teacher line of one open file: the last "teacher" line (blanks around the word do not
// count) and the line after it (an empty hash when the file ends after "teacher"). No teacher
// line: no password.
TeacherPassword ReadTeacherPassword(std::istream& in, const std::filesystem::path& source = {});
// The same from the first of `files` (in order of precedence) that holds a teacher line or
// cannot be read: a missing file is passed over, but one that exists and cannot be read (no
// permission, its folder closed, not a regular file, too large) keeps teacher mode locked, so
// that hiding a file from a user never opens what it guards.
TeacherPassword ReadTeacherPassword(const std::vector<std::filesystem::path>& files);

// How expensive a hash is to make and to check: libsodium's opslimit and memlimit.
struct HashCost {
  unsigned long long ops;
  std::size_t memory;
};
// libsodium's interactive limits, which the real teacher password is made with.
HashCost InteractiveHashCost();
// The cheapest limits libsodium allows: for tests only.
HashCost CheapestHashCost();

// Makes the hash line for zumlo.ini from `password`; nothing when libsodium fails (too little
// memory).
std::optional<std::string> HashTeacherPassword(std::string_view password, HashCost cost);

// The tries at the teacher's password, shared by every opening of the password dialog so that
// closing and reopening it gains nothing: after three wrong tries in a row further tries are
// refused for 30 seconds. With a tries file (TeacherTriesFile(), the user's own) the count and
// the lock are kept there and read again before every try, so that neither quitting the program
// nor a second window resets them. The time is passed in, so tests need not wait; it is the
// wall clock's, and a lock that ends further ahead than 30 seconds (a clock set back) is cut to
// 30 seconds.
class TeacherLogin {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr int kWrongTriesBeforeLock = 3;
  static constexpr std::chrono::seconds kLockTime{30};

  enum class Result : std::uint8_t { Accepted, Wrong, Locked };

  explicit TeacherLogin(TeacherPassword password = {}, std::filesystem::path triesFile = {})
      : password_(std::move(password)), triesFile_(std::move(triesFile)) {}

  const TeacherPassword& Password() const { return password_; }
  // Checks `password` at time `now`; while locked, refuses without checking.
  Result Try(std::string_view password, Clock::time_point now);
  // Counts a try whose password was checked elsewhere (the web page checks it in the browser):
  // `matched` tells whether it was right. While locked it is refused, as Try refuses.
  Result Record(bool matched, Clock::time_point now);
  // Takes the count and the lock kept elsewhere (the web page keeps them in the browser's
  // storage), in the tries file's text; a count or lock already known is never lowered.
  void TakeTries(std::string_view text, Clock::time_point now) const;
  // The count and the lock as the tries file keeps them.
  std::string TriesText() const;
  // Whole seconds, rounded up, until tries are taken again; 0 when they are taken now.
  int SecondsLocked(Clock::time_point now) const;

 private:
  // The count and the lock from the tries file, when there is one.
  void Load(Clock::time_point now) const;
  void Save() const;

  TeacherPassword password_;
  std::filesystem::path triesFile_;
  mutable int wrongInRow_ = 0;
  mutable Clock::time_point lockedUntil_{};
};

}  // namespace zumlo
