#include "stop_window.h"

#include <QPainter>
#include <QToolButton>

#include "app/texts.h"
#include "icons.h"
#include "qt_text.h"

namespace zumlo::gui {
namespace {

QToolButton* BigButton(QWidget* parent, const QString& name, const QIcon& icon, int left) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIcon(icon);
  button->setIconSize(QSize(48, 48));
  button->setGeometry(left, 2, 150, 100);
  button->setFocusPolicy(Qt::NoFocus);
  QFont font = button->font();
  font.setBold(true);
  font.setPixelSize(14);
  button->setFont(font);
  return button;
}

}  // namespace

StopWindow::StopWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DStop"));
  setFixedSize(kWidth, kHeight);
  // Showing it leaves the keyboard where it was.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  bStop_ = BigButton(this, QStringLiteral("BStop"), IconStop(), 2);
  bPause_ = BigButton(this, QStringLiteral("BPause"), IconPause(), 153);
  connect(bStop_, &QToolButton::clicked, this, &StopWindow::stopClicked);
  connect(bPause_, &QToolButton::clicked, this, &StopWindow::pauseClicked);
  reloadLang();
}

void StopWindow::paintEvent(QPaintEvent*) {
  // Without a border of its own, the window is framed so that it stands out over the room.
  QPainter p(this);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void StopWindow::reloadLang() {
  bStop_->setText(ButtonCaption(LBStopCaption));
  bPause_->setText(ButtonCaption(LBPauseCaption));
  auto hint = [](const std::string& text, const QKeySequence& key) {
    return Q(text) + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
           QLatin1Char(')');
  };
  bStop_->setToolTip(hint(LBStopHint, StopKey()));
  bPause_->setToolTip(hint(LBPauseHint, PauseKey()));
}

}  // namespace zumlo::gui
