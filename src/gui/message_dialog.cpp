#include "message_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "app/texts.h"
#include "qt_text.h"

namespace zumlo::gui {
namespace {

// The message box lays its text out when it is shown. It wraps the text at word ends exactly
// when the text is too long for one line, and it redoes that on every layout pass, so the text's
// alignment is set after its own layout; its font is bold before, so that it is measured bold.
class MessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    for (QLabel* label : findChildren<QLabel*>())
      if (label->pixmap().isNull()) label->setAlignment(Qt::AlignCenter);
    if (QWidget* def = defaultButton()) def->setFocus();
  }
};

}  // namespace

QMessageBox::StandardButton MyMessageDlg(QWidget* parent, const QString& title, const QString& msg,
                                         QMessageBox::Icon dlgType,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defButton) {
  MessageBox box(dlgType, title, msg, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("MyMessageDlg"));

  for (QAbstractButton* button : box.buttons()) {
    switch (box.standardButton(button)) {
      case QMessageBox::Yes: button->setText(Q(LYesButton)); break;
      case QMessageBox::No: button->setText(Q(LNoButton)); break;
      case QMessageBox::Cancel: button->setText(Q(LCancelButton)); break;
      default: break;
    }
  }
  if (auto* def = qobject_cast<QPushButton*>(box.button(defButton))) {
    box.setDefaultButton(def);
    def->setFocus();
  }
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) continue;
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  // Closing the window with its title-bar button counts as the escape button.
  const int result = box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked) return box.standardButton(clicked);
  return static_cast<QMessageBox::StandardButton>(result);
}

}  // namespace zumlo::gui
