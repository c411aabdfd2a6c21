#pragma once
// File paths between Qt and std::filesystem, without losing non-ASCII names.

#include <QString>
#include <filesystem>

namespace zumlo {

std::filesystem::path ToPath(const QString& path);
QString FromPath(const std::filesystem::path& path);
// The running program's executable file (needs a Q(Gui)Application).
std::filesystem::path ExecutablePath();

}  // namespace zumlo
