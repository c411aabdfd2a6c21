#include "qt_paths.h"

#include <QCoreApplication>
#include <QFile>

namespace zumlo {

std::filesystem::path ToPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

std::filesystem::path ExecutablePath() {
  return ToPath(QCoreApplication::applicationFilePath());
}

}  // namespace zumlo
