// The picture commands, drawn with the Qt canvas on the offscreen platform.
#include "pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

#include "app/file_io.h"
#include "app/texts.h"
#include "cli.h"
#include "lang/parsers.h"
#include "app/words.h"
#include "options.h"
#include "qt_canvas.h"
#include "qt_paths.h"
#include "render/figure.h"
#include "render/flowchart.h"
#include "room_picture.h"
#include "run_cmd.h"
#include "session.h"
#include "world/room_words.h"

namespace zumlo::cli {

namespace {

constexpr int kDefaultRoomWidth = DefRoomImageWidth;
constexpr int kDefaultRoomHeight = DefRoomImageHeight;
constexpr int kDefaultChartWidth = 800;
constexpr int kDefaultChartHeight = 600;
constexpr int kLargestSide = 16384;
// 64 MB of picture: each side may be long, but not both.
constexpr std::int64_t kLargestArea = std::int64_t{1} << 24;

constexpr const char* kRenderAbout =
    "Draws the room as the main window shows it and writes it as a PNG file, or as an SVG\n"
    "drawing when OUT's name ends in .svg: the task's origin and zoom, after running the given\n"
    "lines one after the other as zumlo-cli run does (what the history would show is printed).\n"
    "The SVG drawing holds every face and line of the room as a shape of its own, and the room\n"
    "in words (as zumlo-cli describe gives them) as its title and description.\n";

constexpr const char* kRenderNotes =
    "Exit status: 0 when the picture was written and every line ran without error, 1 when a\n"
    "line's program ended with an error (the picture is written all the same), 2 for wrong\n"
    "options or a file that cannot be read or written.\n"
    "\n"
    "Examples:\n"
    "  zumlo-cli render --lang sk -e \"presun 5 5 opakuj 4 krat poloz vlavo *opakuj\" -o "
    "room.png\n"
    "  zumlo-cli render project.zpf --task 2 -f solution.txt --seed 7 -o solution.png\n"
    "  zumlo-cli render project.zpf --task 2 --required -o task2.svg\n"
    "  zumlo-cli render project.zpf --ratio 2 -o sharp.png\n";

constexpr const char* kFlowchartAbout =
    "Draws the flowchart of the user command NAME of the project, as the command dictionary's\n"
    "flowchart window shows it, and writes it as a PNG file. A definition that cannot be read\n"
    "gives a blank picture.\n";

constexpr const char* kFlowchartNotes =
    "Exit status: 0 when the picture was written, 2 for wrong options, a project without the\n"
    "command NAME, or a file that cannot be read or written.\n";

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

// The options of both picture commands; each command's table fills in its own part of them.
struct PictureOptions {
  RunOptions run;  // the project, its task, the typed lines and the session's set-up
  bool required = false;
  int width = 0;
  int height = 0;
  double ratio = 1.0;
  std::string command;
  std::string output;
};

Option SizeOption(PictureOptions& o, const char* defaultSize) {
  return {{"--size"},
          "WxH",
          std::string("picture size in pixels (default ") + defaultSize + ")",
          [&o](const std::string& value) -> std::optional<std::string> {
            if (ParseSize(value, o.width, o.height)) return std::nullopt;
            return "bad size '" + value + "' (WxH, each side 1 to " + std::to_string(kLargestSide) +
                   ", at most " + std::to_string(kLargestArea) + " pixels in all)";
          }};
}

// "R" or "R.F": a device pixel ratio from 1 to 4, as a high-DPI screen has (2, 1.5, 1.25).
std::optional<double> ParseRatio(const std::string& text) {
  const std::size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (whole.empty() || whole.size() > 1 || (dot != std::string::npos && fraction.empty()) ||
      fraction.size() > 4)
    return std::nullopt;
  const std::optional<int> w = ParseCount(whole);
  const std::optional<int> f = fraction.empty() ? std::optional<int>(0) : ParseCount(fraction);
  if (!w || !f) return std::nullopt;
  const double ratio = *w + *f / std::pow(10.0, static_cast<double>(fraction.size()));
  if (ratio < 1.0 || ratio > 4.0) return std::nullopt;
  return ratio;
}

Option RatioOption(PictureOptions& o) {
  return {{"--ratio"},
          "R",
          "device pixel ratio, 1 to 4 (default 1): the picture has R times the pixels each way, "
          "drawn as a high-DPI window draws it",
          [&o](const std::string& value) -> std::optional<std::string> {
            if (std::optional<double> ratio = ParseRatio(value)) {
              o.ratio = *ratio;
              return std::nullopt;
            }
            return "bad ratio '" + value + "' (a number from 1 to 4, such as 2 or 1.5)";
          }};
}

Option OutputOption(PictureOptions& o, const char* value, const char* help) {
  return {{"-o", "--output"}, value, help, [&o](const std::string& file) {
            o.output = file;
            return std::optional<std::string>();
          }};
}

CommandLine RenderLine(PictureOptions& o) {
  CommandLine line{
      "render", "[PROJECT.zpf] [options] -o OUT.png|OUT.svg", kRenderAbout, {}, kRenderNotes, {},
      {}};
  AddRunLineOptions(line, o.run);
  line.options.push_back(FlagOption(
      "--required", "draw the task's required state instead of the current one", o.required));
  line.options.push_back(SizeOption(o, "968x524, the default window's room"));
  line.options.push_back(RatioOption(o));
  line.options.push_back(OutputOption(o, "OUT.png|OUT.svg",
                                      "the picture file to write: an SVG drawing when its name "
                                      "ends in .svg (any letter case), otherwise a PNG picture"));
  return line;
}

CommandLine FlowchartLine(PictureOptions& o) {
  CommandLine line{"flowchart",
                   "PROJECT.zpf --command NAME [options] -o OUT.png",
                   kFlowchartAbout,
                   {},
                   kFlowchartNotes,
                   {},
                   {}};
  line.options.push_back({{"--command"},
                          "NAME",
                          "the user command (its name in any letter case)",
                          [&o](const std::string& value) {
                            o.command = value;
                            return std::optional<std::string>();
                          }});
  line.options.push_back(LangOption(o.run.lang));
  line.options.push_back(SizeOption(o, "800x600, the window's size"));
  line.options.push_back(OutputOption(o, "OUT.png", "the picture file to write"));
  line.Positional("PROJECT.zpf", ProjectArgument(o.run.project));
  return line;
}

// Reads the command line of a picture command and what it needs besides; an exit status when
// the command ends here (its help, or a refusal).
std::optional<int> ReadPictureOptions(const CommandLine& line, const std::vector<std::string>& args,
                                      std::ostream& out, std::ostream& err) {
  switch (ReadCommandLine(line, args, err)) {
    case CommandLineRead::Refused: return kExitUsage;
    case CommandLineRead::Help: out << HelpText(line); return kExitOk;
    case CommandLineRead::Go: break;
  }
  return std::nullopt;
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

// Writes `image` as a PNG as projects are saved (WriteWholeFile): the old file stays whole until
// the new one is complete.
bool SavePicture(const QImage& image, const std::string& file, std::ostream& err) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  FileReason reason = FileReason::Other;
  if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
    reason = WriteWholeFile(PathFromUtf8(file),
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (reason == FileReason::None) return true;
  err << "zumlo-cli: cannot write the picture '" << file << "'";
  if (!FileReasonText(reason).empty()) err << ": " << FileReasonText(reason);
  err << '\n';
  return false;
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PictureOptions o;
  o.width = kDefaultRoomWidth;
  o.height = kDefaultRoomHeight;
  if (std::optional<int> status = ReadPictureOptions(RenderLine(o), args, out, err)) return *status;
  if (o.run.task && !o.run.project)
    return RefuseUsage("render", "--task needs a project file (PROJECT.zpf)", err);
  if (o.output.empty()) return RefuseUsage("render", "no picture file given (-o OUT.png)", err);
  if (o.width * o.ratio * o.height * o.ratio > static_cast<double>(kLargestArea))
    return RefuseUsage("render",
                       "the picture at that ratio has more than " + std::to_string(kLargestArea) +
                           " pixels",
                       err);
  std::optional<std::vector<std::string>> lines = ReadTypedLines(o.run, err, "render");
  if (!lines) return kExitUsage;

  PictureApp app;
  Session session;
  // The main window puts the origin at (150, half the room picture's height); a task brings
  // its own origin and zoom.
  session.view.O = DefaultOrigin(o.height);
  PrepareSession(session, o.run);
  // The figure is read before the project, as at start, and the live robot keeps it.
  const GraphicHandle figure = LoadFigure(err);
  SetZumloFigure(session.world, figure);
  if (std::optional<int> status = LoadProject(session, o.run, err, "render")) return *status;
  SetZumloFigure(session.world, figure);
  const int status = RunTypedLines(session, *lines, out);

  // The required state is drawn as the show-task window draws it, without exchanging states.
  const RoomState& state = o.required ? session.world.Request : session.world.Current;
  const QString file = FromPath(std::filesystem::path(o.output));
  const PictureType type = PictureTypeOf(file).value_or(PictureType::Png);
  const RoomWords words = DescribeRoom(session.world, state, session.DefColors);
  const FileReason written =
      WriteRoomPicture(session.scene, state, QSize(o.width, o.height), type, words, file, o.ratio);
  if (written != FileReason::None) {
    err << "zumlo-cli: cannot write the picture '" << o.output << "': " << FileReasonText(written)
        << "\n";
    return kExitUsage;
  }
  return status;
}

int FlowchartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PictureOptions o;
  o.width = kDefaultChartWidth;
  o.height = kDefaultChartHeight;
  if (std::optional<int> status = ReadPictureOptions(FlowchartLine(o), args, out, err))
    return *status;
  if (!o.run.project) return RefuseUsage("flowchart", "no project file given", err);
  if (o.command.empty())
    return RefuseUsage("flowchart", "no user command given (--command NAME)", err);
  if (o.output.empty()) return RefuseUsage("flowchart", "no picture file given (-o OUT.png)", err);

  PictureApp app;
  Session session;
  PrepareSession(session, o.run);
  if (std::optional<int> status = LoadProject(session, o.run, err, "flowchart")) return *status;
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
