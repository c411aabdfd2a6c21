// The main window for the keyboard and for screen readers: the task menu with the keys of the
// show-task and reset buttons, the order Tab goes through the controls, the keyboard back in the
// input line after every button and list click, the controls' accessible names and descriptions
// in the current language, and the status line that tells what a run ended with.

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "app/texts.h"
#include "main_window.h"
#include "project/solution_check.h"
#include "qt_text.h"
#include "room_view.h"
#include "world/room_words.h"

namespace zumlo::gui {

void MainWindow::CreateAccess() {
  // The task menu stands before the dictionary's item; its two items are the two buttons.
  Uloha1 = new QMenu(this);
  Uloha1->setObjectName(QStringLiteral("Uloha1"));
  menuBar()->insertMenu(Slovnik1, Uloha1);
  MIShowTask = Uloha1->addAction(QString());
  MIShowTask->setObjectName(QStringLiteral("MIShowTask"));
  MIShowTask->setShortcut(ShowTaskKey());
  MIResetTask = Uloha1->addAction(QString());
  MIResetTask->setObjectName(QStringLiteral("MIResetTask"));
  MIResetTask->setShortcut(ResetTaskKey());
  connect(MIShowTask, &QAction::triggered, SBRequest, &QToolButton::click);
  connect(MIResetTask, &QAction::triggered, SBReset, &QToolButton::click);
  // The items say what the buttons say (in teacher mode: edit the task, edit the room).
  connect(Uloha1, &QMenu::aboutToShow, this, [this] {
    MIShowTask->setText(SBRequest->text());
    MIResetTask->setText(SBReset->text());
  });

  // Tab reaches the two buttons; a click on them does not keep the keyboard.
  for (QToolButton* button : {SBRequest, SBReset}) {
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QToolButton::clicked, this, &MainWindow::ReturnFocus);
  }
  // Tab reaches the history too, for a screen reader to read it, and leaves it and the
  // description box (also where a teacher writes in it).
  MHistory->setFocusPolicy(Qt::StrongFocus);
  MHistory->setTabChangesFocus(true);
  MLevelDescription->setTabChangesFocus(true);
  setTabOrder(EInput, MHistory);
  setTabOrder(MHistory, MLevelDescription);
  setTabOrder(MLevelDescription, SBRequest);
  setTabOrder(SBRequest, SBReset);
  setTabOrder(SBReset, LBLevelList);

  // A status line at the bottom tells what the last run ended with; screen readers hear of
  // every change of it.
  LStatus = new QLabel(this);
  LStatus->setObjectName(QStringLiteral("LStatus"));
  LStatus->setTextFormat(Qt::PlainText);
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(LStatus, 1);
}

void MainWindow::AccessLang() {
  // Alt and T in English, Alt and D in Slovak.
  QString title = Q(LMenuUloha);
  const qsizetype key =
      title.indexOf(QLatin1Char(CurrentLang == TLang::LANG_SK ? 'd' : 'T'), 0, Qt::CaseInsensitive);
  title.insert(std::max<qsizetype>(key, 0), QLatin1Char('&'));
  Uloha1->setTitle(title);
  MIShowTask->setText(SBRequest->text());
  MIResetTask->setText(SBReset->text());
  SBRequest->setToolTip(Q(LAccRequestDesc) + QStringLiteral(" (") +
                        ShowTaskKey().toString(QKeySequence::NativeText) + QLatin1Char(')'));
  SBReset->setToolTip(Q(LAccResetDesc) + QStringLiteral(" (") +
                      ResetTaskKey().toString(QKeySequence::NativeText) + QLatin1Char(')'));
  SBRequest->setAccessibleDescription(Q(LAccRequestDesc));
  SBReset->setAccessibleDescription(Q(LAccResetDesc));
  const std::tuple<QWidget*, const std::string*, const std::string*> named[] = {
      {EInput, &LAccInputName, &LAccInputDesc},
      {MHistory, &LAccHistoryName, &LAccHistoryDesc},
      {MLevelDescription, &LAccDescriptionName, &LAccDescriptionDesc},
      {LBLevelList, &LAccTaskListName, &LAccTaskListDesc},
  };
  for (const auto& [widget, name, description] : named) {
    widget->setAccessibleName(Q(*name));
    widget->setAccessibleDescription(Q(*description));
  }
  LStatus->setAccessibleDescription(Q(LAccStatusName));
}

void MainWindow::Announce(const std::string& text) {
  const QString shown = Q(text);
  if (LStatus->text() != shown) {
    // The label tells screen readers of its new name itself.
    LStatus->setText(shown);
    return;
  }
  // The same words again are told again.
  QAccessibleEvent event(LStatus, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void MainWindow::DescribeRequest(QLabel& picture, QLabel& count, const World& world,
                                 const std::vector<Difference>& differences) {
  const std::vector<std::string> lines =
      DescribeRoomLines(world, world.Request, session_.DefColors);
  QStringList rest;
  for (std::size_t i = 1; i < lines.size(); ++i) rest << Q(lines[i]);
  picture.setAccessibleName(lines.empty() ? QString() : Q(lines.front()));
  picture.setAccessibleDescription(rest.join(QLatin1Char('\n')));
  QStringList told;
  for (const std::string& text : DifferenceTexts(differences, session_.DefColors)) told << Q(text);
  count.setAccessibleDescription(told.join(QLatin1Char('\n')));
}

}  // namespace zumlo::gui
