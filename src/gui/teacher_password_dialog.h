#pragma once
// The dialog that asks for the teacher's password before teacher mode is switched on. The tries
// are counted by the TeacherLogin it is given, which outlives the dialog, so that closing and
// reopening it does not lift a lock after three wrong tries.

#include <QDialog>
#include <functional>

#include "app/teacher_password.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zumlo::gui {

class TeacherPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  // The time the tries are judged by; tests pass a clock of their own.
  using Clock = std::function<TeacherLogin::Clock::time_point()>;

  TeacherPasswordDialog(TeacherLogin& login, Clock clock, QWidget* parent = nullptr);

 private:
  // Checks the typed password: the right one accepts the dialog, any other shows why not and
  // leaves the dialog open.
  void TryPassword();
  // While tries are locked: the seconds left, counted down on the dialog's clock, with the field
  // and the button disabled; when the lock ends they are enabled again and the field has the
  // keyboard.
  void ShowLock();

  TeacherLogin& login_;
  Clock clock_;
  QLineEdit* EPassword;
  QLabel* LMessage;
  QPushButton* BUnlock;
  QTimer* LockTimer;
};

}  // namespace zumlo::gui
