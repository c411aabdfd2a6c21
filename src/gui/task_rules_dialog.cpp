#include "task_rules_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "app/texts.h"
#include "message_dialog.h"
#include "project/task_check.h"
#include "qt_text.h"

namespace zumlo::gui {

TaskRulesDialog::TaskRulesDialog(
    const TaskRules& rules,
    std::function<std::string(const std::vector<std::string>&, const TaskLimits&)> makeRequired,
    QWidget* parent)
    : QDialog(parent), makeRequired_(std::move(makeRequired)) {
  setObjectName(QStringLiteral("TaskRulesDialog"));
  setWindowTitle(Q(LTaskRulesTitle));
  auto* layout = new QVBoxLayout(this);

  auto* solutionLabel = new QLabel(Q(LTaskSolutionLabel), this);
  solution_ = new QPlainTextEdit(this);
  solution_->setObjectName(QStringLiteral("ESolution"));
  QStringList lines;
  for (const std::string& line : rules.Solution) lines << Q(line);
  solution_->setPlainText(lines.join(QLatin1Char('\n')));
  solutionLabel->setBuddy(solution_);
  layout->addWidget(solutionLabel);
  layout->addWidget(solution_);

  auto* make = new QPushButton(Q(LTaskMakeRequired), this);
  make->setObjectName(QStringLiteral("BMakeRequired"));
  make->setAutoDefault(false);
  connect(make, &QPushButton::clicked, this, &TaskRulesDialog::MakeRequiredClick);
  layout->addWidget(make);

  auto* stepsLabel = new QLabel(Q(LTaskMaxStepsLabel), this);
  maxSteps_ = new QSpinBox(this);
  maxSteps_->setObjectName(QStringLiteral("EMaxSteps"));
  maxSteps_->setRange(0, std::numeric_limits<int>::max());
  maxSteps_->setValue(static_cast<int>(
      std::min<std::uint64_t>(rules.Limits.MaxSteps, std::numeric_limits<int>::max())));
  stepsLabel->setBuddy(maxSteps_);
  layout->addWidget(stepsLabel);
  layout->addWidget(maxSteps_);

  auto* forbiddenLabel = new QLabel(Q(LTaskForbiddenLabel), this);
  forbidden_ = new QLineEdit(this);
  forbidden_->setObjectName(QStringLiteral("EForbidden"));
  std::string words;
  for (const std::string& word : rules.Limits.Forbidden) words += (words.empty() ? "" : " ") + word;
  forbidden_->setText(Q(words));
  forbiddenLabel->setBuddy(forbidden_);
  layout->addWidget(forbiddenLabel);
  layout->addWidget(forbidden_);

  ownCommand_ = new QCheckBox(Q(LTaskOwnCommandLabel), this);
  ownCommand_->setObjectName(QStringLiteral("COwnCommand"));
  ownCommand_->setChecked(rules.Limits.OwnCommand);
  layout->addWidget(ownCommand_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TaskRulesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TaskRulesDialog::reject);
  layout->addWidget(buttons);
  resize(480, 380);
}

bool TaskRulesDialog::Read(std::vector<std::string>& solution, TaskLimits& limits,
                           std::string& refusal) const {
  return ReadTaskRules(EditorLines(solution_), static_cast<std::uint64_t>(maxSteps_->value()),
                       S(forbidden_->text()), ownCommand_->isChecked(), solution, limits, refusal);
}

void TaskRulesDialog::accept() {
  std::vector<std::string> solution;
  TaskLimits limits;
  std::string refusal;
  if (!Read(solution, limits, refusal)) {
    MyMessageDlg(this, Q(LTaskRulesTitle), Q(refusal), QMessageBox::Warning, QMessageBox::Ok,
                 QMessageBox::Ok);
    return;
  }
  QDialog::accept();
}

void TaskRulesDialog::MakeRequiredClick() {
  std::vector<std::string> solution;
  TaskLimits limits;
  std::string refusal;
  const bool read = Read(solution, limits, refusal);
  const std::string message = read ? makeRequired_(solution, limits) : refusal;
  MyMessageDlg(this, Q(LTaskRulesTitle), Q(message), QMessageBox::Information, QMessageBox::Ok,
               QMessageBox::Ok);
}

}  // namespace zumlo::gui
