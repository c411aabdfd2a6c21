#include "start_check.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace zumlo::gui {

namespace {

// Qt's warnings while the check runs; the handler cannot carry state of its own.
QStringList* gWarnings = nullptr;
QtMessageHandler gPreviousHandler = nullptr;

// What a platform plugin says about a feature it lacks (the offscreen plugin has no window
// manager to pass size hints to): not a fault of the program.
bool PlatformLimitation(const QString& text) {
  return text == QLatin1String("This plugin does not support propagateSizeHints()");
}

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (gWarnings && type != QtDebugMsg && type != QtInfoMsg && !PlatformLimitation(text))
    gWarnings->append(QStringLiteral("Qt: ") + text);
  if (gPreviousHandler) gPreviousHandler(type, context, text);
}

}  // namespace

StartCheckResult CheckStart(const StartOptions& options, const QString& project) {
  StartCheckResult result;
  QStringList warnings;
  gWarnings = &warnings;
  gPreviousHandler = qInstallMessageHandler(CollectWarnings);

  // A message box runs its own event loop inside the window's creation: close it from there.
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&result] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal))
      result.problems.append(QStringLiteral("message: ") + box->windowTitle() +
                             QStringLiteral(": ") + box->text());
    else
      result.problems.append(QStringLiteral("dialog: ") + modal->windowTitle());
    modal->close();
  });
  closer.start();

  {
    MainWindow window(options);
    if (!project.isEmpty()) window.OpenAtStart(project);
    window.show();
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    result.figureLoaded = window.session().world.Current.Zumlo.Graphic != nullptr;
    result.language = CurrentLang;
  }

  closer.stop();
  qInstallMessageHandler(gPreviousHandler);
  gWarnings = nullptr;
  result.problems.append(warnings);
  return result;
}

}  // namespace zumlo::gui
