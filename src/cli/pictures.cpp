// The picture commands, drawn with the Qt canvas on the offscreen platform.
#include "pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

#include "app/texts.h"
#include "cli.h"
#include "lang/parsers.h"
#include "lang/words.h"
#include "qt_canvas.h"
#include "qt_paths.h"
#include "render/figure.h"
#include "render/flowchart.h"
#include "run_cmd.h"
#include "session.h"

namespace zumlo::cli {

namespace {

constexpr int kDefaultRoomWidth = DefRoomImageWidth;
constexpr int kDefaultRoomHeight = DefRoomImageHeight;
constexpr int kDefaultChartWidth = 800;
constexpr int kDefaultChartHeight = 600;
constexpr int kLargestSide = 16384;
// 64 MB of picture: each side may be long, but not both.
constexpr std::int64_t kLargestArea = std::int64_t{1} << 24;

constexpr const char* kRenderUsage =
    "Usage: zumlo-cli render [PROJECT.zpf] [--task N] [--required] [--size WxH] [-e LINE ...]\n"
    "                        [--lang sk|en] [--max-steps N] -o OUT.png\n"
    "\n"
    "Draws the room as the main window shows it and writes it as a PNG file: the task's origin\n"
    "and zoom, after running the given lines one after the other.\n"
    "\n"
    "  --task N      the task to show, counted from 1 (default: the first)\n"
    "  --required    draw the task's required state instead of the current one\n"
    "  --size WxH    picture size in pixels (default 968x524, the default window's room)\n"
    "  -e LINE       run LINE as typed into the input line; may be given more than once,\n"
    "                the lines run one after the other, and what the history would show is\n"
    "                printed\n"
    "  --lang sk|en  the language of the lines' keywords (default: as zumlo.ini in the\n"
    "                working directory sets it, otherwise English)\n"
    "  --max-steps N end a line's program with an error after N statements (default: no\n"
    "                limit, so a program that never ends runs until you press Ctrl+C)\n"
    "  -o OUT.png    the picture file to write\n"
    "\n"
    "Exit status: 0 when the picture was written and every line ran without error, 1 when a\n"
    "line's program ended with an error (the picture is written all the same), 2 for wrong\n"
    "options or a file that cannot be read or written.\n"
    "\n"
    "Example:\n"
    "  zumlo-cli render --lang sk -e \"presun 5 5 opakuj 4 krat poloz vlavo *opakuj\" -o "
    "room.png\n";

constexpr const char* kFlowchartUsage =
    "Usage: zumlo-cli flowchart PROJECT.zpf --command NAME [--size WxH] [--lang sk|en]\n"
    "                           -o OUT.png\n"
    "\n"
    "Draws the flowchart of the user command NAME of the project, as the command dictionary's\n"
    "flowchart window shows it, and writes it as a PNG file. A definition that cannot be read\n"
    "gives a blank picture.\n"
    "\n"
    "  --command NAME  the user command (its name in any letter case)\n"
    "  --size WxH      picture size in pixels (default 800x600, the window's size)\n"
    "  --lang sk|en    the language of the command's keywords (default: as zumlo.ini in the\n"
    "                  working directory sets it, otherwise English)\n"
    "  -o OUT.png      the picture file to write\n";

// Qt's own chatter (such as a missing runtime folder) would mix with the tool's messages; only
// its critical messages are passed on.
QtMessageHandler previousHandler = nullptr;

void CriticalOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && previousHandler) {
    previousHandler(type, context, message);
  }
}

// A QGuiApplication for the picture commands only, on the offscreen platform unless the
// environment names another, so that fonts work without a display.
class PictureApp {
 public:
  PictureApp() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(CriticalOnly);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~PictureApp() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previousHandler);
  }
  PictureApp(const PictureApp&) = delete;
  PictureApp& operator=(const PictureApp&) = delete;

 private:
  int argc_ = 1;
  char name_[10] = "zumlo-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

// A task number or a side of a picture: decimal digits within the range of int.
std::optional<int> ParseCount(const std::string& text) {
  const std::optional<std::uint32_t> value = ParseUInt32(text);
  if (!value || *value > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  return static_cast<int>(*value);
}

// "WxH" with both sides from 1 to kLargestSide and at most kLargestArea pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  std::optional<int> w = ParseCount(text.substr(0, x)), h = ParseCount(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kLargestSide || *h > kLargestSide) return false;
  if (std::int64_t{*w} * *h > kLargestArea) return false;
  width = *w;
  height = *h;
  return true;
}

// The options of both picture commands; each command accepts its own part of them.
struct PictureOptions {
  std::string project;
  std::optional<int> task;
  bool required = false;
  int width = 0;
  int height = 0;
  std::vector<std::string> lines;
  std::optional<TLang> lang;
  std::uint64_t maxSteps = 0;  // 0: no limit
  std::string command;
  std::string output;
};

enum class Picture { Room, Flowchart };

// Reads the options of `picture`; false after a message on `err`.
bool ParsePictureOptions(Picture picture, const std::vector<std::string>& args, PictureOptions& o,
                         std::ostream& err) {
  const char* name = picture == Picture::Room ? "render" : "flowchart";
  const bool room = picture == Picture::Room;
  auto fail = [&](const std::string& message) {
    err << "zumlo-cli " << name << ": " << message << "\n";
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    auto value = [&]() {
      if (i + 1 >= args.size()) return false;
      v = &args[++i];
      return true;
    };
    auto needs = [&](const char* what) { return fail(a + " needs " + what); };
    if (a == "-o" || a == "--output") {
      if (!value()) return needs("a file name");
      o.output = *v;
    } else if (room && a == "-e") {
      if (!value()) return needs("a line to run");
      o.lines.push_back(*v);
    } else if (room && a == "--task") {
      if (!value()) return needs("a task number");
      o.task = ParseCount(*v);
      if (!o.task || *o.task < 1) return fail("bad task number '" + *v + "'");
    } else if (room && a == "--max-steps") {
      if (!value()) return needs("a number of statements");
      auto n = ParseUInt32(*v);
      if (!n || *n == 0) return fail("--max-steps needs a positive number, not '" + *v + "'");
      o.maxSteps = *n;
    } else if (room && a == "--required") {
      o.required = true;
    } else if (!room && a == "--command") {
      if (!value()) return needs("the name of a user command");
      o.command = *v;
    } else if (a == "--size") {
      if (!value()) return needs("a size such as 968x524");
      if (!ParseSize(*v, o.width, o.height)) {
        return fail("bad size '" + *v + "' (WxH, each side 1 to " + std::to_string(kLargestSide) +
                    ", at most " + std::to_string(kLargestArea) + " pixels in all)");
      }
    } else if (a == "--lang") {
      if (!value()) return needs("sk or en");
      if (*v == "sk") {
        o.lang = TLang::LANG_SK;
      } else if (*v == "en") {
        o.lang = TLang::LANG_EN;
      } else {
        return fail("unknown language '" + *v + "' (sk or en)");
      }
    } else if (!a.empty() && a[0] == '-') {
      return fail("unknown option '" + a + "'");
    } else if (o.project.empty()) {
      o.project = a;
    } else {
      return fail("more than one project file given");
    }
  }
  if (!room && o.project.empty()) return fail("no project file given");
  if (!room && o.command.empty()) return fail("no user command given (--command NAME)");
  if (o.task && o.project.empty()) return fail("--task needs a project");
  if (o.output.empty()) return fail("no picture file given (-o OUT.png)");
  return true;
}

// Reads zumlo.ini as the program does at start and sets the language.
void PrepareLanguage(Session& session, const PictureOptions& o) {
  RunOptions run;
  run.lang = o.lang;
  run.maxSteps = o.maxSteps;
  PrepareSession(session, run);
}

// Opens the project (and its task) if one is given, as the run command does. Returns an exit
// status when it cannot.
std::optional<int> OpenProject(Session& session, const PictureOptions& o, const char* command,
                               std::ostream& err) {
  if (o.project.empty()) return std::nullopt;
  RunOptions run;
  run.project = o.project;
  if (o.task) run.task = static_cast<std::uint32_t>(*o.task);
  return LoadProject(session, run, err, command);
}

// Reads the robot's figure from beside the executable (or the installed data); without it the
// robot is left out and a warning goes to `err`.
GraphicHandle LoadFigure(std::ostream& err) {
  FigureRead figure = ReadZumloPts(ExecutablePath());
  if (!figure) {
    err << "zumlo-cli: " << LMsgZumlo_NoPic << " (" << figure.Path.string();
    if (!figure.Problem.empty()) err << ": " << figure.Problem;
    err << ")\n";
  }
  return figure.Graphic;
}

bool SavePicture(const QImage& image, const std::string& file, std::ostream& err) {
  if (image.save(FromPath(std::filesystem::path(file)), "PNG")) return true;
  err << "zumlo-cli: cannot write the picture '" << file << "'\n";
  return false;
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kRenderUsage;
    return kExitOk;
  }
  PictureOptions o;
  o.width = kDefaultRoomWidth;
  o.height = kDefaultRoomHeight;
  if (!ParsePictureOptions(Picture::Room, args, o, err)) {
    err << "\n" << kRenderUsage;
    return kExitUsage;
  }

  PictureApp app;
  Session session;
  // The main window puts the origin at (150, half the room picture's height); a task brings
  // its own origin and zoom.
  session.view.O = DefaultOrigin(o.height);
  PrepareLanguage(session, o);
  // The figure is read before the project, as at start, and the live robot keeps it.
  const GraphicHandle figure = LoadFigure(err);
  SetZumloFigure(session.world, figure);
  if (std::optional<int> status = OpenProject(session, o, "render", err)) return *status;
  SetZumloFigure(session.world, figure);
  const int status = RunTypedLines(session, o.lines, out);

  QImage image(o.width, o.height, QImage::Format_RGB32);
  if (image.isNull()) {
    err << "zumlo-cli render: cannot make a picture of " << o.width << "x" << o.height << "\n";
    return kExitUsage;
  }
  {
    QtCanvas canvas(image);
    session.scene.SetCanvas(&canvas);
    // The required state is drawn as the show-task window draws it, without exchanging states.
    session.scene.Draw(o.required ? session.world.Request : session.world.Current);
    session.scene.SetCanvas(nullptr);
  }
  return SavePicture(image, o.output, err) ? status : kExitUsage;
}

int FlowchartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kFlowchartUsage;
    return kExitOk;
  }
  PictureOptions o;
  o.width = kDefaultChartWidth;
  o.height = kDefaultChartHeight;
  if (!ParsePictureOptions(Picture::Flowchart, args, o, err)) {
    err << "\n" << kFlowchartUsage;
    return kExitUsage;
  }

  PictureApp app;
  Session session;
  PrepareLanguage(session, o);
  if (std::optional<int> status = OpenProject(session, o, "flowchart", err)) return *status;
  const int index = session.cmdList.IndexOf(o.command);
  if (index < 0) {
    err << "zumlo-cli flowchart: the project has no user command '" << o.command << "'\n";
    return kExitUsage;
  }
  // As the dictionary's flowchart button does: the statements of the definition, read without
  // a name; a definition that does not parse leaves them empty.
  bool ok = false;
  const std::string statements =
      GetPrikaz("", session.cmdList.Cmd(index).Lines, ok, session.globals.ErrorMsg);

  QImage image(o.width, o.height, QImage::Format_RGB32);
  if (image.isNull()) {
    err << "zumlo-cli flowchart: cannot make a picture of " << o.width << "x" << o.height << "\n";
    return kExitUsage;
  }
  {
    QtCanvas canvas(image);
    TFlowchart chart(canvas, session.globals.ErrorMsg);
    chart.DrawCmd(session.cmdList.Name(index), statements);
  }
  return SavePicture(image, o.output, err) ? kExitOk : kExitUsage;
}

}  // namespace zumlo::cli
