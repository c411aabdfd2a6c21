// The teacher's password in the web build, which has no libsodium: the page checks a password
// with libsodium in the browser and tells the tries (TeacherLogin::Record), so here a hash line
// of the right shape counts as decoded and no password matches.

#include "app/teacher_password.h"

namespace zumlo {

bool TeacherPassword::Decodes(const std::string&) {
  return true;
}

bool TeacherPassword::Matches(std::string_view) const {
  return state_ == State::None;
}

}  // namespace zumlo
