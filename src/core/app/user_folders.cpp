#include "app/user_folders.h"

#include <cstdlib>

#ifdef _WIN32
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace zumlo {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
fs::path KnownFolder(const KNOWNFOLDERID& id) {
  fs::path folder;
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &known))) folder = known;
  CoTaskMemFree(known);
  return folder.empty() ? fs::path() : folder / "Zumlo";
}
#else
// $variable when it names an absolute folder, otherwise $HOME/fallback; empty without either.
fs::path XdgFolder(const char* variable, const fs::path& fallback) {
  if (const char* value = std::getenv(variable); value && *value) {
    const fs::path folder(value);
    if (folder.is_absolute()) return folder / "zumlo";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home || !fs::path(home).is_absolute()) return {};
  return fs::path(home) / fallback / "zumlo";
}
#endif

}  // namespace

fs::path UserConfigFolder() {
#ifdef _WIN32
  return KnownFolder(FOLDERID_RoamingAppData);
#else
  return XdgFolder("XDG_CONFIG_HOME", ".config");
#endif
}

fs::path UserStateFolder() {
#ifdef _WIN32
  return KnownFolder(FOLDERID_LocalAppData);
#else
  return XdgFolder("XDG_STATE_HOME", fs::path(".local") / "state");
#endif
}

fs::path UserZumloIni() {
  const fs::path folder = UserConfigFolder();
  return folder.empty() ? folder : folder / "zumlo.ini";
}

fs::path TeacherTriesFile() {
  const fs::path folder = UserStateFolder();
  return folder.empty() ? folder : folder / "teacher-tries";
}

}  // namespace zumlo
