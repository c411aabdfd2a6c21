#pragma once
// Answers modal dialogs from inside their event loops. An answer set with AnswerNext waits for
// the next modal dialog of its kind (QApplication::activeModalWidget()) and is called with it;
// answers of the same kind are used in the order they were set.
//
// An answer belongs to the test (and data row) that set it:
// - a modal dialog of a kind no waiting answer asks for fails the test and is closed, so the
//   test neither hangs nor hands it to an answer meant for another dialog;
// - VerifyAllAnswered(), which CloseTestWindow calls at the end of every window test, fails the
//   test for each answer that no dialog used and forgets it;
// - an answer still waiting once its test is over never answers: it is dropped, and the test
//   that notices it fails with the name of the test that set it.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zumlo::gui::test {

namespace detail {

// The answers waiting, and the one timer that looks for their dialogs.
class Answers : public QObject {
 public:
  // Where failures go; the answerer's own tests catch them here instead of failing.
  std::function<void(const QString&)> onFailure;

  // The answers of the running program, made on first use and owned by the application.
  static Answers& Get() {
    static QPointer<Answers> answers;
    if (!answers) answers = new Answers(QCoreApplication::instance());
    return *answers;
  }

  void Add(const QMetaObject& kind, std::function<void(QWidget*)> answer) {
    DropStale();
    waiting_.push_back({&kind, std::move(answer), CurrentTest()});
    timer_.start();
  }

  // Fails the current test for each answer it set that no dialog used, and forgets them.
  void VerifyAllAnswered() {
    DropStale();
    for (const Waiting& w : waiting_)
      Fail(QStringLiteral("the answer to a %1 was never used: no such dialog opened")
               .arg(w.kind->className()));
    waiting_.clear();
    timer_.stop();
  }

 private:
  struct Waiting {
    const QMetaObject* kind;
    std::function<void(QWidget*)> answer;
    QByteArray test;
  };

  explicit Answers(QObject* parent) : QObject(parent) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &Answers::Look);
  }

  // The test function and data row running now.
  static QByteArray CurrentTest() {
    QByteArray name = QTest::currentTestFunction();
    if (const char* tag = QTest::currentDataTag()) name += QByteArray("(") + tag + ")";
    return name;
  }

  void Fail(const QString& message) {
    if (onFailure) {
      onFailure(message);
    } else if (QTest::currentTestFunction()) {
      QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    } else {
      qWarning("%s", qPrintable(message));
    }
  }

  // Answers set by a test that is over are dropped unused.
  void DropStale() {
    const QByteArray now = CurrentTest();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->test == now) {
        ++it;
        continue;
      }
      Fail(QStringLiteral("the answer to a %1 set in %2 was never used")
               .arg(it->kind->className(), QString::fromLatin1(it->test)));
      it = waiting_.erase(it);
    }
  }

  void Look() {
    DropStale();
    if (waiting_.empty()) {
      timer_.stop();
      return;
    }
    answered_.erase(
        std::remove_if(answered_.begin(), answered_.end(),
                       [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); }),
        answered_.end());
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || std::find(answered_.begin(), answered_.end(), modal) != answered_.end()) return;
    answered_.push_back(modal);
    auto match = std::find_if(waiting_.begin(), waiting_.end(), [modal](const Waiting& w) {
      return modal->metaObject()->inherits(w.kind);
    });
    if (match == waiting_.end()) {
      QStringList kinds;
      for (const Waiting& w : waiting_) kinds << w.kind->className();
      Fail(QStringLiteral("a %1 '%2' opened, but the answers wait for: %3")
               .arg(modal->metaObject()->className(), modal->windowTitle(), kinds.join(", ")));
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
      else
        modal->close();
      return;
    }
    std::function<void(QWidget*)> answer = std::move(match->answer);
    waiting_.erase(match);
    if (waiting_.empty()) timer_.stop();
    // The answer runs once this look is over: a dialog it opens (a file dialog's question about
    // replacing a file) runs its own event loop, in which the looking timer must fire again.
    QPointer<QWidget> target = modal;
    QTimer::singleShot(0, this, [answer = std::move(answer), target] {
      if (target) answer(target);
    });
  }

  QTimer timer_;
  std::vector<Waiting> waiting_;
  std::vector<QPointer<QWidget>> answered_;  // shown dialogs already handed to an answer
};

}  // namespace detail

// Calls `answer` with the next modal dialog that is a `Dialog`.
template <typename Dialog = QWidget>
void AnswerNext(std::function<void(Dialog*)> answer) {
  detail::Answers::Get().Add(
      Dialog::staticMetaObject,
      [answer = std::move(answer)](QWidget* modal) { answer(static_cast<Dialog*>(modal)); });
}

inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  AnswerNext<QWidget>(std::move(answer));
}

// Presses `button` of the next message box.
inline void PressInNextMessage(QMessageBox::StandardButton button) {
  AnswerNext<QMessageBox>([button](QMessageBox* box) { box->button(button)->click(); });
}

// Answers the next input dialog with `text`, or cancels it when `text` is null.
inline void AnswerNextInput(const QString& text) {
  AnswerNext<QInputDialog>([text](QInputDialog* input) {
    if (text.isNull()) {
      input->reject();
      return;
    }
    input->setTextValue(text);
    input->accept();
  });
}

// Chooses `file` in the next file dialog, typing its full name as a user may.
inline void AnswerNextFileDialog(const QString& file) {
  AnswerNext<QFileDialog>([file](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
    static_cast<QDialog*>(dialog)->accept();
  });
}

// At the end of a test: fails it for every answer that no dialog used.
inline void VerifyAllAnswered() {
  detail::Answers::Get().VerifyAllAnswered();
}

}  // namespace zumlo::gui::test
