#include "cmd_highlighter.h"

#include <QColor>
#include <string>

#include "app/texts.h"
#include "app/words.h"
#include "lang/statements.h"

namespace zumlo::gui {

CmdHighlighter::CmdHighlighter(QTextDocument* document, const CmdList& cmdList,
                               const TColorStringList& defColors)
    : QSyntaxHighlighter(document), cmdList_(cmdList), defColors_(defColors) {}

CmdHighlighter::Kind CmdHighlighter::KindOf(std::string_view text) const {
  // The learner's words are compared lower-cased, as the interpreter compares them. The
  // language's own words take their class from the statement table.
  const std::string word = LowerAscii(text);
  if (const auto role = RoleOf(word)) {
    switch (*role) {
      case WordRole::Statement: return Kind::Statement;
      case WordRole::Structure: return Kind::Structure;
      case WordRole::End: return Kind::EndWord;
      case WordRole::Condition: return Kind::Condition;
    }
  }
  if (ParseInt32(word)) return Kind::Number;
  if (word == LPoslednaFCmd || defColors_.IndexOf(word) >= 0) return Kind::Colour;
  std::string_view name = text;
  if (name.starts_with('%')) name.remove_prefix(1);
  if (!name.empty() && cmdList_.IndexOf(name) >= 0) return Kind::UserName;
  return Kind::Unknown;
}

QTextCharFormat CmdHighlighter::Format(Kind kind) const {
  QTextCharFormat format;
  switch (kind) {
    case Kind::Structure:
      format.setForeground(QColor(0, 0, 160));
      format.setFontWeight(QFont::Bold);
      break;
    case Kind::EndWord:
      format.setForeground(QColor(128, 0, 128));
      format.setFontWeight(QFont::Bold);
      break;
    case Kind::Statement: format.setForeground(QColor(0, 110, 0)); break;
    case Kind::Condition: format.setForeground(QColor(0, 120, 140)); break;
    case Kind::Number: format.setForeground(QColor(190, 90, 0)); break;
    case Kind::Colour: format.setForeground(QColor(150, 100, 40)); break;
    case Kind::UserName:
      format.setForeground(QColor(170, 0, 90));
      format.setFontItalic(true);
      break;
    case Kind::Unknown:
      format.setForeground(QColor(200, 0, 0));
      format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
      format.setUnderlineColor(QColor(220, 0, 0));
      break;
  }
  return format;
}

// Words are runs of characters other than the blank, as the interpreter reads them.
void CmdHighlighter::highlightBlock(const QString& text) {
  const int length = static_cast<int>(text.size());
  int i = 0;
  while (i < length) {
    while (i < length && text[i] == QLatin1Char(' ')) ++i;
    const int start = i;
    while (i < length && text[i] != QLatin1Char(' ')) ++i;
    if (i > start) {
      const std::string word = text.mid(start, i - start).toStdString();
      setFormat(start, i - start, Format(KindOf(word)));
    }
  }
}

}  // namespace zumlo::gui
