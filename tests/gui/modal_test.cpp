// The dialog answerer of the window tests: answers go to dialogs of their kind in order, and an
// answer that no dialog used, or a dialog no answer waits for, is a failure of its own test.

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "modal.h"

using namespace zumlo::gui;

class ModalTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void answersGoToDialogsOfTheirKindInOrder();
  void anUnusedAnswerFailsAndIsForgotten();
  void aDialogNoAnswerWaitsForFailsAndIsClosed();
  void leaveAnAnswerBehind();
  void aLaterTestNeverGetsAnAnswerLeftBehind();

 private:
  // Opens a message box that closes itself after a while unless something answers it first.
  static void ShowMessage();

  QStringList failures_;
  bool leftAnswerUsed_ = false;
};

void ModalTest::init() {
  failures_.clear();
  test::detail::Answers::Get().onFailure = [this](const QString& message) { failures_ << message; };
}

// Each test verifies its own answers; the one left behind must stay for the next test.
void ModalTest::cleanup() {
  test::detail::Answers::Get().onFailure = nullptr;
}

void ModalTest::ShowMessage() {
  QMessageBox box(QMessageBox::Information, "Title", "Text", QMessageBox::Ok);
  QTimer::singleShot(300, &box, [&box] { box.done(QMessageBox::Cancel); });
  box.exec();
}

void ModalTest::answersGoToDialogsOfTheirKindInOrder() {
  QStringList order;
  test::AnswerNext<QInputDialog>([&](QInputDialog* input) {
    order << "input";
    input->setTextValue("typed");
    input->accept();
  });
  test::PressInNextMessage(QMessageBox::Ok);
  test::AnswerNextModal([&](QWidget* modal) {
    order << modal->windowTitle();
    qobject_cast<QDialog*>(modal)->reject();
  });
  QMessageBox box(QMessageBox::Information, "Title", "Text", QMessageBox::Ok | QMessageBox::Cancel);
  QCOMPARE(box.exec(), int(QMessageBox::Ok));
  QInputDialog input;
  QCOMPARE(input.exec(), int(QDialog::Accepted));
  QCOMPARE(input.textValue(), QString("typed"));
  QMessageBox last(QMessageBox::Information, "Last", "Text", QMessageBox::Ok);
  last.exec();
  QCOMPARE(order, (QStringList{"input", "Last"}));
  test::VerifyAllAnswered();
  QCOMPARE(failures_, QStringList());
}

void ModalTest::anUnusedAnswerFailsAndIsForgotten() {
  bool used = false;
  test::AnswerNext<QMessageBox>([&](QMessageBox*) { used = true; });
  test::VerifyAllAnswered();
  QCOMPARE(failures_.size(), 1);
  QVERIFY2(failures_[0].contains("QMessageBox was never used"), qPrintable(failures_[0]));
  ShowMessage();
  QVERIFY(!used);
}

void ModalTest::aDialogNoAnswerWaitsForFailsAndIsClosed() {
  bool used = false;
  test::AnswerNext<QInputDialog>([&](QInputDialog*) { used = true; });
  QMessageBox box(QMessageBox::Information, "Unexpected", "Text", QMessageBox::Ok);
  QTimer::singleShot(2000, &box, [&box] { box.done(42); });  // had the answerer left it open
  QCOMPARE(box.exec(), int(QDialog::Rejected));
  QVERIFY(!used);
  QCOMPARE(failures_.size(), 1);
  QVERIFY2(failures_[0].contains("a QMessageBox 'Unexpected' opened, but the answers wait for: "
                                 "QInputDialog"),
           qPrintable(failures_[0]));
  test::VerifyAllAnswered();
  QCOMPARE(failures_.size(), 2);
}

void ModalTest::leaveAnAnswerBehind() {
  test::AnswerNext<QMessageBox>([this](QMessageBox*) { leftAnswerUsed_ = true; });
}

void ModalTest::aLaterTestNeverGetsAnAnswerLeftBehind() {
  ShowMessage();
  QVERIFY(!leftAnswerUsed_);
  QCOMPARE(failures_.size(), 1);
  QVERIFY2(failures_[0].contains("set in leaveAnAnswerBehind was never used"),
           qPrintable(failures_[0]));
  test::VerifyAllAnswered();
  QCOMPARE(failures_.size(), 1);
}

QTEST_MAIN(ModalTest)
#include "modal_test.moc"
