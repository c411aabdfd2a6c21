// The picture commands, drawn with the Qt canvas on the offscreen platform.
#include "pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>

#include "app/texts.h"
#include "cli.h"
#include "qt_canvas.h"
#include "qt_paths.h"
#include "render/figure.h"
#include "run_cmd.h"
#include "session.h"

namespace zumlo::cli {

namespace {

constexpr int kDefaultRoomWidth = 968;
constexpr int kDefaultRoomHeight = 524;
constexpr int kLargestSide = 16384;

constexpr const char* kRenderUsage =
    "Usage: zumlo-cli render [PROJECT.zpf] [--task N] [--required] [--size WxH] [-e LINE ...]\n"
    "                        -o OUT.png\n"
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
    "  -o OUT.png    the picture file to write\n"
    "\n"
    "Exit status: 0 when the picture was written and every line ran without error, 1 when a\n"
    "line's program ended with an error (the picture is written all the same), 2 for wrong\n"
    "options or a file that cannot be read or written.\n"
    "\n"
    "Example:\n"
    "  zumlo-cli render --lang sk -e \"opakuj 3 krat poloz vlavo *opakuj\" -o room.png\n";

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

std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "WxH" with both sides from 1 to kLargestSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  std::optional<int> w = ParseCount(text.substr(0, x)), h = ParseCount(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kLargestSide || *h > kLargestSide) return false;
  width = *w;
  height = *h;
  return true;
}

struct RenderOptions {
  std::string project;
  std::optional<int> task;
  bool required = false;
  int width = kDefaultRoomWidth;
  int height = kDefaultRoomHeight;
  std::vector<std::string> lines;
  std::optional<TLang> lang;
  std::string output;
};

// Reads the options; false after a message on `err`.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& o, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        err << "zumlo-cli render: " << a << " needs " << what << "\n";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "-o" || a == "--output") {
      const std::string* v = value("a file name");
      if (!v) return false;
      o.output = *v;
    } else if (a == "-e") {
      const std::string* v = value("a line to run");
      if (!v) return false;
      o.lines.push_back(*v);
    } else if (a == "--task") {
      const std::string* v = value("a task number");
      if (!v) return false;
      o.task = ParseCount(*v);
      if (!o.task || *o.task < 1) {
        err << "zumlo-cli render: bad task number '" << *v << "'\n";
        return false;
      }
    } else if (a == "--size") {
      const std::string* v = value("a size such as 968x524");
      if (!v) return false;
      if (!ParseSize(*v, o.width, o.height)) {
        err << "zumlo-cli render: bad size '" << *v << "' (WxH, 1 to " << kLargestSide << ")\n";
        return false;
      }
    } else if (a == "--lang") {
      const std::string* v = value("sk or en");
      if (!v) return false;
      if (*v == "sk") {
        o.lang = TLang::LANG_SK;
      } else if (*v == "en") {
        o.lang = TLang::LANG_EN;
      } else {
        err << "zumlo-cli render: unknown language '" << *v << "' (sk or en)\n";
        return false;
      }
    } else if (a == "--required") {
      o.required = true;
    } else if (!a.empty() && a[0] == '-') {
      err << "zumlo-cli render: unknown option '" << a << "'\n";
      return false;
    } else if (o.project.empty()) {
      o.project = a;
    } else {
      err << "zumlo-cli render: more than one project file given\n";
      return false;
    }
  }
  if (o.output.empty()) {
    err << "zumlo-cli render: no picture file given (-o OUT.png)\n";
    return false;
  }
  return true;
}

// Reads the robot's figure from beside the executable (or the installed data); without it the
// robot is left out and a warning goes to `err`.
void LoadFigure(Session& session, std::ostream& err) {
  FigureRead figure = ReadZumloPts(ExecutablePath());
  if (!figure) {
    err << "zumlo-cli: " << LMsgZumlo_NoPic << " (" << figure.Path.string();
    if (!figure.Problem.empty()) err << ": " << figure.Problem;
    err << ")\n";
  }
  SetZumloFigure(session.world, figure.Graphic);
}

// Exchanges the current and the required state, as the show-task button does.
void SwapRequired(World& w) {
  std::swap(w.Bricks, w.RequestBricks);
  std::swap(w.Marks, w.RequestMarks);
  std::swap(w.Zumlo, w.RequestZumlo);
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
  RenderOptions o;
  if (!ParseRenderOptions(args, o, err)) {
    err << "\n" << kRenderUsage;
    return kExitUsage;
  }
  if (!o.project.empty() || o.task) {
    err << "zumlo-cli render: reading projects is not supported yet\n";
    return kExitUsage;
  }

  PictureApp app;
  Session session;
  RunOptions run;
  run.lang = o.lang;
  PrepareSession(session, run);
  // The main window puts the origin at (150, half the room picture's height).
  session.view.O = {150, o.height / 2};
  LoadFigure(session, err);
  const int status = RunTypedLines(session, o.lines, out);
  if (o.required) SwapRequired(session.world);

  QImage image(o.width, o.height, QImage::Format_RGB32);
  if (image.isNull()) {
    err << "zumlo-cli render: cannot make a picture of " << o.width << "x" << o.height << "\n";
    return kExitUsage;
  }
  {
    QtCanvas canvas(image);
    session.scene.SetCanvas(&canvas);
    session.scene.RedrawAll(0);
    session.scene.SetCanvas(nullptr);
  }
  if (o.required) SwapRequired(session.world);
  return SavePicture(image, o.output, err) ? status : kExitUsage;
}

int FlowchartCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "zumlo-cli flowchart: not supported yet\n";
  return kExitUsage;
}

}  // namespace zumlo::cli
