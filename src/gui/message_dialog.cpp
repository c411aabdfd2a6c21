#include "message_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "app/texts.h"
#include "qt_text.h"

namespace zumlo::gui {

QMessageBox::StandardButton MyMessageDlg(QWidget* parent, const QString& title, const QString& msg,
                                         QMessageBox::Icon dlgType,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defButton) {
  QMessageBox box(dlgType, title, msg, buttons, parent);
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
    if (label->pixmap().isNull()) {
      QFont font = label->font();
      font.setBold(true);
      label->setFont(font);
      label->setAlignment(Qt::AlignCenter);
      label->setWordWrap(true);
    }
  }
  // Closing the window with its title-bar button counts as the escape button.
  const int result = box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked) return box.standardButton(clicked);
  return static_cast<QMessageBox::StandardButton>(result);
}

}  // namespace zumlo::gui
