#include "web/web_engine.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "app/texts.h"
#include "project/solution_check.h"
#include "render/figure.h"
#include "web/figure_text.h"
#include "web/web_engine_dictionary.h"
#include "world/room_words.h"

namespace zumlo {

namespace {

constexpr std::int32_t kMinZoom = 1;
constexpr std::int32_t kMaxZoom = 10;

// The window's origin for a picture `height` pixels high.
TPoint DefaultOriginFor(std::int32_t height) {
  return {150, height / 2};
}

}  // namespace

// The window's side of a run, kept for the page to ask for.
class WebEngine::Host final : public RunHost {
 public:
  explicit Host(WebEngine& engine) : engine_(engine) {}

  void StartTimer() override { timer_ = true; }
  void StopTimer() override { timer_ = false; }
  bool TimerRunning() const override { return timer_; }
  // The run's end (or a pause) closes the stop window: a slice that ended with it ended no run
  // that goes on, and the end's redraw and place are the page's.
  void SetStopWindowVisible(bool visible) override {
    stopVisible_ = visible;
    if (!visible) yielding_ = false;
  }
  void SetDebugWindowVisible(bool visible) override { debugVisible_ = visible; }
  void ShowDebugValues(const TDebugValues& values) override { debug_ = values; }
  void SetStepBackEnabled(bool enabled) override { stepBack_ = enabled; }
  void SetInputEnabled(bool enabled) override { inputEnabled_ = enabled; }
  void FocusInput() override {}
  // The page cannot be let through from inside a call: the slice of the fast run ends here, as
  // a slow statement would end it, with the stack as it stands; the next Tick goes on with it.
  void ProcessEvents() override {
    Session& s = *engine_.session_;
    if (s.globals.ShowGraphic) return;
    yielding_ = true;
    s.globals.ShowGraphic = true;
  }
  void AppendHistory(const std::string& line) override {
    history_.push_back(line);
    ++historyCount_;
  }
  void AppendTypedLine(const std::string& line) override {
    typedAt_ = historyCount_;
    AppendHistory(line);
  }
  void ShowErrorDialog(const std::string& title, const std::string& message) override {
    error_ = {title, message};
  }
  // As the window: every room of the task is checked after a finished run (TaskRunEnded).
  void RunEnded(const RunOutcome& outcome) override { engine_.TaskRunEnded(outcome); }
  void ShowNextStatement(const std::optional<StatementPlace>& place) override {
    if (yielding_) return;
    place_ = place;
  }
  void RedrawRoom() override {
    if (yielding_) return;
    engine_.RedrawAll();
  }
  void ShowTeacherControls() override {}
  void OpenDirectWindow() override {}

  // Ends the slice the fast run gave back: drawing off again, the run to go on with the next
  // tick. False when no slice ended.
  bool EndSlice() {
    if (!yielding_) return false;
    yielding_ = false;
    engine_.session_->globals.ShowGraphic = false;
    return true;
  }

  bool timer_ = false;
  bool stopVisible_ = false;
  bool debugVisible_ = false;
  bool inputEnabled_ = true;
  bool stepBack_ = false;
  bool yielding_ = false;
  TDebugValues debug_;
  std::optional<StatementPlace> place_;
  std::vector<std::string> history_;
  std::size_t historyCount_ = 0;
  std::size_t typedAt_ = 0;
  std::vector<std::string> error_;

 private:
  WebEngine& engine_;
};

// The scene's redraws, counted so that the page knows when to copy the picture.
class WebEngine::Redraw final : public SceneRedraw {
 public:
  explicit Redraw(WebEngine& engine) : engine_(engine) {}
  void RedrawAll(int fromY) override {
    engine_.session_->scene.RedrawAll(fromY);
    if (engine_.session_->globals.ShowGraphic) ++engine_.frame_;
  }
  void RedrawChange(const TCellChange& change) override {
    engine_.session_->scene.RedrawChange(change);
    if (engine_.session_->globals.ShowGraphic) ++engine_.frame_;
  }

 private:
  WebEngine& engine_;
};

WebEngine::WebEngine(std::int32_t width, std::int32_t height)
    : session_(std::make_unique<Session>()),
      host_(std::make_unique<Host>(*this)),
      redraw_(std::make_unique<Redraw>(*this)) {
  Session& s = *session_;
  s.interpreter.SetHost(*host_);
  s.robot.SetScene(*redraw_);
  s.project.SetScene(*redraw_);
  dictionary_ = std::make_unique<Dictionary>(s.cmdList);
  s.project.SetHost(*dictionary_);
  s.globals.ShowGraphic = true;
  std::istringstream figure{std::string(kZumloFigureText)};
  if (std::optional<TGraphic> graphic = ParseZumloPts(figure))
    SetZumloFigure(s.world, std::make_shared<const TGraphic>(std::move(*graphic)));
  unsavedCaption_ = LMsgNoSavedTitle;
  MakeCanvas(width, height);
  s.view.O = DefaultOriginFor(canvas_->Height());
  s.globals.WasChanged = false;
  RedrawAll();
}

WebEngine::~WebEngine() {
  session_->scene.SetCanvas(nullptr);
}

void WebEngine::MakeCanvas(std::int32_t width, std::int32_t height) {
  session_->scene.SetCanvas(nullptr);
  canvas_ = std::make_unique<ImageCanvas>(std::max(width, 1), std::max(height, 1), ratio_);
  session_->scene.SetCanvas(canvas_.get());
}

void WebEngine::RedrawAll() {
  redraw_->RedrawAll(0);
}

void WebEngine::SetLanguage(const std::string& code) {
  SetLang(code == "sk" ? TLang::LANG_SK : TLang::LANG_EN);
  // The caption of a project never saved is a text of the language; a file name stays.
  std::string& caption = session_->project.Caption;
  if (caption == unsavedCaption_) caption = LMsgNoSavedTitle;
  unsavedCaption_ = LMsgNoSavedTitle;
  ReloadDictionaryLang();
  // The debug window's words follow the language.
  if (host_->debugVisible_) session_->interpreter.RedrawDebug();
}

std::string WebEngine::Language() const {
  return CurrentLang == TLang::LANG_SK ? "sk" : "en";
}

std::string WebEngine::Text(const std::string& name) const {
  const std::string* text = TextByName(name);
  return text ? *text : std::string();
}

void WebEngine::Resize(std::int32_t width, std::int32_t height) {
  if (width == canvas_->Width() && height == canvas_->Height()) return;
  MakeCanvas(width, height);
  if (!originMoved_) session_->view.O = DefaultOriginFor(canvas_->Height());
  const bool shown = session_->globals.ShowGraphic;
  session_->globals.ShowGraphic = true;
  RedrawAll();
  session_->globals.ShowGraphic = shown;
}

bool WebEngine::TypeLine(const std::string& line) {
  if (!host_->inputEnabled_) return false;
  const bool ran = session_->TypeLine(line);
  fastPending_ = host_->EndSlice();
  return ran;
}

void WebEngine::Tick() {
  Interpreter& interpreter = session_->interpreter;
  if (fastPending_) {
    fastPending_ = false;
    // Paused or stopped between two slices: the buttons said what happens next.
    if (interpreter.Pause() || session_->stack.IsEmpty() || !host_->stopVisible_) return;
    interpreter.RunCommand(session_->stack.PopText());
  } else {
    interpreter.Timer1Timer();
  }
  fastPending_ = host_->EndSlice();
}

bool WebEngine::TimerRunning() const {
  return host_->timer_;
}

void WebEngine::SetInterval(int milliseconds) {
  interval_ = std::clamp(milliseconds, 10, 100);
}

void WebEngine::Stop() {
  fastPending_ = false;
  session_->interpreter.BStopClick();
}

void WebEngine::Pause() {
  if (!host_->stopVisible_) return;
  // Between two slices of a fast run: the run stands where the last slice left it.
  fastPending_ = false;
  session_->interpreter.BPauseClick();
}

void WebEngine::Step() {
  if (!host_->debugVisible_) return;
  session_->interpreter.BStepClick();
  fastPending_ = host_->EndSlice();
}

void WebEngine::Back() {
  if (!host_->debugVisible_ || !session_->interpreter.CanStepBack()) return;
  session_->interpreter.BBackClick();
}

void WebEngine::Continue() {
  if (!host_->debugVisible_) return;
  session_->interpreter.BContinueClick();
  // A fast run goes on at once, a slow one with the timer.
  if (!session_->globals.ShowGraphic) fastPending_ = true;
}

bool WebEngine::Running() const {
  return host_->stopVisible_ || host_->debugVisible_;
}
bool WebEngine::StopWindowVisible() const {
  return host_->stopVisible_;
}
bool WebEngine::DebugWindowVisible() const {
  return host_->debugVisible_;
}
bool WebEngine::InputEnabled() const {
  return host_->inputEnabled_;
}
bool WebEngine::CanStepBack() const {
  return host_->stepBack_;
}

std::vector<std::string> WebEngine::DebugValues() const {
  const TDebugValues& v = host_->debug_;
  return {v.LastCmd, v.NextCmd, v.Iteration, v.Stena, v.Tehla, v.Znacka, v.Volno};
}

const std::optional<StatementPlace>& WebEngine::NextPlace() const {
  return host_->place_;
}

std::vector<std::string> WebEngine::TakeHistory() {
  return std::exchange(host_->history_, {});
}

double WebEngine::TypedLineIndex() const {
  return static_cast<double>(host_->typedAt_);
}

std::vector<std::string> WebEngine::TakeError() {
  return std::exchange(host_->error_, {});
}

double WebEngine::Passes() const {
  return static_cast<double>(session_->interpreter.Passes());
}

std::vector<std::string> WebEngine::RoomWordsLines() const {
  const RoomWords words =
      DescribeRoom(session_->world, session_->world.Current, session_->DefColors);
  std::vector<std::string> lines{words.Name};
  lines.insert(lines.end(), words.Sentences.begin(), words.Sentences.end());
  return lines;
}

void WebEngine::ZoomSteps(int steps) {
  if (Running()) return;
  View& view = session_->view;
  const std::int32_t zoom = view.Zoom;
  // A zoom read from a file beyond the usual range comes back into it step by step.
  if (steps == 0 || (steps > 0 && zoom >= kMaxZoom) || (steps < 0 && zoom <= kMinZoom)) return;
  view.SetZoom(std::clamp(zoom + steps, kMinZoom, kMaxZoom));
  session_->globals.WasChanged = true;
  RedrawAll();
}

std::int32_t WebEngine::Zoom() const {
  return session_->view.Zoom;
}

void WebEngine::MoveOrigin(std::int32_t x, std::int32_t y) {
  if (Running()) return;
  session_->view.O = {x, y};
  originMoved_ = true;
  session_->globals.WasChanged = true;
  RedrawAll();
}

std::int32_t WebEngine::OriginX() const {
  return session_->view.O.X;
}
std::int32_t WebEngine::OriginY() const {
  return session_->view.O.Y;
}

std::string WebEngine::ResizeRoom(std::int32_t roomX, std::int32_t roomY, std::int32_t roomH) {
  if (Running()) return {};
  constexpr std::int32_t kMinSide = 1, kMaxSide = 50;
  const TaskOutcome outcome = session_->project.ResizeRoom(std::clamp(roomX, kMinSide, kMaxSide),
                                                           std::clamp(roomY, kMinSide, kMaxSide),
                                                           std::clamp(roomH, kMinSide, kMaxSide));
  if (outcome.Message != TaskMessage::None) return TaskMessageText(outcome.Message);
  session_->globals.WasChanged = true;
  RedrawAll();
  return {};
}

std::int32_t WebEngine::RoomX() const {
  return session_->world.RoomX;
}
std::int32_t WebEngine::RoomY() const {
  return session_->world.RoomY;
}
std::int32_t WebEngine::RoomH() const {
  return session_->world.RoomH;
}

std::int32_t WebEngine::ClimbLimit() const {
  return session_->world.Current.Zumlo.Limits.Up;
}

// The limit belongs to the robot of the room shown; the required and start robots keep theirs.
void WebEngine::SetClimbLimit(std::int32_t limit) {
  if (Running()) return;
  session_->world.Current.Zumlo.Limits.Up = std::max(limit, 0);
  session_->globals.WasChanged = true;
}

void WebEngine::SetZoom(std::int32_t zoom) {
  if (Running()) return;
  session_->view.SetZoom(std::clamp(zoom, kMinZoom, kMaxZoom));
  session_->globals.WasChanged = true;
  RedrawAll();
}

std::string WebEngine::OpenProject(const std::string& bytes, const std::string& fileName) {
  if (Running()) return {};
  const FileOutcome outcome = session_->project.OtvorText(bytes, fileName);
  // The marks and the failed room were the last project's.
  solved_.clear();
  failedCheck_.reset();
  // A project brings its own origin and zoom.
  originMoved_ = true;
  RedrawAll();
  const FileMessage message = FileStatusMessage(outcome.Status);
  if (message.Title && message.Text) return FileStatusText(outcome.Status, outcome.Reason);
  return {};
}

std::string WebEngine::SaveProject() {
  session_->project.StoreCurrentTask();
  return session_->project.ProjectText();
}

std::string WebEngine::Caption() const {
  return session_->project.Caption;
}

std::vector<std::string> WebEngine::TaskNames() const {
  const Project& project = session_->project;
  std::vector<std::string> names;
  for (int i = 0; i < project.LevelListCount(); ++i) names.push_back(project.LevelListItem(i));
  return names;
}

int WebEngine::CurrentTask() const {
  return session_->project.LevelID;
}

std::string WebEngine::ChooseTask(int index) {
  if (Running()) return {};
  const TaskOutcome outcome = session_->project.ChooseTask(index);
  RedrawAll();
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

std::vector<std::string> WebEngine::Description() const {
  return session_->project.MLevelDescription;
}

std::string WebEngine::RefreshTask() {
  if (Running()) return {};
  const TaskOutcome outcome = session_->project.ResetTask();
  failedCheck_.reset();
  MarkSolved(session_->project.LevelID, false);
  RedrawAll();
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

}  // namespace zumlo
