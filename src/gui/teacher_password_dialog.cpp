#include "teacher_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/texts.h"
#include "qt_text.h"

namespace zumlo::gui {

TeacherPasswordDialog::TeacherPasswordDialog(TeacherLogin& login, Clock clock, QWidget* parent)
    : QDialog(parent), login_(login), clock_(std::move(clock)) {
  setObjectName(QStringLiteral("DTeacherPassword"));
  setWindowTitle(Q(LTeacherModeCaption));
  setModal(true);

  auto* prompt = new QLabel(Q(LTeacherPasswordPrompt), this);
  EPassword = new QLineEdit(this);
  EPassword->setObjectName(QStringLiteral("EPassword"));
  EPassword->setEchoMode(QLineEdit::Password);
  prompt->setBuddy(EPassword);
  LMessage = new QLabel(this);
  LMessage->setObjectName(QStringLiteral("LMessage"));
  LMessage->setWordWrap(true);
  BUnlock = new QPushButton(Q(LTeacherUnlock), this);
  BUnlock->setObjectName(QStringLiteral("BUnlock"));
  BUnlock->setDefault(true);
  auto* cancel = new QPushButton(Q(LButtonNenastav), this);
  cancel->setObjectName(QStringLiteral("BCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BUnlock);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(EPassword);
  layout->addWidget(LMessage);
  layout->addLayout(buttons);
  // Room for a message of two lines, so that the dialog need not grow when one comes.
  LMessage->setMinimumHeight(2 * LMessage->fontMetrics().lineSpacing());
  setMinimumWidth(420);

  connect(BUnlock, &QPushButton::clicked, this, &TeacherPasswordDialog::TryPassword);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Looks at the clock a few times a second, so that the seconds shown change when they do.
  LockTimer = new QTimer(this);
  LockTimer->setObjectName(QStringLiteral("LockTimer"));
  LockTimer->setInterval(200);
  connect(LockTimer, &QTimer::timeout, this, &TeacherPasswordDialog::ShowLock);

  EPassword->setFocus();
  ShowLock();
}

void TeacherPasswordDialog::TryPassword() {
  const std::string password = S(EPassword->text());
  const auto now = clock_();
  const TeacherLogin::Result result = login_.Try(password, now);
  EPassword->clear();
  EPassword->setFocus();
  if (result == TeacherLogin::Result::Accepted) {
    accept();
    return;
  }
  if (login_.SecondsLocked(now) > 0) {
    ShowLock();
    return;
  }
  LMessage->setText(Q(LTeacherPasswordWrong));
}

void TeacherPasswordDialog::ShowLock() {
  const int seconds = login_.SecondsLocked(clock_());
  const bool locked = seconds > 0;
  if (locked) {
    LMessage->setText(Q(LTeacherPasswordLocked).arg(seconds));
    if (!LockTimer->isActive()) LockTimer->start();
  } else if (LockTimer->isActive()) {
    LockTimer->stop();
    LMessage->clear();
  }
  if (EPassword->isEnabled() == !locked) return;
  EPassword->setEnabled(!locked);
  BUnlock->setEnabled(!locked);
  if (!locked) EPassword->setFocus();
}

}  // namespace zumlo::gui
