#pragma once
// Answers modal dialogs from inside their event loops: the answer is called with the dialog as
// soon as QApplication::activeModalWidget() is one of the kind asked for.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zumlo::gui::test {

template <typename Dialog = QWidget>
void AnswerNext(std::function<void(Dialog*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
    auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
}

inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  AnswerNext<QWidget>(std::move(answer));
}

// Presses `button` of the next message box.
inline void PressInNextMessage(QMessageBox::StandardButton button) {
  AnswerNext<QMessageBox>([button](QMessageBox* box) { box->button(button)->click(); });
}

}  // namespace zumlo::gui::test
