#include "debug_window.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/texts.h"
#include "cmd_form.h"
#include "qt_text.h"

namespace zumlo::gui {
namespace {

constexpr int kClientWidth = 248;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 22;
constexpr int kDescWidth = 164;
// The descriptions are set a little smaller than the values, so that the longest fits.
constexpr int kDescPixels = 11;
// Seven value rows, then the place of the next statement in two rows, then the buttons.
constexpr int kValueRows = 7;
constexpr int kPlaceTop = kRowTop + kValueRows * kRowHeight + 4;
constexpr int kButtonsTop = kPlaceTop + 2 * kRowHeight + 8;
constexpr int kButtonHeight = 30;
constexpr int kClientHeight = kButtonsTop + kButtonHeight + 10;
// Every button is at least this wide, and as wide as its caption on one line needs.
constexpr int kButtonMinWidth = 75;
constexpr int kButtonGap = 4;
constexpr int kButtonPadding = 20;
constexpr int kMargin = 8;
constexpr int kValueLeft = kMargin + kDescWidth + 4;
constexpr int kValueWidth = kClientWidth - kDescWidth - 20;
// The value column grows for long values up to this width; beyond it a value is cut with an
// ellipsis and shown whole in its tooltip.
constexpr int kWidestValue = 640;

}  // namespace

DebugWindow::DebugWindow(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      valueWidth_(kValueWidth),
      buttonWidth_(kButtonMinWidth) {
  setObjectName(QStringLiteral("DDebugWin"));
  setModal(false);
  setFixedSize(kClientWidth, kClientHeight);

  lastCmd_ = AddRow(0, QStringLiteral("LLastCmdDesc"), QStringLiteral("LLastCmd"));
  nextCmd_ = AddRow(1, QStringLiteral("LNextCmdDesc"), QStringLiteral("LNextCmd"));
  iteration_ = AddRow(2, QStringLiteral("LIterationDesc"), QStringLiteral("LIteration"));
  stena_ = AddRow(3, QStringLiteral("LStenaDesc"), QStringLiteral("LStena"));
  tehla_ = AddRow(4, QStringLiteral("LTehlaDesc"), QStringLiteral("LTehla"));
  znacka_ = AddRow(5, QStringLiteral("LZnackaDesc"), QStringLiteral("LZnacka"));
  volno_ = AddRow(6, QStringLiteral("LVolnoDesc"), QStringLiteral("LVolno"));

  lPlaceDesc_ = new QLabel(this);
  lPlaceDesc_->setObjectName(QStringLiteral("LPlaceDesc"));
  lPlaceDesc_->setTextFormat(Qt::PlainText);
  QFont small = lPlaceDesc_->font();
  small.setPixelSize(kDescPixels);
  lPlaceDesc_->setFont(small);
  lPlace_ = new QLabel(this);
  lPlace_->setObjectName(QStringLiteral("LPlace"));
  lPlace_->setTextFormat(Qt::RichText);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setBold(true);
  lPlace_->setFont(fixed);

  // Four buttons side by side: back, step, continue, stop.
  auto button = [this](const QString& name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  bBack_ = button(QStringLiteral("BBack"));
  bStep_ = button(QStringLiteral("BStep"));
  bContinue_ = button(QStringLiteral("BContinue"));
  bStop_ = button(QStringLiteral("BStop"));
  bBack_->setEnabled(false);
  connect(bBack_, &QPushButton::clicked, this, &DebugWindow::backClicked);
  connect(bStep_, &QPushButton::clicked, this, &DebugWindow::stepClicked);
  connect(bContinue_, &QPushButton::clicked, this, &DebugWindow::continueClicked);
  connect(bStop_, &QPushButton::clicked, this, &DebugWindow::stopClicked);
  reloadLang();
}

DebugWindow::Row DebugWindow::AddRow(int index, const QString& descName, const QString& valueName) {
  const int top = kRowTop + index * kRowHeight;
  Row row{new QLabel(this), new QLabel(this)};
  row.desc->setObjectName(descName);
  row.desc->setGeometry(kMargin, top, kDescWidth, kRowHeight);
  QFont small = row.desc->font();
  small.setPixelSize(kDescPixels);
  row.desc->setFont(small);
  row.value->setObjectName(valueName);
  row.value->setGeometry(kValueLeft, top, kValueWidth, kRowHeight);
  QFont bold = row.value->font();
  bold.setBold(true);
  row.value->setFont(bold);
  row.value->setTextFormat(Qt::PlainText);
  return row;
}

void DebugWindow::reloadLang() {
  setWindowTitle(Q(LDebugWin));
  lastCmd_.desc->setText(Q(LLastCmdDesc));
  nextCmd_.desc->setText(Q(LNextCmdDesc));
  iteration_.desc->setText(Q(LIterationDesc));
  stena_.desc->setText(Q(LStenaDesc));
  tehla_.desc->setText(Q(LTehlaDesc));
  znacka_.desc->setText(Q(LZnackaDesc));
  volno_.desc->setText(Q(LVolnoDesc));
  // The captions on one line each, in the window's font; the buttons grow to hold them.
  const std::pair<QPushButton*, const std::string*> captions[] = {
      {bBack_, &LBBack}, {bStep_, &LBStep}, {bContinue_, &LBContinue}, {bStop_, &LBStop}};
  buttonWidth_ = kButtonMinWidth;
  for (const auto& [b, caption] : captions) {
    QString text = ButtonCaption(*caption);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    b->setText(text);
    buttonWidth_ =
        std::max(buttonWidth_, b->fontMetrics().horizontalAdvance(text) + kButtonPadding);
  }
  bBack_->setToolTip(Q(LBBackHint));
  bBack_->setAccessibleDescription(Q(LBBackHint));
  for (const Row* row : {&lastCmd_, &nextCmd_, &iteration_, &stena_, &tehla_, &znacka_, &volno_})
    row->desc->setToolTip(row->desc->text());
  NameValues();
  FitWidth();
}

void DebugWindow::NameValues() {
  for (const Row* row : {&lastCmd_, &nextCmd_, &iteration_, &stena_, &tehla_, &znacka_, &volno_}) {
    const QString value =
        row->value->toolTip().isEmpty() ? row->value->text() : row->value->toolTip();
    row->value->setAccessibleName(row->desc->text() + QStringLiteral(": ") + value);
    row->value->setAccessibleDescription(row->desc->text());
  }
}

void DebugWindow::FitWidth() {
  const int buttons = 2 * kMargin + 4 * buttonWidth_ + 3 * kButtonGap;
  const int width = std::max({kClientWidth, kValueLeft + valueWidth_ + 12, buttons});
  // A window on screen keeps its right edge where it was, so that it grows into the room
  // picture it stands in rather than out of it.
  if (isVisible() && width != this->width()) move(x() - (width - this->width()), y());
  setFixedSize(width, kClientHeight);
  // The buttons share the width, none narrower than its caption needs.
  const int each = (width - 2 * kMargin - 3 * kButtonGap) / 4;
  int left = kMargin;
  for (QPushButton* b : {bBack_, bStep_, bContinue_, bStop_}) {
    b->setGeometry(left, kButtonsTop, each, kButtonHeight);
    left += each + kButtonGap;
  }
  lPlaceDesc_->setGeometry(kMargin, kPlaceTop, width - 2 * kMargin, kRowHeight);
  lPlace_->setGeometry(kMargin, kPlaceTop + kRowHeight, width - 2 * kMargin, kRowHeight);
  ShowPlace();
}

void DebugWindow::SetValues(const DebugValues& values) {
  values_ = values;
  const std::pair<const Row*, const QString*> rows[] = {
      {&lastCmd_, &values.LastCmd}, {&nextCmd_, &values.NextCmd}, {&iteration_, &values.Iteration},
      {&stena_, &values.Stena},     {&tehla_, &values.Tehla},     {&znacka_, &values.Znacka},
      {&volno_, &values.Volno},
  };
  // The value column is as wide as the widest value, so that every value is read whole.
  int widest = kValueWidth;
  for (const auto& [row, value] : rows)
    widest = std::max(widest, QFontMetrics(row->value->font()).horizontalAdvance(*value) + 2);
  valueWidth_ = std::min(widest, kWidestValue);
  for (const auto& [row, value] : rows) {
    QLabel* label = row->value;
    label->resize(valueWidth_, kRowHeight);
    const QString shown =
        QFontMetrics(label->font()).elidedText(*value, Qt::ElideRight, valueWidth_);
    label->setText(shown);
    label->setToolTip(shown == *value ? QString() : *value);
  }
  NameValues();
  FitWidth();
}

DebugValues DebugWindow::Values() const {
  return values_;
}

void DebugWindow::SetPlace(const QString& caption, const QString& line, int begin, int end) {
  placeCaption_ = caption;
  placeLine_ = line;
  placeBegin_ = std::clamp(begin, 0, static_cast<int>(line.size()));
  placeEnd_ = std::clamp(end, placeBegin_, static_cast<int>(line.size()));
  ShowPlace();
}

void DebugWindow::ClearPlace() {
  SetPlace(QString(), QString(), 0, 0);
}

QString DebugWindow::PlaceCaption() const {
  return lPlaceDesc_->text();
}

// The line around the statement, as much as the row holds: the statement whole, and as much of
// the line on either side as there is room for, an ellipsis standing for the rest. The font has
// one width for every character, so the room is counted in characters.
void DebugWindow::ShowPlace() {
  lPlaceDesc_->setText(placeCaption_);
  placeLit_ = placeLine_.mid(placeBegin_, placeEnd_ - placeBegin_);
  const int length = static_cast<int>(placeLine_.size());
  const int charWidth = std::max(1, QFontMetrics(lPlace_->font()).horizontalAdvance(QChar('M')));
  // Two characters are kept for the ellipses.
  const int room = std::max(placeEnd_ - placeBegin_, (lPlace_->width() - 4) / charWidth - 2);
  int from = 0;
  int to = length;
  if (length > room + 2) {
    from = std::max(0, placeBegin_ - (room - (placeEnd_ - placeBegin_)) / 2);
    to = std::min(length, from + room);
    from = std::max(0, std::min(from, to - room));
  }
  auto shown = [&] {
    return (from > 0 ? QString(QChar(0x2026)) : QString()) + placeLine_.mid(from, to - from) +
           (to < length ? QString(QChar(0x2026)) : QString());
  };
  placeShown_ = shown();
  const QString before =
      (from > 0 ? QString(QChar(0x2026)) : QString()) + placeLine_.mid(from, placeBegin_ - from);
  const QString after = placeLine_.mid(placeEnd_, to - placeEnd_) +
                        (to < placeLine_.size() ? QString(QChar(0x2026)) : QString());
  // Blanks are kept as they are written.
  lPlace_->setText(
      QStringLiteral("<span style=\"white-space:pre\">%1<span style=\"background-color:"
                     "%2\">%3</span>%4</span>")
          .arg(before.toHtmlEscaped(), RunningStatementColor().name(), placeLit_.toHtmlEscaped(),
               after.toHtmlEscaped()));
  lPlace_->setToolTip(placeLine_);
  lPlace_->setAccessibleName(
      placeCaption_.isEmpty() ? QString() : placeCaption_ + QLatin1Char(' ') + placeLine_);
  lPlace_->setAccessibleDescription(placeLit_.isEmpty() ? QString()
                                                        : Q(FillIn(LDebugNext, {S(placeLit_)})));
}

void DebugWindow::closeEvent(QCloseEvent* event) {
  const bool wasShown = isVisible();
  event->accept();
  if (wasShown) emit closedByUser();
}

void DebugWindow::reject() {
  // Escape acts like the close button: the window goes and the run continues.
  hide();
  emit closedByUser();
}

}  // namespace zumlo::gui
