// zumlo [PROJECT.zpf]: the window in which a pupil programs Zumlo.

#include <QApplication>

#include "main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zumlo"));
  QApplication::setApplicationVersion(QStringLiteral("2.4"));
  zumlo::gui::MainWindow window;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) window.OpenAtStart(args.at(1));
  window.show();
  return app.exec();
}
