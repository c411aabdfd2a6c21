#pragma once
// The program's message dialog: the platform's message box with the Yes, No and Cancel captions
// of the current language, the default button focused and the text bold, centred and wrapped.

#include <QMessageBox>
#include <QString>

namespace zumlo::gui {

// Shows a modal message and returns the button pressed (the dialog's modal result). `defButton`
// names a button of `buttons`; it becomes the default button and gets the focus.
QMessageBox::StandardButton MyMessageDlg(QWidget* parent, const QString& title, const QString& msg,
                                         QMessageBox::Icon dlgType,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defButton);

}  // namespace zumlo::gui
