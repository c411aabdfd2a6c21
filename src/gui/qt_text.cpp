#include "qt_text.h"

namespace zumlo::gui {

QString ButtonCaption(const std::string& text) {
  QString caption = Q(text);
  caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return caption;
}

}  // namespace zumlo::gui
