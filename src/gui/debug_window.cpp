#include "debug_window.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/texts.h"
#include "qt_text.h"

namespace zumlo::gui {
namespace {

constexpr int kClientWidth = 248;
constexpr int kClientHeight = 207;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 22;
constexpr int kDescWidth = 164;
// The descriptions are set a little smaller than the values, so that the longest fits.
constexpr int kDescPixels = 11;
// Room a push button's frame and margins take from its caption.
constexpr int kButtonPadding = 8;
constexpr int kSmallestPixels = 8;
constexpr int kButtonWidth = (kClientWidth - 16 - 3 * 2) / 4;
constexpr int kValueLeft = 8 + kDescWidth + 4;
constexpr int kValueWidth = kClientWidth - kDescWidth - 20;
// The value column grows for long values up to this width; beyond it a value is cut with an
// ellipsis and shown whole in its tooltip.
constexpr int kWidestValue = 640;

// A caption too long for its button breaks at the blank nearest its middle.
QString TwoLines(const QString& text) {
  int best = -1;
  for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1))
    if (best < 0 || std::abs(text.size() / 2 - i) < std::abs(text.size() / 2 - best)) best = i;
  if (best < 0) return text;
  QString lines = text;
  lines[best] = QLatin1Char('\n');
  return lines;
}

bool Fits(const QFont& font, const QString& text, QSize room) {
  const QFontMetrics metrics(font);
  const QStringList lines = text.split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest <= room.width() && metrics.height() * lines.size() <= room.height();
}

// Gives the button `caption` in the largest font, up to the window's own, at which it is shown
// whole: on one line if it can, else on two.
void SetFittedCaption(QPushButton* button, const QString& caption, const QFont& base) {
  const QSize room = button->size() - QSize(kButtonPadding, kButtonPadding / 2);
  const QString twoLines = TwoLines(caption);
  QFont font = base;
  const int largest = QFontInfo(base).pixelSize();
  for (int pixels = largest; pixels >= kSmallestPixels; --pixels) {
    font.setPixelSize(pixels);
    for (const QString& text : {caption, twoLines}) {
      if (!Fits(font, text, room)) continue;
      button->setFont(pixels == largest ? base : font);
      button->setText(text);
      return;
    }
  }
  button->setFont(font);
  button->setText(twoLines);
}

}  // namespace

DebugWindow::DebugWindow(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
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

  // Four buttons side by side: back, step, continue, stop.
  auto button = [this](const QString& name, int index) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(8 + index * (kButtonWidth + 2), kClientHeight - 30 - 10, kButtonWidth, 30);
    b->setAutoDefault(false);
    return b;
  };
  bBack_ = button(QStringLiteral("BBack"), 0);
  bStep_ = button(QStringLiteral("BStep"), 1);
  bContinue_ = button(QStringLiteral("BContinue"), 2);
  bStop_ = button(QStringLiteral("BStop"), 3);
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
  row.desc->setGeometry(8, top, kDescWidth, kRowHeight);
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
  SetFittedCaption(bStop_, ButtonCaption(LBStop), font());
  SetFittedCaption(bBack_, ButtonCaption(LBBack), font());
  bBack_->setToolTip(Q(LBBackHint));
  bBack_->setAccessibleDescription(Q(LBBackHint));
  SetFittedCaption(bStep_, ButtonCaption(LBStep), font());
  SetFittedCaption(bContinue_, ButtonCaption(LBContinue), font());
  for (const Row* row : {&lastCmd_, &nextCmd_, &iteration_, &stena_, &tehla_, &znacka_, &volno_})
    row->desc->setToolTip(row->desc->text());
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
  widest = std::min(widest, kWidestValue);
  for (const auto& [row, value] : rows) {
    QLabel* label = row->value;
    label->resize(widest, kRowHeight);
    const QString shown = QFontMetrics(label->font()).elidedText(*value, Qt::ElideRight, widest);
    label->setText(shown);
    label->setToolTip(shown == *value ? QString() : *value);
  }
  // A window on screen keeps its right edge where it was, so that it grows into the room
  // picture it stands in rather than out of it.
  const int width = std::max(kClientWidth, kValueLeft + widest + 12);
  if (isVisible() && width != this->width()) move(x() - (width - this->width()), y());
  setFixedSize(width, kClientHeight);
}

DebugValues DebugWindow::Values() const {
  return values_;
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
