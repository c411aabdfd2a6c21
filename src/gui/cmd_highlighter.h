#pragma once
// The colours of the dictionary's editor: the current language's structure words, statement
// words, condition words, end words, numbers, colour words, and the names of the user's
// commands and conditions each in a style of their own; any other word (a typo, a word of the
// other language) is underlined in red. Only formats change: no text, no caret.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "app/colors.h"
#include "lang/cmd_list.h"

namespace zumlo::gui {

class CmdHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  enum class Kind { Structure, Statement, Condition, EndWord, Number, Colour, UserName, Unknown };

  CmdHighlighter(QTextDocument* document, const CmdList& cmdList,
                 const TColorStringList& defColors);

  // What `word` is in the current language (exposed for the tests).
  Kind KindOf(std::string_view word) const;
  QTextCharFormat Format(Kind kind) const;

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const CmdList& cmdList_;
  const TColorStringList& defColors_;
};

}  // namespace zumlo::gui
