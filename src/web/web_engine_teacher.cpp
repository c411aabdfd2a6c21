// Teacher mode on the web page: the lock a zumlo.ini served beside the page sets, the tries at
// the password (checked by the page with libsodium, counted here as the desktop counts them),
// the direct-mode buttons, and the task list's teacher menu: tasks, their rooms, the description,
// the required state, the reference solution and the limits. Each is the window's core call.

#include <chrono>
#include <limits>
#include <sstream>

#include "app/texts.h"
#include "project/task_check.h"
#include "web/web_engine.h"

namespace zumlo {

namespace {

using Clock = TeacherLogin::Clock;

Clock::time_point TimeOf(double millisecondsSince1970) {
  return Clock::time_point{std::chrono::duration_cast<Clock::duration>(
      std::chrono::milliseconds(static_cast<long long>(millisecondsSince1970)))};
}

// The page's text box as the window's editor gives its lines: none for an empty box.
std::vector<std::string> BoxLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// The HTTP status of the served zumlo.ini's fetch as the reason a file could not be read.
FileReason ReasonOfStatus(int status) {
  if (status == 401 || status == 403) return FileReason::NoPermission;
  return FileReason::Other;
}

}  // namespace

void WebEngine::ReadServedIni(int status, const std::string& bytes) {
  const std::filesystem::path source = "zumlo.ini";
  // Missing: no password, as a missing zumlo.ini on the desktop.
  if (status == 404 || status == 410) {
    login_ = TeacherLogin();
  } else if (status != 200) {
    login_ = TeacherLogin(TeacherPassword::UnreadableFile(source, ReasonOfStatus(status)));
  } else if (bytes.size() > kMaxZumloIniBytes) {
    login_ = TeacherLogin(TeacherPassword::UnreadableFile(source, FileReason::TooLarge));
  } else {
    std::istringstream in(bytes);
    login_ = TeacherLogin(ReadTeacherPassword(in, source));
  }
}

std::string WebEngine::TeacherLock() const {
  switch (login_.Password().state()) {
    case TeacherPassword::State::None: return "none";
    case TeacherPassword::State::Set: return "set";
    case TeacherPassword::State::Malformed: return "malformed";
    case TeacherPassword::State::Unreadable: return "unreadable";
  }
  return "unreadable";
}

std::string WebEngine::TeacherHash() const {
  return login_.Password().state() == TeacherPassword::State::Set ? login_.Password().Hash()
                                                                  : std::string();
}

std::string WebEngine::TeacherRefusal() const {
  const TeacherPassword& password = login_.Password();
  const std::string file = password.Source().string();
  switch (password.state()) {
    case TeacherPassword::State::Malformed: return FillIn(LTeacherPasswordBroken, {file});
    case TeacherPassword::State::Unreadable:
      return FillIn(LTeacherIniUnreadable, {file, FileReasonText(password.Reason())});
    default: return {};
  }
}

void WebEngine::TakeTeacherTries(const std::string& text, double nowMs) {
  login_.TakeTries(text, TimeOf(nowMs));
}

std::string WebEngine::TeacherTries() const {
  return login_.TriesText();
}

int WebEngine::TeacherSecondsLocked(double nowMs) const {
  return login_.SecondsLocked(TimeOf(nowMs));
}

std::string WebEngine::TeacherLockMessage(double nowMs) const {
  const int seconds = TeacherSecondsLocked(nowMs);
  return seconds > 0 ? FillIn(LTeacherPasswordLocked, {std::to_string(seconds)}) : std::string();
}

std::string WebEngine::TeacherTry(bool matched, double nowMs) {
  // Only a password that is set can be tried: a broken or unreadable file matches nothing.
  if (login_.Password().state() != TeacherPassword::State::Set) matched = false;
  switch (login_.Record(matched, TimeOf(nowMs))) {
    case TeacherLogin::Result::Accepted:
      if (!Admin()) SwitchTeacherModeOn();
      return "accepted";
    case TeacherLogin::Result::Wrong: return "wrong";
    case TeacherLogin::Result::Locked: return "locked";
  }
  return "wrong";
}

bool WebEngine::StartTeacherMode() {
  if (Admin()) return true;
  // A password, or a file that keeps teacher mode locked: the page asks or tells why not.
  if (login_.Password().Required()) return false;
  SwitchTeacherModeOn();
  return true;
}

void WebEngine::SwitchTeacherModeOn() {
  session_->interpreter.StartAdmin();
  RedrawAll();
}

bool WebEngine::Admin() const {
  return session_->interpreter.Admin();
}

bool WebEngine::Direct(const std::string& action) {
  if (!Admin()) return false;
  Session& s = *session_;
  if (action == "krok")
    s.robot.CmdKrok();
  else if (action == "vlavo")
    s.robot.CmdVlavo();
  else if (action == "oznac")
    s.robot.CmdOznac();
  else if (action == "odznac")
    s.robot.CmdOdznac();
  else if (action == "poloz")
    s.interpreter.WrapperPoloz();
  else if (action == "zober")
    s.interpreter.WrapperZober();
  else
    return false;
  // Each button changes the task, so the project asks before its work is thrown away.
  s.globals.WasChanged = true;
  return true;
}

std::string WebEngine::AddTask(const std::string& name) {
  if (!Admin() || Running()) return {};
  const TaskOutcome outcome = session_->project.AddTask(name, canvas_->Height());
  if (outcome.Message == TaskMessage::None) session_->globals.WasChanged = true;
  RedrawAll();
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

std::string WebEngine::RenameTask(int index, const std::string& name) {
  if (!Admin() || Running()) return {};
  Project& project = session_->project;
  if (index < 0 || index >= project.LevelListCount()) return {};
  const std::string before = project.LevelListItem(index);
  const TaskOutcome outcome = project.RenameTask(index, name);
  if (outcome.Message == TaskMessage::None && name != before) session_->globals.WasChanged = true;
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

std::string WebEngine::RemoveTask(int index) {
  if (!Admin() || Running()) return {};
  const TaskOutcome outcome = session_->project.RemoveTask(index);
  if (outcome.Message == TaskMessage::None && index >= 0) {
    session_->globals.WasChanged = true;
    DropSolvedMark(index);
  }
  RedrawAll();
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

void WebEngine::SetDescription(const std::string& text) {
  if (!Admin()) return;
  std::vector<std::string> lines = BoxLines(text);
  if (lines == session_->project.MLevelDescription) return;
  session_->project.SetDescription(std::move(lines));
  session_->globals.WasChanged = true;
}

std::string WebEngine::RequestCaption() const {
  return session_->project.RequestCaption(Admin());
}

bool WebEngine::EditingRequest() const {
  return session_->world.EditingRequest;
}

std::string WebEngine::ToggleEditingRequest() {
  if (!Admin() || Running()) return RequestCaption();
  const std::string caption = session_->project.ToggleEditingRequest();
  session_->globals.WasChanged = true;
  RedrawAll();
  return caption;
}

std::vector<std::string> WebEngine::RoomNames() const {
  const Project& project = session_->project;
  const TLevel& task = project.Levels.at(project.LevelID);
  const int rooms = project.RoomCount();
  std::vector<std::string> names;
  for (int r = 0; r < rooms; ++r) {
    const bool hidden = r > 0 && task.Rules.Rooms[r - 1].Hidden;
    names.push_back(FillIn(hidden ? LTaskRoomHidden : LTaskRoom,
                           {std::to_string(r + 1), std::to_string(rooms)}));
  }
  return names;
}

int WebEngine::CurrentRoom() const {
  return session_->project.RoomID;
}

std::string WebEngine::SelectRoom(int room) {
  if (!Admin() || Running()) return {};
  const TaskOutcome outcome = session_->project.SelectRoom(room);
  RedrawAll();
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

std::string WebEngine::AddRoom() {
  if (!Admin() || Running()) return {};
  const TaskOutcome outcome = session_->project.AddRoom();
  session_->globals.WasChanged = true;
  RedrawAll();
  return outcome.Message == TaskMessage::None ? std::string() : TaskMessageText(outcome.Message);
}

std::string WebEngine::RemoveRoom() {
  if (!Admin() || Running()) return {};
  if (session_->project.RoomID == 0) return LTaskCannotRemoveOwnRoom;
  session_->project.RemoveRoom();
  session_->globals.WasChanged = true;
  RedrawAll();
  return {};
}

bool WebEngine::RoomHidden() const {
  const Project& project = session_->project;
  return project.RoomID > 0 &&
         project.Levels.at(project.LevelID).Rules.Rooms.at(project.RoomID - 1).Hidden;
}

void WebEngine::SetRoomHidden(bool hidden) {
  if (!Admin() || Running() || session_->project.RoomID == 0) return;
  session_->project.SetRoomHidden(session_->project.RoomID, hidden);
  session_->globals.WasChanged = true;
}

std::vector<std::string> WebEngine::Solution() const {
  const Project& project = session_->project;
  return project.Levels.at(project.LevelID).Rules.Solution;
}

double WebEngine::MaxSteps() const {
  const Project& project = session_->project;
  return static_cast<double>(project.Levels.at(project.LevelID).Rules.Limits.MaxSteps);
}

std::string WebEngine::Forbidden() const {
  const Project& project = session_->project;
  std::string words;
  for (const std::string& word : project.Levels.at(project.LevelID).Rules.Limits.Forbidden)
    words += (words.empty() ? "" : " ") + word;
  return words;
}

bool WebEngine::OwnCommand() const {
  const Project& project = session_->project;
  return project.Levels.at(project.LevelID).Rules.Limits.OwnCommand;
}

namespace {

// The most statements as the window's spin box holds them: a whole number from 0.
std::uint64_t StepsOf(double maxSteps) {
  constexpr double kMost = std::numeric_limits<int>::max();
  if (!(maxSteps > 0)) return 0;
  return static_cast<std::uint64_t>(maxSteps < kMost ? maxSteps : kMost);
}

}  // namespace

std::string WebEngine::SetTaskRules(const std::string& solution, double maxSteps,
                                    const std::string& forbidden, bool ownCommand) {
  if (!Admin() || Running()) return {};
  std::vector<std::string> lines;
  TaskLimits limits;
  std::string refusal;
  if (!ReadTaskRules(BoxLines(solution), StepsOf(maxSteps), forbidden, ownCommand, lines, limits,
                     refusal))
    return refusal;
  session_->project.SetTaskRules(std::move(lines), std::move(limits));
  session_->globals.WasChanged = true;
  return {};
}

std::string WebEngine::MakeRequiredRooms(const std::string& solution, double maxSteps,
                                         const std::string& forbidden, bool ownCommand) {
  if (!Admin() || Running()) return {};
  // The rules as the dialog's OK takes them, then the rooms made from that solution.
  if (std::string refusal = SetTaskRules(solution, maxSteps, forbidden, ownCommand);
      !refusal.empty())
    return refusal;
  std::string message;
  zumlo::MakeRequiredRooms(*session_, message);
  RedrawAll();
  return message;
}

std::string WebEngine::KeptProject() {
  World& world = session_->world;
  const bool editing = world.EditingRequest;
  // The task is stored with its states as they are when not exchanged, then exchanged again.
  if (editing) ExchangeStates(world);
  world.EditingRequest = false;
  session_->project.SaveLevel();
  std::string text = session_->project.ProjectText();
  if (editing) {
    ExchangeStates(world);
    world.EditingRequest = true;
  }
  return text;
}

void WebEngine::DropSolvedMark(int task) {
  if (task >= 0 && static_cast<std::size_t>(task) < solved_.size())
    solved_.erase(solved_.begin() + task);
}

}  // namespace zumlo
