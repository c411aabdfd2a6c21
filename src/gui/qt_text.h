#pragma once
// Conversions between the core's UTF-8 texts and Qt's strings.

#include <QString>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace zumlo::gui {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}
inline std::string S(const QString& text) {
  return text.toStdString();
}

// A caption of the text table on a button: its "\r\n" and "\r" line breaks become "\n".
QString ButtonCaption(const std::string& text);

// The lines of a memo or editor, none for an empty one.
std::vector<std::string> EditorLines(const QPlainTextEdit* edit);

}  // namespace zumlo::gui
