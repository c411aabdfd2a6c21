#pragma once
// The folders Zumlo keeps a user's own files in: the user's settings (zumlo.ini) and the state
// it remembers between starts (the tries at the teacher's password).

#include <filesystem>

namespace zumlo {

// The user's configuration folder for Zumlo: $XDG_CONFIG_HOME/zumlo (~/.config/zumlo when unset
// or not absolute); on Windows Zumlo in the roaming application data folder. Empty when no home
// folder is known.
std::filesystem::path UserConfigFolder();

// The user's state folder for Zumlo: $XDG_STATE_HOME/zumlo (~/.local/state/zumlo when unset or
// not absolute); on Windows Zumlo in the local application data folder. Empty when no home
// folder is known.
std::filesystem::path UserStateFolder();

// The user's own zumlo.ini in UserConfigFolder() (empty when there is none).
std::filesystem::path UserZumloIni();

// Where the wrong tries at the teacher's password are kept, in UserStateFolder() (empty when
// there is none).
std::filesystem::path TeacherTriesFile();

}  // namespace zumlo
