#include "room_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/texts.h"
#include "app/words.h"
#include "qt_text.h"

namespace zumlo::gui {
namespace {

constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 10;

// A one-line field that takes decimal digits only.
QLineEdit* DigitsField(QWidget* parent, const QString& name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
  field->setMaxLength(12);
  return field;
}

// A room side typed into a field: a number from 1 to 50, nothing otherwise.
std::optional<int> SideNumber(const QString& text) {
  bool ok = false;
  const int number = text.toInt(&ok);
  if (!ok || number < TDMiestnost::kMinSide || number > TDMiestnost::kMaxSide) return std::nullopt;
  return number;
}

// The dialog's note of a value it refused, in dark red, hidden until there is one.
QLabel* NoteLabel(QWidget* parent) {
  auto* note = new QLabel(parent);
  note->setObjectName(QStringLiteral("LNote"));
  note->setWordWrap(true);
  QPalette palette = note->palette();
  palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
  note->setPalette(palette);
  note->hide();
  return note;
}

QPushButton* Button(QWidget* parent, const QString& name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

QScrollBar* SteppedScrollBar(QWidget* parent, const QString& name, int minimum, int maximum) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  // The arrow keys move it once it has the focus: Right and Up towards the maximum, as the
  // wheel turned away does.
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setInvertedControls(false);
  return bar;
}

}  // namespace

int SpeedPosition(int intervalMs) {
  if (intervalMs <= 0) return kMaxSpeed;
  return std::clamp(1000 / (10 * std::min(intervalMs, 1000)), kMinSpeed, kMaxSpeed);
}

int SpeedInterval(int position) {
  return 1000 / (10 * std::clamp(position, kMinSpeed, kMaxSpeed));
}

ViewDialog::ViewDialog(QWidget* owner, Place place) : QDialog(owner), place_(place) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ViewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  QRect area;
  if (place_ == Place::Owner && owner) {
    area = owner->frameGeometry();
  } else {
    const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    area = screen->geometry();
  }
  const QSize size = frameGeometry().size();
  move(area.left() + (area.width() - size.width()) / 2,
       area.top() + (area.height() - size.height()) / 2);
}

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum) {
  setFocusPolicy(Qt::StrongFocus);
  auto arrow = [this](Qt::ArrowType type, int by) {
    auto* button = new QToolButton(this);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(18);
    connect(button, &QToolButton::clicked, this, [this, by] { Step(by); });
    return button;
  };
  up_ = arrow(Qt::UpArrow, 1);
  down_ = arrow(Qt::DownArrow, -1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
}

void UpDown::Step(int by) {
  const int next = std::clamp(position_ + by, minimum_, maximum_);
  if (next == position_) return;
  position_ = next;
  emit clicked();
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: Step(1); break;
    case Qt::Key_Down: Step(-1); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

TDMiestnost::TDMiestnost(QWidget* owner) : ViewDialog(owner, Place::Screen) {
  setObjectName(QStringLiteral("TDMiestnost"));
  auto* group = groupBox1_ = new QGroupBox(this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(group);

  auto row = [&](int at, const QString& name, QLabel*& label, QLineEdit*& field, UpDown*& arrows) {
    label = new QLabel(group);
    label->setObjectName(QStringLiteral("L") + name);
    field = DigitsField(group, QStringLiteral("E") + name);
    // Tab goes from arrows to arrows; a click still reaches the field.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setFixedWidth(56);
    arrows = new UpDown(kMinSide, kMaxSide, group);
    arrows->setObjectName(QStringLiteral("UD") + name);
    arrows->setFixedHeight(field->sizeHint().height());
    label->setBuddy(arrows);
    grid->addWidget(label, at, 0);
    grid->addWidget(field, at, 1);
    grid->addWidget(arrows, at, 2);
  };
  row(0, QStringLiteral("Vyska"), lVyska_, eVyska_, udVyska_);
  row(1, QStringLiteral("Dlzka"), lDlzka_, eDlzka_, udDlzka_);
  row(2, QStringLiteral("Sirka"), lSirka_, eSirka_, udSirka_);
  grid->setColumnStretch(0, 1);
  connect(udVyska_, &UpDown::clicked, this, &TDMiestnost::UDVyskaClick);
  connect(udDlzka_, &UpDown::clicked, this, &TDMiestnost::UDDlzkaClick);
  connect(udSirka_, &UpDown::clicked, this, &TDMiestnost::UDSirkaClick);
  // The arrows go on from a number typed within the range; typing again puts the note away.
  for (auto [field, arrows] :
       {std::pair{eVyska_, udVyska_}, std::pair{eDlzka_, udDlzka_}, std::pair{eSirka_, udSirka_}}) {
    auto fromField = [field, arrows] {
      if (const std::optional<int> number = SideNumber(field->text())) arrows->SetPosition(*number);
    };
    connect(arrows->UpArrow(), &QToolButton::pressed, this, fromField);
    connect(arrows->DownArrow(), &QToolButton::pressed, this, fromField);
    connect(field, &QLineEdit::textEdited, this, [this] { lNote_->hide(); });
  }
  lNote_ = NoteLabel(this);

  bNastav_ = Button(this, QStringLiteral("BNastav"));
  bNastav_->setDefault(true);
  bNenastav_ = Button(this, QStringLiteral("BNenastav"));
  connect(bNastav_, &QPushButton::clicked, this, &TDMiestnost::BNastavClick);
  connect(bNenastav_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bNastav_);
  buttons->addWidget(bNenastav_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(lNote_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
  udVyska_->setFocus();
}

void TDMiestnost::FormCreate() {
  setWindowTitle(Q(LRozmeryCaption));
  groupBox1_->setTitle(Q(LRozmeryLBCaption));
  lVyska_->setText(Q(LRozmeryVyska));
  lDlzka_->setText(Q(LRozmeryDlzka));
  lSirka_->setText(Q(LRozmerySirka));
  bNastav_->setText(Q(LButtonNastav));
  bNenastav_->setText(Q(LButtonNenastav));
  lNote_->setFixedWidth(std::max(groupBox1_->sizeHint().width(), 240));
}

void TDMiestnost::Fill(int roomH, int roomX, int roomY) {
  eVyska_->setText(QString::number(roomH));
  eDlzka_->setText(QString::number(roomX));
  eSirka_->setText(QString::number(roomY));
  udVyska_->SetPosition(roomH);
  udDlzka_->SetPosition(roomX);
  udSirka_->SetPosition(roomY);
}

void TDMiestnost::BNastavClick() {
  const std::pair<QLineEdit*, UpDown*> sides[] = {
      {eVyska_, udVyska_}, {eDlzka_, udDlzka_}, {eSirka_, udSirka_}};
  for (auto [field, arrows] : sides) {
    if (SideNumber(field->text())) continue;
    field->setText(QString::number(arrows->Position()));
    lNote_->setText(Q(LRozmeryOutOfRange));
    lNote_->show();
    field->setFocus();
    field->selectAll();
    return;
  }
  for (auto [field, arrows] : sides) arrows->SetPosition(*SideNumber(field->text()));
  accept();
}

void TDMiestnost::UDVyskaClick() {
  eVyska_->setText(QString::number(udVyska_->Position()));
}

void TDMiestnost::UDDlzkaClick() {
  eDlzka_->setText(QString::number(udDlzka_->Position()));
}

void TDMiestnost::UDSirkaClick() {
  eSirka_->setText(QString::number(udSirka_->Position()));
}

TDRoomMove::TDRoomMove(QWidget* owner) : ViewDialog(owner, Place::Owner) {
  setObjectName(QStringLiteral("TDRoomMove"));
  auto arrow = [this](const QString& name, Qt::ArrowType type, int tag) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    connect(button, &QToolButton::clicked, this, [this, tag] { emit moveClicked(tag); });
    return button;
  };
  bRight_ = arrow(QStringLiteral("BRight"), Qt::RightArrow, 0);
  bUp_ = arrow(QStringLiteral("BUp"), Qt::UpArrow, 1);
  bLeft_ = arrow(QStringLiteral("BLeft"), Qt::LeftArrow, 2);
  bDown_ = arrow(QStringLiteral("BDown"), Qt::DownArrow, 3);
  bOK_ = Button(this, QStringLiteral("BOK"));
  bOK_->setText(QStringLiteral("OK"));
  bOK_->setDefault(true);
  connect(bOK_, &QPushButton::clicked, this, &QDialog::accept);
  for (QWidget* w : std::initializer_list<QWidget*>{this, bRight_, bUp_, bLeft_, bDown_, bOK_})
    w->installEventFilter(this);
  FormCreate();
  bOK_->setFocus();
}

// Three buttons side by side fill the width: left and right at the edges, up at the top and
// down at the bottom of the middle column, OK in the centre.
void TDRoomMove::FormCreate() {
  setWindowTitle(Q(LMoveCaption));
  constexpr int gap = 4;
  constexpr int side = (kWidth - 2 * gap) / 3;
  constexpr int middle = (kWidth - side) / 2;
  setFixedSize(kWidth, kWidth);
  for (QWidget* button : std::initializer_list<QWidget*>{bRight_, bUp_, bLeft_, bDown_, bOK_})
    button->resize(side, side);
  bLeft_->move(0, middle);
  bRight_->move(kWidth - side, middle);
  bUp_->move(middle, 0);
  bDown_->move(middle, kWidth - side);
  bOK_->move(middle, middle);
}

QToolButton* TDRoomMove::ArrowFor(int key) const {
  switch (key) {
    case Qt::Key_Right: return bRight_;
    case Qt::Key_Up: return bUp_;
    case Qt::Key_Left: return bLeft_;
    case Qt::Key_Down: return bDown_;
    default: return nullptr;
  }
}

// The buttons would take the arrow keys to move the focus between them.
bool TDRoomMove::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (QToolButton* button = ArrowFor(key->key()); button && key->modifiers() == Qt::NoModifier) {
      button->click();
      return true;
    }
  }
  return ViewDialog::eventFilter(watched, event);
}

TDLimitZumlo::TDLimitZumlo(QWidget* owner) : ViewDialog(owner, Place::Screen) {
  setObjectName(QStringLiteral("TDLimitZumlo"));
  lVykrocit_ = new QLabel(this);
  lVykrocit_->setObjectName(QStringLiteral("LVykrocit"));
  eUp_ = DigitsField(this, QStringLiteral("EUp"));
  eUp_->setFixedWidth(eUp_->fontMetrics().horizontalAdvance(QString(eUp_->maxLength(), '0')) + 16);
  eUp_->setAlignment(Qt::AlignRight);
  lVykrocit_->setBuddy(eUp_);
  bMinus_ = Button(this, QStringLiteral("BMinus"));
  bMinus_->setText(QStringLiteral("\u2212"));
  bPlus_ = Button(this, QStringLiteral("BPlus"));
  bPlus_->setText(QStringLiteral("+"));
  for (QPushButton* b : {bMinus_, bPlus_}) {
    b->setAutoDefault(false);
    b->setAutoRepeat(true);
    b->setFixedWidth(eUp_->sizeHint().height() + 6);
  }
  lSpomalit_ = new QLabel(this);
  lSpomalit_->setObjectName(QStringLiteral("LSpomalit"));
  sbTimer_ = SteppedScrollBar(this, QStringLiteral("SBTimer"), kMinSpeed, kMaxSpeed);
  lSpomalit_->setBuddy(sbTimer_);
  lNote_ = NoteLabel(this);
  bNastav_ = Button(this, QStringLiteral("BNastav"));
  bNastav_->setDefault(true);
  bNenastav_ = Button(this, QStringLiteral("BNenastav"));
  connect(bMinus_, &QPushButton::clicked, this, &TDLimitZumlo::BMinusClick);
  connect(bPlus_, &QPushButton::clicked, this, &TDLimitZumlo::BPlusClick);
  connect(bNastav_, &QPushButton::clicked, this, &TDLimitZumlo::BNastavClick);
  connect(bNenastav_, &QPushButton::clicked, this, &QDialog::reject);
  // Typing again puts the note away.
  connect(eUp_, &QLineEdit::textEdited, lNote_, &QWidget::hide);

  auto* climb = new QHBoxLayout;
  climb->addWidget(bMinus_);
  climb->addWidget(eUp_);
  climb->addWidget(bPlus_);
  climb->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bNastav_);
  buttons->addWidget(bNenastav_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lVykrocit_);
  layout->addLayout(climb);
  layout->addSpacing(8);
  layout->addWidget(lSpomalit_);
  layout->addWidget(sbTimer_);
  layout->addWidget(lNote_);
  layout->addSpacing(4);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
  lNote_->setFixedWidth(std::max(lVykrocit_->sizeHint().width(), 280));
  eUp_->setFocus();
}

void TDLimitZumlo::FormCreate() {
  setWindowTitle(Q(LLimitsCaption));
  lVykrocit_->setText(Q(LLimitsVykrocit));
  lSpomalit_->setText(Q(LLimitsSpomalit));
  bNastav_->setText(Q(LButtonNastav));
  bNenastav_->setText(Q(LButtonNenastav));
}

void TDLimitZumlo::Fill(std::int32_t limit, int speedPosition) {
  limit_ = limit;
  eUp_->setText(QString::number(limit));
  sbTimer_->setValue(speedPosition);
}

int TDLimitZumlo::SpeedPos() const {
  return sbTimer_->value();
}

void TDLimitZumlo::Note(const std::string& text) {
  lNote_->setText(Q(text));
  lNote_->show();
}

std::optional<std::int32_t> TDLimitZumlo::FieldNumber() {
  const std::string text = S(eUp_->text());
  if (text.empty()) return std::nullopt;
  const std::optional<std::int32_t> number = ParseInt32(text);
  if (!number) Note(LLimitsTooLarge);
  return number;
}

// The buttons step a number of the field; minus stops at 1, as a climb limit below it is typed.
void TDLimitZumlo::BMinusClick() {
  if (eUp_->text().isEmpty()) return;
  const std::optional<std::int32_t> number = FieldNumber();
  if (!number || *number <= 1) return;
  eUp_->setText(QString::number(*number - 1));
}

void TDLimitZumlo::BPlusClick() {
  if (eUp_->text().isEmpty()) {
    eUp_->setText(QStringLiteral("1"));
    return;
  }
  const std::optional<std::int32_t> number = FieldNumber();
  if (!number) return;
  if (*number == kMaxLimit) {
    Note(LLimitsTooLarge);
    return;
  }
  eUp_->setText(QString::number(*number + 1));
}

void TDLimitZumlo::BNastavClick() {
  if (eUp_->text().isEmpty()) {
    eUp_->setText(QString::number(limit_));
    Note(LLimitsEmpty);
    eUp_->setFocus();
    return;
  }
  const std::optional<std::int32_t> number = FieldNumber();
  if (!number) {
    eUp_->setFocus();
    eUp_->selectAll();
    return;
  }
  limit_ = *number;
  accept();
}

TDZoom::TDZoom(QWidget* owner) : ViewDialog(owner, Place::Screen) {
  setObjectName(QStringLiteral("TDZoom"));
  sbSize_ = SteppedScrollBar(this, QStringLiteral("SBSize"), 1, 10);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sbSize_);
  FormCreate();
  sbSize_->setFocus();
}

void TDZoom::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  ViewDialog::keyPressEvent(event);
}

void TDZoom::FormCreate() {
  setWindowTitle(Q(LZoomCaption));
  // Wide enough for the caption, which tells how to use the scroll bar.
  const int caption = fontMetrics().horizontalAdvance(windowTitle());
  setFixedSize(std::max(320, caption + 120), sbSize_->sizeHint().height() + 24);
}

}  // namespace zumlo::gui
