// zumlo [PROJECT.zpf]: the window in which a pupil programs Zumlo.

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/version.h"
#include "main_window.h"
#include "start_check.h"

namespace {

constexpr const char* kHelp =
    "Usage: zumlo [OPTION] [PROJECT.zpf]\n"
    "\n"
    "Opens Zumlo's window, in which a pupil programs the robot Zumlo in a room of brick\n"
    "stacks. A project file named on the command line is opened at start.\n"
    "\n"
    "Options:\n"
    "  --help         show this text and quit\n"
    "  --version      show the version and quit\n"
    "  --check-start  open the window as a normal start does, then quit at once: reports any\n"
    "                 message the start would show (such as a missing robot figure) and any\n"
    "                 warning, and exits with status 1 when there was one; for checking an\n"
    "                 installation\n"
    "\n"
    "The usual options of Qt programs are understood too, for example -platform offscreen.\n"
    "\n"
    "Files:\n"
    "  zumlo.ini in the working directory chooses the language (sk or en) and names colours.\n"
    "  The robot's figure is pics/zumlo.pts beside the program, else\n"
    "  ../share/zumlo/pics/zumlo.pts from the program's folder.\n"
    "  The course that Project > Open a course task shows is course/sk and course/en beside\n"
    "  the program, else ../share/zumlo/course from the program's folder.\n";

bool Is(const char* arg, const char* option) {
  return std::strcmp(arg, option) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that they work without a display.
  bool checkStart = false;
  for (int i = 1; i < argc && !Is(argv[i], "--"); ++i) {
    if (Is(argv[i], "--help") || Is(argv[i], "-h")) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (Is(argv[i], "--version")) {
      std::printf("zumlo %s\n", zumlo::kZumloVersion);
      return 0;
    }
    if (Is(argv[i], "--check-start")) checkStart = true;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zumlo"));
  QApplication::setApplicationVersion(QString::fromLatin1(zumlo::kZumloVersion));
  QGuiApplication::setDesktopFileName(QStringLiteral("zumlo"));
  QStringList args = QApplication::arguments();
  args.removeAll(QStringLiteral("--check-start"));
  args.removeAll(QStringLiteral("--"));
  const QString project = args.size() > 1 ? args.at(1) : QString();

  if (checkStart) {
    const zumlo::gui::StartCheckResult result = zumlo::gui::CheckStart({}, project);
    for (const QString& problem : result.problems)
      std::fprintf(stderr, "zumlo: %s\n", problem.toLocal8Bit().constData());
    if (!result.figureLoaded) std::fputs("zumlo: the robot's figure was not loaded\n", stderr);
    if (result.Ok()) std::puts("zumlo: started without problems");
    return result.Ok() ? 0 : 1;
  }

  zumlo::gui::MainWindow window;
  if (!project.isEmpty()) window.OpenAtStart(project);
  window.show();
  return app.exec();
}
