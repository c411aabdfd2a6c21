#pragma once
// Where the user guide is, as HTML: guide.html (English) and guide.LL.html (another language)
// in doc/ beside the program (the build) or in ../share/doc/zumlo/ from the program's folder
// (installed).

#include <QString>
#include <QStringList>

#include "app/texts.h"

namespace zumlo::gui {

// The folders looked in, in order: `folder` alone when it is not empty, else those above.
QStringList GuideFolders(const QString& folder);

// The guide in `lang`, or the English one when there is none in it; empty when neither is found.
QString GuideFile(const QStringList& folders, TLang lang);

}  // namespace zumlo::gui
