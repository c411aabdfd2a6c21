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
    "                 installation. It also prints the language the window started in.\n"
    "\n"
    "The usual options of Qt programs are understood too, for example -platform offscreen.\n"
    "\n"
    "Settings:\n"
    "  zumlo.ini chooses the language (sk or en) and names colours; it is read from\n"
    "  /etc/zumlo/zumlo.ini, the user's ~/.config/zumlo/zumlo.ini and the working directory,\n"
    "  later lines winning. Without a language in any of them, the desktop's language counts.\n"
    "  The language chosen in the menu is remembered in the user's file. F1 opens the guide;\n"
    "  'man zumlo' lists the keys and the files.\n"
    "  Project > Open a course task shows the course: course/sk and course/en beside the\n"
    "  program, else ../share/zumlo/course from the program's folder.\n";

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
    const zumlo::gui::StartCheckResult result =
        zumlo::gui::CheckStart(zumlo::gui::DesktopStartOptions(), project);
    for (const QString& problem : result.problems)
      std::fprintf(stderr, "zumlo: %s\n", problem.toLocal8Bit().constData());
    if (!result.figureLoaded) std::fputs("zumlo: the robot's figure was not loaded\n", stderr);
    std::printf("zumlo: language %s\n", result.language == zumlo::TLang::LANG_SK ? "sk" : "en");
    if (result.Ok()) std::puts("zumlo: started without problems");
    return result.Ok() ? 0 : 1;
  }

  zumlo::gui::MainWindow window(zumlo::gui::DesktopStartOptions());
  if (!project.isEmpty()) window.OpenAtStart(project);
  window.show();
  return app.exec();
}
