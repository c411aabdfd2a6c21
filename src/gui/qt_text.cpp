#include "qt_text.h"

#include <QPlainTextEdit>

namespace zumlo::gui {

QString ButtonCaption(const std::string& text) {
  QString caption = Q(text);
  caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return caption;
}

std::vector<std::string> EditorLines(const QPlainTextEdit* edit) {
  std::vector<std::string> lines;
  const QString text = edit->toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(S(line));
  return lines;
}

}  // namespace zumlo::gui
