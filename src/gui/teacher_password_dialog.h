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
  void ShowLocked(int seconds);

  TeacherLogin& login_;
  Clock clock_;
  QLineEdit* EPassword;
  QLabel* LMessage;
  QPushButton* BUnlock;
};

}  // namespace zumlo::gui
