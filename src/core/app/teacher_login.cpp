// The teacher's password without libsodium: where it is read from, the shape of its hash line,
// and the tries with their lock. Checking a password and making a hash are libsodium's
// (teacher_password.cpp); the web build checks in the browser (teacher_password_web.cpp).

#include <algorithm>
#include <charconv>
#include <sstream>

#include "app/config.h"
#include "app/teacher_password.h"
#include "app/text_lines.h"

#ifdef _WIN32
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace zumlo {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The number after `key` ("m=", "t=", "p=") in the parameter field "m=65536,t=2,p=1".
std::optional<unsigned long long> Parameter(std::string_view field, std::string_view key) {
  for (std::size_t at = 0; at < field.size();) {
    std::size_t end = field.find(',', at);
    if (end == std::string_view::npos) end = field.size();
    std::string_view item = field.substr(at, end - at);
    if (item.substr(0, key.size()) == key) {
      item.remove_prefix(key.size());
      unsigned long long value = 0;
      auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
      if (ec == std::errc() && ptr == item.data() + item.size()) return value;
      return std::nullopt;
    }
    at = end + 1;
  }
  return std::nullopt;
}

// A hash libsodium can check in a sensible time: its parameters lie within what libsodium's
// sensitive limits cost, so that a hand-edited line cannot freeze the window or take all the
// memory, and it uses one lane, as libsodium's own hashes do.
bool AffordableHash(std::string_view hash) {
  // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash": the parameters are the fourth field.
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = hash.find('$', at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  const std::size_t end = hash.find('$', at);
  if (end == std::string_view::npos) return false;
  const std::string_view params = hash.substr(at, end - at);
  const auto memoryKiB = Parameter(params, "m=");
  const auto passes = Parameter(params, "t=");
  const auto lanes = Parameter(params, "p=");
  if (!memoryKiB || !passes || !lanes || *lanes != 1 || *passes == 0) return false;
  constexpr unsigned long long kBudgetKiB = kSensitiveHashMemory / 1024ULL * kSensitiveHashOps;
  return *memoryKiB <= kSensitiveHashMemory / 1024ULL && *passes <= kBudgetKiB &&
         *memoryKiB * *passes <= kBudgetKiB;
}

// Whether `text` is base64 without padding as libsodium decodes it: the standard alphabet only,
// and the bits beyond the last whole byte zero.
bool Base64WithoutPadding(std::string_view text) {
  unsigned last = 0;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z')
      last = static_cast<unsigned>(c - 'A');
    else if (c >= 'a' && c <= 'z')
      last = static_cast<unsigned>(c - 'a' + 26);
    else if (c >= '0' && c <= '9')
      last = static_cast<unsigned>(c - '0' + 52);
    else if (c == '+')
      last = 62;
    else if (c == '/')
      last = 63;
    else
      return false;
  }
  const std::size_t spare = text.size() * 6 % 8;
  return (last & ((1U << spare) - 1U)) == 0;
}

}  // namespace

bool TeacherHashShapeOk(std::string_view hash) {
  if (hash.empty() || hash.size() >= kPasswordHashBytes) return false;
  if (hash.find('\0') != std::string_view::npos) return false;
  if (hash.substr(0, 10) != "$argon2id$" && hash.substr(0, 9) != "$argon2i$") return false;
  // crypto_pwhash_str writes a 16-byte salt and a 32-byte hash (22 and 43 base64 characters);
  // a line cut short may still decode, so the two parts' lengths are checked too.
  const std::size_t hashStart = hash.rfind('$');
  if (hashStart == std::string_view::npos || hashStart == 0) return false;
  const std::size_t saltStart = hash.rfind('$', hashStart - 1);
  if (saltStart == std::string_view::npos || hashStart - saltStart - 1 != 22 ||
      hash.size() - hashStart - 1 != 43)
    return false;
  if (!Base64WithoutPadding(hash.substr(saltStart + 1, 22)) ||
      !Base64WithoutPadding(hash.substr(hashStart + 1)))
    return false;
  return AffordableHash(hash);
}

std::filesystem::path SystemZumloIni() {
#ifdef _WIN32
  std::filesystem::path folder = L"C:\\ProgramData";
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &known))) folder = known;
  CoTaskMemFree(known);
  return folder / "Zumlo" / "zumlo.ini";
#else
  return std::filesystem::path("/etc") / "zumlo" / "zumlo.ini";
#endif
}

std::vector<std::filesystem::path> TeacherPasswordFiles() {
  return {SystemZumloIni(), "zumlo.ini"};
}

TeacherPassword TeacherPassword::FromHashLine(std::string_view line, std::filesystem::path source) {
  TeacherPassword password;
  password.hash_ = TrimBlanks(line);
  password.source_ = std::move(source);
  password.state_ =
      TeacherHashShapeOk(password.hash_) && Decodes(password.hash_) ? State::Set : State::Malformed;
  return password;
}

TeacherPassword TeacherPassword::UnreadableFile(std::filesystem::path source, FileReason reason) {
  TeacherPassword password;
  password.state_ = State::Unreadable;
  password.source_ = std::move(source);
  password.reason_ = reason;
  return password;
}

TeacherPassword ReadTeacherPassword(std::istream& in, const std::filesystem::path& source) {
  const auto line = ReadTeacherLine(in);
  if (!line) return {};
  return TeacherPassword::FromHashLine(*line, source);
}

TeacherPassword ReadTeacherPassword(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    std::string text;
    const FileReason reason = ReadWholeFile(file, kMaxZumloIniBytes, text);
    if (reason == FileReason::NoFile) continue;
    if (reason != FileReason::None) return TeacherPassword::UnreadableFile(file, reason);
    std::istringstream in(std::move(text));
    TeacherPassword password = ReadTeacherPassword(in, file);
    if (password.Required()) return password;
  }
  return {};
}

// The tries' text: "wrong N" (wrong tries in a row since the last lock or right try) and
// "locked-until MS" (the end of the lock, milliseconds of the wall clock since 1970).
void TeacherLogin::TakeTries(std::string_view text, Clock::time_point now) const {
  int wrong = 0;
  long long until = 0;
  for (const std::string& line : SplitLines(text)) {
    std::istringstream words(line);
    std::string key;
    long long value = 0;
    if (!(words >> key >> value)) continue;
    if (key == "wrong")
      wrong = static_cast<int>(std::clamp(value, 0LL, 1LL * kWrongTriesBeforeLock));
    if (key == "locked-until") until = value;
  }
  wrongInRow_ = std::max(wrongInRow_, std::min(wrong, kWrongTriesBeforeLock - 1));
  // Cut to the lock's length in milliseconds first, so that no stored number overflows the clock.
  using std::chrono::milliseconds;
  const long long latest =
      std::chrono::duration_cast<milliseconds>((now + kLockTime).time_since_epoch()).count();
  const Clock::time_point stored{milliseconds(std::clamp(until, 0LL, latest))};
  lockedUntil_ = std::max(lockedUntil_, stored);
}

std::string TeacherLogin::TriesText() const {
  const auto until =
      std::chrono::duration_cast<std::chrono::milliseconds>(lockedUntil_.time_since_epoch());
  return "wrong " + std::to_string(wrongInRow_) + "\nlocked-until " +
         std::to_string(until.count()) + "\n";
}

void TeacherLogin::Load(Clock::time_point now) const {
  if (triesFile_.empty()) return;
  std::string text;
  if (ReadWholeFile(triesFile_, 4096, text) != FileReason::None) return;
  TakeTries(text, now);
}

void TeacherLogin::Save() const {
  if (triesFile_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(triesFile_.parent_path(), ec);
  WriteWholeFile(triesFile_, TriesText());
}

TeacherLogin::Result TeacherLogin::Try(std::string_view password, Clock::time_point now) {
  Load(now);
  // While locked nothing is checked: a check costs the hash's time and memory.
  if (now < lockedUntil_) return Result::Locked;
  return Record(password_.Matches(password), now);
}

TeacherLogin::Result TeacherLogin::Record(bool matched, Clock::time_point now) {
  if (now < lockedUntil_) return Result::Locked;
  if (matched) {
    wrongInRow_ = 0;
    lockedUntil_ = {};
    Save();
    return Result::Accepted;
  }
  if (++wrongInRow_ >= kWrongTriesBeforeLock) {
    wrongInRow_ = 0;
    lockedUntil_ = now + kLockTime;
  }
  Save();
  return Result::Wrong;
}

int TeacherLogin::SecondsLocked(Clock::time_point now) const {
  Load(now);
  if (now >= lockedUntil_) return 0;
  const auto left = lockedUntil_ - now;
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

}  // namespace zumlo
