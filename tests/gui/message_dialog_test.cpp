// The program's message dialog: captions of the current language, the default button focused,
// bold centred wrapped text, the button pressed returned.

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/texts.h"
#include "message_dialog.h"
#include "modal.h"

using namespace zumlo;
using namespace zumlo::gui;

class MessageDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { test::VerifyAllAnswered(); }
  void captionsAndDefault_data();
  void captionsAndDefault();
  void returnsButtonPressed();
  void longTextWraps();
};

void MessageDialogTest::captionsAndDefault_data() {
  QTest::addColumn<int>("lang");
  QTest::addColumn<QString>("yes");
  QTest::addColumn<QString>("no");
  QTest::addColumn<QString>("cancel");
  QTest::newRow("Slovak") << int(TLang::LANG_SK) << "Án&o"
                          << "&Nie"
                          << "&Zrušiť";
  QTest::newRow("English") << int(TLang::LANG_EN) << "&Yes"
                           << "&No"
                           << "&Cancel";
}

void MessageDialogTest::captionsAndDefault() {
  QFETCH(int, lang);
  QFETCH(QString, yes);
  QFETCH(QString, no);
  QFETCH(QString, cancel);
  SetLang(static_cast<TLang>(lang));
  QString seenYes, seenNo, seenCancel, focused, title;
  bool defaultIsNo = false, bold = false, centred = false;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    title = box->windowTitle();
    seenYes = box->button(QMessageBox::Yes)->text();
    seenNo = box->button(QMessageBox::No)->text();
    seenCancel = box->button(QMessageBox::Cancel)->text();
    defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
    if (auto* b = qobject_cast<QAbstractButton*>(box->focusWidget())) focused = b->text();
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text() != "Some text") continue;
      bold = label->font().bold();
      centred = label->alignment() & Qt::AlignHCenter;
    }
    box->button(QMessageBox::Cancel)->click();
  });
  const auto result =
      MyMessageDlg(nullptr, "Title", "Some text", QMessageBox::Warning,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
  QCOMPARE(result, QMessageBox::Cancel);
  QCOMPARE(title, QString("Title"));
  QCOMPARE(seenYes, yes);
  QCOMPARE(seenNo, no);
  QCOMPARE(seenCancel, cancel);
  QVERIFY(defaultIsNo);
  QCOMPARE(focused, no);
  QVERIFY(bold);
  QVERIFY(centred);
}

void MessageDialogTest::returnsButtonPressed() {
  SetLang(TLang::LANG_SK);
  QString okText;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    okText = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  QCOMPARE(MyMessageDlg(nullptr, "T", "M", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok),
           QMessageBox::Ok);
  // The OK button keeps the platform's caption whatever the language.
  QMessageBox plain;
  QCOMPARE(okText, plain.addButton(QMessageBox::Ok)->text());
}

void MessageDialogTest::longTextWraps() {
  const QString text = QString("Zumlo nemá voľno, nemôže urobiť krok. ").repeated(20);
  bool wraps = false;
  int width = 0;
  test::AnswerNextModal([&](QWidget* modal) {
    for (QLabel* label : modal->findChildren<QLabel*>())
      if (label->text() == text) wraps = label->wordWrap();
    width = modal->width();
    qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
  });
  MyMessageDlg(nullptr, "T", text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
  QVERIFY(wraps);
  QVERIFY(width < 900);
}

QTEST_MAIN(MessageDialogTest)
#include "message_dialog_test.moc"
