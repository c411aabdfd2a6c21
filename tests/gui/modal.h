#pragma once
// Answers the next modal dialog from inside its event loop: `answer` is called with the dialog
// as soon as QApplication::activeModalWidget() shows one.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zumlo::gui::test {

inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
}

// Presses `button` of the next message box.
inline void PressInNextMessage(QMessageBox::StandardButton button) {
  AnswerNextModal([button](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(button)->click();
  });
}

}  // namespace zumlo::gui::test
