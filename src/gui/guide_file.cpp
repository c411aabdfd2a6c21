#include "guide_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zumlo::gui {

QStringList GuideFolders(const QString& folder) {
  if (!folder.isEmpty()) return {folder};
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("doc")),
          QDir::cleanPath(program.filePath(QStringLiteral("../share/doc/zumlo")))};
}

QString GuideFile(const QStringList& folders, TLang lang) {
  QStringList names;
  if (lang == TLang::LANG_SK) names << QStringLiteral("guide.sk.html");
  names << QStringLiteral("guide.html");
  for (const QString& name : names)
    for (const QString& folder : folders) {
      const QFileInfo file(QDir(folder).filePath(name));
      if (file.isFile()) return file.absoluteFilePath();
    }
  return {};
}

}  // namespace zumlo::gui
