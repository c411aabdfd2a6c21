#include "cmd_highlighter.h"

#include <QColor>
#include <initializer_list>
#include <string>

#include "app/texts.h"
#include "app/words.h"

namespace zumlo::gui {
namespace {

bool IsOneOf(const std::string& word, std::initializer_list<const std::string*> keys) {
  for (const std::string* key : keys)
    if (word == *key) return true;
  return false;
}

}  // namespace

CmdHighlighter::CmdHighlighter(QTextDocument* document, const CmdList& cmdList,
                               const TColorStringList& defColors)
    : QSyntaxHighlighter(document), cmdList_(cmdList), defColors_(defColors) {}

CmdHighlighter::Kind CmdHighlighter::KindOf(std::string_view text) const {
  // The learner's words are compared lower-cased, as the interpreter compares them.
  const std::string word = LowerAscii(text);
  if (IsOneOf(word, {&LOpakujEndCmd, &LKymEndCmd, &LAkEndCmd, &LPrikazEndCmd, &LPodmienkaEndCmd}))
    return Kind::EndWord;
  if (IsOneOf(word, {&LOpakujCmd, &LKratCmd, &LKymCmd, &LRobCmd, &LAkCmd, &LTakCmd, &LInakCmd,
                     &LJeCmd, &LNieCmd, &LPrikazCmd, &LPodmienkaCmd}))
    return Kind::Structure;
  if (IsOneOf(word, {&LKrokCmd, &LVlavoCmd, &LPolozCmd, &LPolozFCmd, &LZoberCmd, &LZmazCmd,
                     &LOznacCmd, &LOdznacCmd, &LPresunCmd, &LStojCmd, &LPomalyCmd, &LRychloCmd,
                     &LPozastavCmd, &LPravdaCmd, &LNepravdaCmd}))
    return Kind::Statement;
  if (BasicCnds().Contains(word)) return Kind::Condition;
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
