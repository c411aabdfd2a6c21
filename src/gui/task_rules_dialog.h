#pragma once
// Teacher mode's dialog of a task's reference solution and limits, with the button that makes
// the required rooms from the solution.

#include <QDialog>
#include <functional>
#include <string>

#include "project/task_rules.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace zumlo::gui {

class TaskRulesDialog : public QDialog {
 public:
  // `makeRequired` gets the dialog's solution and limits, makes the required rooms from them and
  // returns the message to show.
  TaskRulesDialog(
      const TaskRules& rules,
      std::function<std::string(const std::vector<std::string>&, const TaskLimits&)> makeRequired,
      QWidget* parent);

  // The solution's lines (blanks tidied, empty ones left out) and the limits as the dialog
  // holds them; false with `refusal` when a forbidden word is no statement word.
  bool Read(std::vector<std::string>& solution, TaskLimits& limits, std::string& refusal) const;

 private:
  void accept() override;
  void MakeRequiredClick();

  std::function<std::string(const std::vector<std::string>&, const TaskLimits&)> makeRequired_;
  QPlainTextEdit* solution_ = nullptr;
  QSpinBox* maxSteps_ = nullptr;
  QLineEdit* forbidden_ = nullptr;
  QCheckBox* ownCommand_ = nullptr;
};

}  // namespace zumlo::gui
