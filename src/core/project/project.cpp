#include "project/project.h"

#include <utility>

#include "app/texts.h"
#include "project/read_limits.h"

namespace zumlo {

const std::string& TaskMessageText(TaskMessage message) {
  static const std::string none;
  switch (message) {
    case TaskMessage::LevelNameCannotBeEmpty: return LLevelNameCannotBeEmpty;
    case TaskMessage::CannotBeRemovedLastLevel: return LCannotBeRemovedLastLevel;
    case TaskMessage::ProjectTooLarge: return LMsgProjectTooLarge;
    case TaskMessage::None: break;
  }
  return none;
}

FileMessage FileStatusMessage(FileStatus status) {
  switch (status) {
    case FileStatus::ReadingFailed: return {&LMsgNacitanie, &LMsgReadingError};
    case FileStatus::FormatError: return {&LMsgNacitanie, &LMsgOpenError};
    case FileStatus::SavingFailed: return {&LMsgUkladanie, &LMsgSaveError};
    case FileStatus::Ok: break;
  }
  return {};
}

std::string FileStatusText(FileStatus status, FileReason reason) {
  const FileMessage message = FileStatusMessage(status);
  if (!message.Text) return {};
  std::string text = *message.Text;
  const std::string why = FileReasonWords(reason);
  if (!why.empty()) text += "\n" + why;
  return text;
}

Project::Project(World& world, View& view, Globals& globals, CmdList& cmdList,
                 TColorStringList& defColors, SceneRedraw& scene)
    : world_(world),
      view_(view),
      globals_(globals),
      cmdList_(cmdList),
      defColors_(defColors),
      scene_(&scene) {}

void Project::SaveLevel() {
  TLevel& e = Levels.at(LevelID);
  if (RoomID > 0 && RoomID <= static_cast<std::int32_t>(e.Rules.Rooms.size())) {
    // Another room of the task is shown: it keeps the room, the task its view and description.
    StoreRoom();
    e.O = view_.O;
    e.Zoom = view_.Zoom;
    e.Description = MLevelDescription;
    return;
  }
  RoomID = 0;
  e.RoomX = world_.RoomX;
  e.RoomY = world_.RoomY;
  e.RoomH = world_.RoomH;
  e.O = view_.O;
  e.Zoom = view_.Zoom;
  e.Current = world_.Current;
  e.Request = world_.Request;
  e.Orig = world_.Orig;
  e.Description = MLevelDescription;
}

void Project::LoadLevel(std::int32_t levelNumber) {
  const TLevel& e = Levels.at(levelNumber);
  LevelID = levelNumber;
  RoomID = 0;
  world_.RoomX = e.RoomX;
  world_.RoomY = e.RoomY;
  world_.RoomH = e.RoomH;
  view_.O = e.O;
  view_.SetZoom(e.Zoom);
  world_.Current = e.Current;
  world_.Request = e.Request;
  world_.Orig = e.Orig;
  MLevelDescription = e.Description;
  scene_->RedrawAll(0);
}

bool Project::EndEditing() {
  if (!world_.EditingRequest) return false;
  ExchangeStates(world_);
  world_.EditingRequest = false;
  return true;
}

void Project::Choose(int index) {
  SaveLevel();
  LoadLevel(index);
}

TaskOutcome Project::DeleteProject() {
  TaskOutcome out;
  // Every grid is replaced below, so the exchange needs no undoing; only the flag goes.
  out.EditingEnded = world_.EditingRequest;
  world_.EditingRequest = false;
  cmdList_.Clear();
  FreshWorld(world_, /*resetLimit=*/false);
  MLevelDescription.clear();
  listed_ = false;
  if (Levels.empty()) Levels.emplace_back();
  Levels.resize(1);
  Levels[0].Rules = {};
  Levels[0].Program.clear();
  LevelID = 0;
  RoomID = 0;
  SaveLevel();
  scene_->RedrawAll(0);
  Caption = LMsgNoSavedTitle;
  host_->DictionaryCleared();
  return out;
}

TaskOutcome Project::NewProject() {
  TaskOutcome out = DeleteProject();
  globals_.WasChanged = false;
  return out;
}

TaskOutcome Project::ChooseTask(int selected) {
  TaskOutcome out;
  if (selected < 0 || selected >= LevelListCount()) return out;
  out.EditingEnded = EndEditing();
  Choose(selected);
  return out;
}

TaskOutcome Project::AddTask(std::string name, std::int32_t imgHeight) {
  TaskOutcome out;
  if (name.empty()) {
    out.Message = TaskMessage::LevelNameCannotBeEmpty;
    if (LevelListCount() > 0) {
      out.EditingEnded = EndEditing();
      Choose(LevelID);
      out.Select = LevelID;
    }
    return out;
  }
  if (LevelListCount() > 0 &&
      (static_cast<std::int64_t>(Levels.size()) >= read_limits::kMaxTasks ||
       HeldCells() + std::int64_t{DefRoomX} * DefRoomY > read_limits::kMaxHeldCells)) {
    out.Message = TaskMessage::ProjectTooLarge;
    return out;
  }
  out.EditingEnded = EndEditing();
  // The task being left keeps everything done in it.
  SaveLevel();
  LevelID = static_cast<std::int32_t>(Levels.size()) - 1;
  if (LevelListCount() > 0) {
    Levels.emplace_back();
    LevelID = static_cast<std::int32_t>(Levels.size()) - 1;
    MLevelDescription.clear();
    view_.O = DefaultOrigin(imgHeight);
    FreshWorld(world_, /*resetLimit=*/true);
    SaveLevel();
    scene_->RedrawAll(0);
  }
  listed_ = true;
  Levels[LevelID].Name = std::move(name);
  Choose(LevelID);
  out.Select = LevelID;
  return out;
}

TaskOutcome Project::RenameTask(int selected, std::string name) {
  TaskOutcome out;
  if (selected < 0 || selected >= LevelListCount()) return out;
  if (name.empty()) {
    out.Message = TaskMessage::LevelNameCannotBeEmpty;
    return out;
  }
  Levels[selected].Name = std::move(name);
  return out;
}

TaskOutcome Project::ResizeRoom(std::int32_t roomX, std::int32_t roomY, std::int32_t roomH) {
  TaskOutcome out;
  const std::int64_t others = HeldCells() - std::int64_t{world_.RoomX} * world_.RoomY;
  if (roomX > read_limits::kMaxRoomSide || roomY > read_limits::kMaxRoomSide ||
      roomH > read_limits::kMaxRoomH ||
      others + std::int64_t{roomX} * roomY > read_limits::kMaxHeldCells) {
    out.Message = TaskMessage::ProjectTooLarge;
    return out;
  }
  zumlo::ResizeRoom(world_, roomX, roomY, roomH);
  return out;
}

std::int64_t Project::HeldCells() const {
  std::int64_t cells = std::int64_t{world_.RoomX} * world_.RoomY;
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    const TLevel& level = Levels[i];
    const bool shown = static_cast<std::int32_t>(i) == LevelID;
    if (!shown || RoomID > 0) cells += std::int64_t{level.RoomX} * level.RoomY;
    for (std::size_t r = 0; r < level.Rules.Rooms.size(); ++r)
      if (!shown || static_cast<std::int32_t>(r) + 1 != RoomID)
        cells += std::int64_t{level.Rules.Rooms[r].RoomX} * level.Rules.Rooms[r].RoomY;
  }
  return cells;
}

bool Project::IsUnreadFile(const std::filesystem::path& path) const {
  if (unreadFile_.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(path, unreadFile_, ec)) return true;
  // A name whose file is gone (or cannot be looked at) is compared as written.
  return std::filesystem::weakly_canonical(path, ec) ==
         std::filesystem::weakly_canonical(unreadFile_, ec);
}

TaskOutcome Project::RemoveTask(int selected) {
  TaskOutcome out;
  if (LevelListCount() == 1) {
    out.Message = TaskMessage::CannotBeRemovedLastLevel;
    return out;
  }
  if (selected < 0 || selected >= LevelListCount()) return out;
  out.EditingEnded = EndEditing();
  // The task being left keeps everything done in it (unless it is the one removed).
  SaveLevel();
  Levels.erase(Levels.begin() + selected);
  LoadLevel(0);
  out.Select = 0;
  return out;
}

void Project::SetDescription(std::vector<std::string> lines) {
  MLevelDescription = std::move(lines);
  Levels.at(LevelID).Description = MLevelDescription;
}

TaskOutcome Project::ResetTask() {
  TaskOutcome out;
  out.EditingEnded = EndEditing();
  Levels.at(LevelID).Program.clear();
  world_.Current.Zumlo = world_.Orig.Zumlo;
  // Into the grids the task shares, so that the task keeps them.
  *world_.Current.Bricks = *world_.Orig.Bricks;
  *world_.Current.Marks = *world_.Orig.Marks;
  scene_->RedrawAll(0);
  return out;
}

const std::string& Project::ToggleEditingRequest() {
  const std::string& caption = world_.EditingRequest ? LSBUpravZadanie : LSBUpravPlochu;
  world_.EditingRequest = !world_.EditingRequest;
  ExchangeStates(world_);
  scene_->RedrawAll(0);
  return caption;
}

const std::string& Project::RequestCaption(bool admin) const {
  if (!admin) return LSBZobrazZadanie;
  return world_.EditingRequest ? LSBUpravPlochu : LSBUpravZadanie;
}

TaskOutcome Project::StoreCurrentTask() {
  TaskOutcome out;
  out.EditingEnded = EndEditing();
  SaveLevel();
  return out;
}

namespace {

template <typename Grid>
bool GridIsSound(const std::shared_ptr<Grid>& grid, std::int32_t x, std::int32_t y) {
  return grid && grid->SizeX() == x && grid->SizeY() == y;
}

bool RobotIsSound(const TZumlo& z, std::int32_t x, std::int32_t y) {
  return z.Pos.X >= 0 && z.Pos.X < x && z.Pos.Y >= 0 && z.Pos.Y < y && z.Orientation <= 3;
}

bool StateIsSound(const RoomState& s, std::int32_t x, std::int32_t y) {
  return GridIsSound(s.Bricks, x, y) && GridIsSound(s.Marks, x, y) && RobotIsSound(s.Zumlo, x, y);
}

template <typename Room>
bool RoomIsSound(const Room& r) {
  return r.RoomX > 0 && r.RoomY > 0 && StateIsSound(r.Current, r.RoomX, r.RoomY) &&
         StateIsSound(r.Request, r.RoomX, r.RoomY) && StateIsSound(r.Orig, r.RoomX, r.RoomY);
}

}  // namespace

bool ProjectIsSound(const Project& project, const World& world) {
  if (project.Levels.empty() || project.LevelID < 0 ||
      project.LevelID >= static_cast<std::int32_t>(project.Levels.size()))
    return false;
  for (const TLevel& level : project.Levels) {
    if (!RoomIsSound(level)) return false;
    for (const TaskRoom& room : level.Rules.Rooms)
      if (room.RoomX <= 0 || room.RoomY <= 0 || !StateIsSound(room.Start, room.RoomX, room.RoomY) ||
          !StateIsSound(room.Required, room.RoomX, room.RoomY))
        return false;
  }
  return RoomIsSound(world);
}

}  // namespace zumlo
