#include "app/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zumlo {
namespace {

#ifndef _WIN32
// Sets environment variables for its lifetime and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(UserFoldersTest, FollowTheXdgVariablesOrTheHomeFolder) {
  struct Case {
    const char* name;
    const char* home;
    const char* config;
    const char* state;
    const char* zumloIni;
    const char* triesFile;
  };
  const Case cases[] = {
      {"variables set", "/home/anna", "/tmp/cfg", "/tmp/st", "/tmp/cfg/zumlo/zumlo.ini",
       "/tmp/st/zumlo/teacher-tries"},
      {"variables unset", "/home/anna", nullptr, nullptr, "/home/anna/.config/zumlo/zumlo.ini",
       "/home/anna/.local/state/zumlo/teacher-tries"},
      {"relative variables are ignored", "/home/anna", "cfg", "",
       "/home/anna/.config/zumlo/zumlo.ini", "/home/anna/.local/state/zumlo/teacher-tries"},
      {"no home", nullptr, nullptr, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    env.Set("HOME", c.home);
    env.Set("XDG_CONFIG_HOME", c.config);
    env.Set("XDG_STATE_HOME", c.state);
    EXPECT_EQ(UserZumloIni(), std::filesystem::path(c.zumloIni));
    EXPECT_EQ(TeacherTriesFile(), std::filesystem::path(c.triesFile));
  }
}
#endif

}  // namespace
}  // namespace zumlo
