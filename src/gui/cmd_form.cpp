#include "cmd_form.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>

#include "app/texts.h"
#include "cmd_highlighter.h"
#include "graph_cmd_form.h"
#include "lang/cmd_names.h"
#include "lang/definition_check.h"
#include "lang/parsers.h"
#include "message_dialog.h"
#include "qt_text.h"

namespace zumlo::gui {

// The names of the session's command table, read from the table itself on every request.
class CmdListModel final : public QAbstractListModel {
 public:
  CmdListModel(const zumlo::CmdList& list, QObject* parent)
      : QAbstractListModel(parent), list_(list) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : list_.Count();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.Count()) return {};
    return Q(list_.Name(index.row()));
  }
  // The table changed: the views read it anew.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const zumlo::CmdList& list_;
};

namespace {

constexpr int kItemHeight = 18;
// The hint line under the editor has room for two lines of text.
constexpr int kHintTop = 390;
constexpr int kHintLines = 2;
constexpr int kWindowHeight = 438;
constexpr int kStrip = 10;

// CmdListDrawItem: the item white, then all but its right 10 pixels in the list's brush (the
// selection colour for the selected item), then the name at the top left of the whole item.
class CmdListDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    painter->fillRect(option.rect.adjusted(0, 0, -kStrip, 0),
                      selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data().toString());
    painter->restore();
  }
};

QIcon Picture(void (*draw)(QPainter&)) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return QIcon(pixmap);
}

// A sheet of paper with its corner folded.
void DrawSheet(QPainter& p) {
  QPainterPath sheet;
  sheet.moveTo(5, 2);
  sheet.lineTo(15, 2);
  sheet.lineTo(20, 7);
  sheet.lineTo(20, 22);
  sheet.lineTo(5, 22);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.drawLine(15, 2, 15, 7);
  p.drawLine(15, 7, 20, 7);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  for (int y = 11; y <= 18; y += 3) p.drawLine(8, y, 17, y);
}

void DrawNew(QPainter& p) {
  DrawSheet(p);
  p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(17, 12, 17, 22);
  p.drawLine(12, 17, 22, 17);
}

void DrawDelete(QPainter& p) {
  DrawSheet(p);
  p.setPen(QPen(QColor(210, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(12, 12, 22, 22);
  p.drawLine(22, 12, 12, 22);
}

void DrawRename(QPainter& p) {
  DrawSheet(p);
  // A pencil across the sheet.
  p.save();
  p.translate(16, 14);
  p.rotate(-45);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(240, 190, 40));
  p.drawRect(QRectF(-8, -2.5, 12, 5));
  p.setBrush(QColor(240, 200, 160));
  QPolygonF tip;
  tip << QPointF(4, -2.5) << QPointF(8, 0) << QPointF(4, 2.5);
  p.drawPolygon(tip);
  p.restore();
}

// "Courier New" 12 where the system has it, else its fixed-width font at the same size.
QFont EditorFont() {
  QFont font(QStringLiteral("Courier New"), 12);
  if (QFontInfo(font).family() == font.family() && QFontInfo(font).fixedPitch()) return font;
  font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(12);
  if (!QFontInfo(font).fixedPitch()) {
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
  }
  return font;
}

}  // namespace

TCmdForm::TCmdForm(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("CmdForm"));
  setFixedSize(555, kWindowHeight);

  model_ = new CmdListModel(session_.cmdList, this);
  CmdList = new QListView(this);
  CmdList->setObjectName(QStringLiteral("CmdList"));
  CmdList->setModel(model_);
  CmdList->setItemDelegate(new CmdListDelegate(CmdList));
  CmdList->setUniformItemSizes(true);
  CmdList->setSelectionMode(QAbstractItemView::SingleSelection);
  CmdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CmdList->setGeometry(5, 52, 113, 333);
  connect(CmdList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!internal_) CmdListClick();
  });

  HLEdit = new QPlainTextEdit(this);
  HLEdit->setObjectName(QStringLiteral("HLEdit"));
  HLEdit->setTabChangesFocus(false);
  HLEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  HLEdit->installEventFilter(this);
  connect(HLEdit, &QPlainTextEdit::textChanged, this, &TCmdForm::HLEditChange);
  highlighter_ = new CmdHighlighter(HLEdit->document(), session_.cmdList, session_.DefColors);

  LHint = new QLabel(this);
  LHint->setObjectName(QStringLiteral("LHint"));
  LHint->setTextFormat(Qt::PlainText);
  LHint->setWordWrap(true);
  LHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LHint->setGeometry(
      125, kHintTop, 420,
      std::min(kWindowHeight - kHintTop - 2, kHintLines * LHint->fontMetrics().lineSpacing() + 4));
  QPalette hintPalette = LHint->palette();
  hintPalette.setColor(QPalette::WindowText, QColor(170, 0, 0));
  LHint->setPalette(hintPalette);

  auto button = [this](const QString& name, const QIcon& icon, int left) {
    auto* b = new QPushButton(icon, QString(), this);
    b->setObjectName(name);
    b->setIconSize(QSize(24, 24));
    b->setGeometry(left, 4, 110, 44);
    b->setAutoDefault(false);
    return b;
  };
  BNew = button(QStringLiteral("BNew"), Picture(DrawNew), 5);
  BDelete = button(QStringLiteral("BDelete"), Picture(DrawDelete), 120);
  BRename = button(QStringLiteral("BRename"), Picture(DrawRename), 235);
  BGrapCmd = button(QStringLiteral("BGrapCmd"), QIcon(), 435);
  BGrapCmd->setText(QStringLiteral("Vývojový diagram"));
  BGrapCmd->setVisible(false);
  connect(BNew, &QPushButton::clicked, this, &TCmdForm::BNewClick);
  connect(BDelete, &QPushButton::clicked, this, &TCmdForm::BDeleteClick);
  connect(BRename, &QPushButton::clicked, this, &TCmdForm::BRenameClick);
  connect(BGrapCmd, &QPushButton::clicked, this, &TCmdForm::BGrapCmdClick);

  FormCreate();
}

TCmdForm::~TCmdForm() = default;

QColor RunningStatementColor() {
  return QColor(255, 221, 87);
}

bool TCmdForm::ShowRunningStatement(const std::optional<StatementPlace>& place) {
  QList<QTextEdit::ExtraSelection> lit;
  if (place && place->In == StatementPlace::Source::Definition && isVisible() && LastItem_ >= 0 &&
      LastItem_ < session_.cmdList.Count() &&
      EqualsIgnoreCase(session_.cmdList.Name(LastItem_), place->Name)) {
    const std::string text = S(HLEdit->toPlainText());
    if (place->Offset + place->Length <= text.size()) {
      // The place counts bytes of the lines, the document characters.
      const int begin = static_cast<int>(Q(text.substr(0, place->Offset)).size());
      const int end = begin + static_cast<int>(Q(text.substr(place->Offset, place->Length)).size());
      QTextEdit::ExtraSelection selection;
      selection.cursor = QTextCursor(HLEdit->document());
      selection.cursor.setPosition(begin);
      selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
      selection.format.setBackground(RunningStatementColor());
      lit << selection;
    }
  }
  HLEdit->setExtraSelections(lit);
  return !lit.isEmpty();
}

void TCmdForm::FormCreate() {
  HLEdit->setGeometry(125, 52, 420, 333);
  HLEdit->setFont(EditorFont());
  LastItem_ = -1;
  ClearEditor();
  HLEdit->setEnabled(false);
  reloadLang();
  GraphCmdForm_ = new TGraphCmdForm(session_.globals.ErrorMsg, this);
}

void TCmdForm::reloadLang() {
  if (LastItem_ >= 0 && LastItem_ < session_.cmdList.Count())
    ShowDefinitionTitle(LastItem_);
  else
    setWindowTitle(Q(LMenuSlovnik));
  BNew->setText(ButtonCaption(LBNewCaption));
  BDelete->setText(ButtonCaption(LBDeleteCaption));
  BRename->setText(ButtonCaption(LBRenameCaption));
  CmdList->setAccessibleName(Q(LAccCmdListName));
  CmdList->setAccessibleDescription(Q(LAccCmdListDesc));
  HLEdit->setAccessibleName(Q(LAccCmdEditName));
  HLEdit->setAccessibleDescription(Q(LAccCmdEditDesc));
  highlighter_->rehighlight();
  UpdateHint();
}

void TCmdForm::ShowModal() {
  // The list reads the table anew, whoever changed it while the window was hidden.
  Refresh();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.top() + (area.height() - frameGeometry().height()) / 2);
  }
  // The learner starts typing in the definition shown, or makes the first one.
  if (HLEdit->isEnabled())
    HLEdit->setFocus();
  else
    BNew->setFocus();
  exec();
}

void TCmdForm::CloseDictionary() {
  FormClose();
  if (isVisible()) QDialog::done(QDialog::Rejected);
}

void TCmdForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TCmdForm::FormClose() {
  if (session_.globals.EndOfAppl) return;
  if (LastItem_ >= 0 && LastItem_ < session_.cmdList.Count()) StoreEditor(LastItem_, false);
}

void TCmdForm::StoreEditor(int index, bool withCaret) {
  TCmd& cmd = session_.cmdList.Cmd(index);
  cmd.Lines = EditorLines(HLEdit);
  if (withCaret) cmd.CaretPos = HLEdit->textCursor().position();
}

void TCmdForm::SetEditorText(const QString& text) {
  internal_ = true;
  HLEdit->setPlainText(text);
  lastText_ = HLEdit->toPlainText();
  internal_ = false;
  UpdateHint();
}

void TCmdForm::ClearEditor() {
  SetEditorText(QString());
}

void TCmdForm::LoadEditor(int index) {
  const TCmd& cmd = session_.cmdList.Cmd(index);
  QStringList lines;
  for (const std::string& line : cmd.Lines) lines << Q(line);
  // The editor is the definition's now, so that the hint names it.
  LastItem_ = index;
  SetEditorText(lines.join(QLatin1Char('\n')));
  QTextCursor cursor = HLEdit->textCursor();
  cursor.setPosition(std::clamp(cmd.CaretPos, 0, static_cast<int>(lastText_.size())));
  HLEdit->setTextCursor(cursor);
}

int TCmdForm::Selected() const {
  const QModelIndexList rows = CmdList->selectionModel()->selectedIndexes();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TCmdForm::Select(int index) {
  internal_ = true;
  if (index < 0) {
    CmdList->selectionModel()->clear();
  } else {
    CmdList->selectionModel()->setCurrentIndex(model_->index(index),
                                               QItemSelectionModel::ClearAndSelect);
  }
  internal_ = false;
}

void TCmdForm::Refresh() {
  internal_ = true;
  model_->Reset();
  internal_ = false;
  if (LastItem_ >= 0 && LastItem_ < session_.cmdList.Count()) Select(LastItem_);
  highlighter_->rehighlight();
}

void TCmdForm::ShowDefinitionTitle(int index) {
  setWindowTitle(Q(LPrikazCmd + " " + session_.cmdList.Name(index)));
}

void TCmdForm::UpdateHint() {
  if (LastItem_ < 0 || LastItem_ >= session_.cmdList.Count()) {
    LHint->clear();
    LHint->hide();
    return;
  }
  const QString problem = Q(
      DefinitionProblem(session_.cmdList.Name(LastItem_), EditorLines(HLEdit), session_.DefColors));
  // A text longer than the line's two lines ends in an ellipsis; the tooltip and screen readers
  // have it whole.
  const QFontMetrics metrics(LHint->font());
  const QRect room = LHint->contentsRect();
  auto fits = [&](const QString& text) {
    return metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text)
               .height() <= room.height();
  };
  QString shown = problem;
  if (!fits(shown)) {
    qsizetype low = 0, high = problem.size();
    while (low < high) {
      const qsizetype middle = (low + high + 1) / 2;
      if (fits(problem.left(middle) + QChar(0x2026)))
        low = middle;
      else
        high = middle - 1;
    }
    shown = problem.left(low) + QChar(0x2026);
  }
  LHint->setText(shown);
  // Shown, and so read by screen readers, only when it has something to say.
  LHint->setVisible(!problem.isEmpty());
  LHint->setToolTip(problem);
  LHint->setAccessibleName(problem);
}

void TCmdForm::Error(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), Q(text),
                  QMessageBox::Ok, this);
  box.exec();
}

void TCmdForm::Information(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), Q(text),
                  QMessageBox::Ok, this);
  box.exec();
}

void TCmdForm::BNewClick() {
  bool ok = false;
  const std::string name =
      S(QInputDialog::getText(this, Q(LNovyPrikaz), Q(LZadajMeno), QLineEdit::Normal, {}, &ok));
  if (!ok) return;
  const NameCheck check = CheckNewName(name);
  if (!check.Accepted()) {
    Error(check.Message);
    return;
  }
  if (LastItem_ != -1) StoreEditor(LastItem_, true);
  ClearEditor();
  zumlo::CmdList& list = session_.cmdList;
  int index = list.IndexOf(name);
  if (index < 0) {
    index = list.Add(name, TCmd{NewDefinitionLines(name), 0});
    TCmd& cmd = list.Cmd(index);
    cmd.CaretPos = static_cast<std::int32_t>(Q(cmd.Lines.front()).size()) + 3;
    Refresh();
  }
  LoadEditor(index);
  Select(index);
  LastItem_ = index;
  HLEdit->setEnabled(true);
  HLEdit->setFocus();
  session_.globals.WasChanged = true;
  // The name as typed, also when it opened a definition written in other letter case.
  setWindowTitle(Q(LPrikazCmd + " " + name));
}

void TCmdForm::CmdListClick() {
  const int selected = Selected();
  if (selected == LastItem_) return;
  if (LastItem_ != -1) StoreEditor(LastItem_, true);
  LastItem_ = -1;
  ClearEditor();
  if (selected < 0) {
    HLEdit->setEnabled(false);
    setWindowTitle(QString());
    return;
  }
  LoadEditor(selected);
  HLEdit->setEnabled(true);
  HLEdit->setFocus();
  ShowDefinitionTitle(selected);
}

void TCmdForm::BDeleteClick() {
  const int selected = Selected();
  if (selected < 0) return;
  zumlo::CmdList& list = session_.cmdList;
  const std::string question = LZmazatPrikaz + " \"" + list.Name(selected) + "\"?";
  if (MyMessageDlg(this, QCoreApplication::applicationName(), Q(question), QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  list.Remove(selected);
  LastItem_ = -1;
  Refresh();
  session_.globals.WasChanged = true;
  ClearEditor();
  int index = selected - 1;
  if (list.Count() == 0) {
    HLEdit->setEnabled(false);
    setWindowTitle(QString());
    return;
  }
  if (index == -1) index = 0;
  Select(index);
  LoadEditor(index);
  HLEdit->setEnabled(true);
  setWindowTitle(Q(list.Name(index)));
}

void TCmdForm::BRenameClick() {
  const int selected = Selected();
  if (selected < 0) return;
  zumlo::CmdList& list = session_.cmdList;
  const std::string old = list.Name(selected);
  bool ok = false;
  const std::string name = S(QInputDialog::getText(this, Q(LPremenovaniePrikazu + old),
                                                   Q(LZadajMeno), QLineEdit::Normal, {}, &ok));
  if (!ok) return;
  const NameCheck check = CheckRename(list, old, name);
  if (check.Problem == NameProblem::SameName) {
    Information(check.Message);
    return;
  }
  if (!check.Accepted()) {
    Error(check.Message);
    return;
  }
  list.Rename(selected, name);
  Refresh();
  Select(selected);
  StoreEditor(selected, false);
  TCmd& cmd = list.Cmd(selected);
  const int line = RenameInFirstLine(cmd.Lines, old, name);
  const QTextBlock block = HLEdit->document()->findBlockByNumber(line);
  if (line >= 0 && block.isValid()) {
    const QString newLine = Q(cmd.Lines[line]);
    QTextCursor caret = HLEdit->textCursor();
    int position = caret.position();
    const int start = block.position();
    const int oldLength = block.length() - 1;
    if (position > start + oldLength)
      position += static_cast<int>(newLine.size()) - oldLength;
    else if (position > start)
      position = std::min(position, start + static_cast<int>(newLine.size()));
    internal_ = true;
    QTextCursor edit(block);
    edit.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.insertText(newLine);
    lastText_ = HLEdit->toPlainText();
    caret.setPosition(position);
    HLEdit->setTextCursor(caret);
    internal_ = false;
  }
  LastItem_ = selected;
  session_.globals.WasChanged = true;
  ShowDefinitionTitle(selected);
  UpdateHint();
}

bool TCmdForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HLEdit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Tab leaves the editor for the buttons, Shift+Tab (also with Ctrl) for the list.
    const bool control = key->modifiers() & Qt::ControlModifier;
    if ((key->key() == Qt::Key_Tab && control) || key->key() == Qt::Key_Backtab) {
      focusNextPrevChild(key->key() == Qt::Key_Tab);
      return true;
    }
    if (key->key() == Qt::Key_Tab &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // An edit block of its own, so that undo does not take the typing before it along.
      QTextCursor cursor = HLEdit->textCursor();
      cursor.beginEditBlock();
      cursor.insertText(QStringLiteral("    "));
      cursor.endEditBlock();
      HLEdit->setTextCursor(cursor);
      return true;
    }
    // Undo and redo go past the blanks that took a pasted tab's place, together with the paste,
    // rather than bring the tab back for it to be replaced again at once.
    const bool undo = key->matches(QKeySequence::Undo);
    if (undo || key->matches(QKeySequence::Redo)) {
      undoing_ = true;
      QTextDocument* document = HLEdit->document();
      if (undo) {
        HLEdit->undo();
        while (HLEdit->toPlainText().contains(QLatin1Char('\t')) && document->isUndoAvailable())
          HLEdit->undo();
      } else {
        HLEdit->redo();
        while (HLEdit->toPlainText().contains(QLatin1Char('\t')) && document->isRedoAvailable())
          HLEdit->redo();
      }
      undoing_ = false;
      HLEditChange();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Tabs that come otherwise (pasted) become four blanks each, the caret staying after them, in the
// same step for undo as the edit that brought them; every edit marks the project changed.
// Changes of colours alone (the highlighter's) are no edits.
void TCmdForm::HLEditChange() {
  if (internal_ || undoing_) return;
  QString text = HLEdit->toPlainText();
  if (text == lastText_) return;
  if (text.contains(QLatin1Char('\t'))) {
    const int position = HLEdit->textCursor().position();
    const int tabsBefore = static_cast<int>(text.left(position).count(QLatin1Char('\t')));
    internal_ = true;
    QTextCursor edit(HLEdit->document());
    edit.beginEditBlock();
    for (int at = static_cast<int>(text.lastIndexOf(QLatin1Char('\t'))); at >= 0;
         at = at == 0 ? -1 : static_cast<int>(text.lastIndexOf(QLatin1Char('\t'), at - 1))) {
      edit.setPosition(at);
      edit.setPosition(at + 1, QTextCursor::KeepAnchor);
      edit.insertText(QStringLiteral("    "));
    }
    edit.endEditBlock();
    QTextCursor caret = HLEdit->textCursor();
    caret.setPosition(position + 3 * tabsBefore);
    HLEdit->setTextCursor(caret);
    internal_ = false;
    text = HLEdit->toPlainText();
  }
  lastText_ = text;
  session_.globals.WasChanged = true;
  UpdateHint();
}

void TCmdForm::BGrapCmdClick() {
  const int selected = Selected();
  if (selected < 0) return;
  StoreEditor(selected, false);
  GraphCmdForm_->show();
  bool ok = false;
  std::string statements =
      GetPrikaz("", session_.cmdList.Cmd(selected).Lines, ok, session_.globals.ErrorMsg);
  GraphCmdForm_->DrawCmd(session_.cmdList.Name(selected), std::move(statements));
}

void TCmdForm::DictionaryCleared() {
  LastItem_ = -1;
  Select(-1);
  Refresh();
  ClearEditor();
  HLEdit->setEnabled(false);
  setWindowTitle(QString());
}

void TCmdForm::DictionaryOpened() {
  Refresh();
  setWindowTitle(QString());
  if (session_.cmdList.Count() == 0) return;
  Select(0);
  HLEdit->setEnabled(true);
  LoadEditor(0);
  LastItem_ = 0;
  ShowDefinitionTitle(0);
}

}  // namespace zumlo::gui
