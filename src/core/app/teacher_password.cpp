// The teacher's password as libsodium checks and makes it (Argon2id); the rest of the password's
// rules, without libsodium, are teacher_login.cpp's.

#include <sodium.h>

#include "app/teacher_password.h"

namespace zumlo {

static_assert(kPasswordHashBytes == crypto_pwhash_STRBYTES);
static_assert(kSensitiveHashMemory == crypto_pwhash_MEMLIMIT_SENSITIVE);
static_assert(kSensitiveHashOps == crypto_pwhash_OPSLIMIT_SENSITIVE);

namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

// Whether libsodium reads `hash` as one of its password hash strings (Argon2id or Argon2i).
bool TeacherPassword::Decodes(const std::string& hash) {
  if (!SodiumReady()) return false;
  // needs_rehash decodes the string; -1 means it is no hash libsodium knows.
  return crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

bool TeacherPassword::Matches(std::string_view password) const {
  switch (state_) {
    case State::None: return true;
    case State::Malformed:
    case State::Unreadable: return false;
    case State::Set: break;
  }
  if (!SodiumReady()) return false;
  return crypto_pwhash_str_verify(hash_.c_str(), password.data(), password.size()) == 0;
}

HashCost InteractiveHashCost() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost CheapestHashCost() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::optional<std::string> HashTeacherPassword(std::string_view password, HashCost cost) {
  if (!SodiumReady()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES] = {};
  if (crypto_pwhash_str(out, password.data(), password.size(), cost.ops, cost.memory) != 0)
    return std::nullopt;
  return std::string(out);
}

}  // namespace zumlo
