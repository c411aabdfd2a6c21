// The rooms of a task in the live world: showing one, adding a copy of the one shown, removing
// it, hiding it from the pupil; its reference solution and limits; and the pupil's program
// recorded with the task.

#include <algorithm>
#include <utility>

#include "project/project.h"
#include "project/read_limits.h"

namespace zumlo {

namespace {

template <typename Grid>
std::shared_ptr<Grid> CopyOf(const std::shared_ptr<Grid>& grid) {
  return grid ? std::make_shared<Grid>(*grid) : nullptr;
}

}  // namespace

RoomState DeepCopy(const RoomState& state) {
  RoomState copy = state;
  copy.Bricks = CopyOf(state.Bricks);
  copy.Marks = CopyOf(state.Marks);
  return copy;
}

int Project::RoomCount() const {
  return 1 + static_cast<int>(Levels.at(LevelID).Rules.Rooms.size());
}

void Project::StoreRoom() {
  TaskRoom& room = Levels.at(LevelID).Rules.Rooms.at(RoomID - 1);
  room.RoomX = world_.RoomX;
  room.RoomY = world_.RoomY;
  room.RoomH = world_.RoomH;
  // What the room shows is its start: the live current and start states are one.
  room.Start = world_.Current;
  room.Required = world_.Request;
}

TaskOutcome Project::SelectRoom(int room) {
  TaskOutcome out;
  if (room < 0 || room >= RoomCount()) return out;
  out.EditingEnded = EndEditing();
  SaveLevel();
  if (room == 0) {
    LoadLevel(LevelID);
    return out;
  }
  const TaskRoom& r = Levels.at(LevelID).Rules.Rooms.at(room - 1);
  RoomID = room;
  world_.RoomX = r.RoomX;
  world_.RoomY = r.RoomY;
  world_.RoomH = r.RoomH;
  world_.Current = r.Start;
  world_.Orig = r.Start;
  world_.Request = r.Required;
  scene_->RedrawAll(0);
  return out;
}

TaskOutcome Project::AddRoom() {
  TaskOutcome out;
  if (RoomCount() >= read_limits::kMaxTaskRooms ||
      HeldCells() + std::int64_t{world_.RoomX} * world_.RoomY > read_limits::kMaxHeldCells) {
    out.Message = TaskMessage::ProjectTooLarge;
    return out;
  }
  out.EditingEnded = EndEditing();
  TaskRoom room;
  room.RoomX = world_.RoomX;
  room.RoomY = world_.RoomY;
  room.RoomH = world_.RoomH;
  room.Start = DeepCopy(world_.Current);
  room.Required = DeepCopy(world_.Request);
  std::vector<TaskRoom>& rooms = Levels.at(LevelID).Rules.Rooms;
  rooms.insert(rooms.begin() + RoomID, std::move(room));
  // The room shown keeps its number; the copy comes right after it.
  SelectRoom(RoomID + 1);
  return out;
}

TaskOutcome Project::RemoveRoom() {
  TaskOutcome out;
  if (RoomID <= 0) return out;
  out.EditingEnded = EndEditing();
  std::vector<TaskRoom>& rooms = Levels.at(LevelID).Rules.Rooms;
  const int removed = RoomID;
  rooms.erase(rooms.begin() + (removed - 1));
  // Nothing of the removed room is stored: the task's own room is loaded as it was stored, then
  // the room before the removed one shown.
  LoadLevel(LevelID);
  if (removed > 1) SelectRoom(removed - 1);
  return out;
}

void Project::SetRoomHidden(int room, bool hidden) {
  std::vector<TaskRoom>& rooms = Levels.at(LevelID).Rules.Rooms;
  if (room >= 1 && room <= static_cast<int>(rooms.size())) rooms[room - 1].Hidden = hidden;
}

void Project::SetTaskRules(std::vector<std::string> solution, TaskLimits limits) {
  TaskRules& rules = Levels.at(LevelID).Rules;
  rules.Solution = std::move(solution);
  rules.Limits = std::move(limits);
}

void Project::RecordLine(std::string line) {
  // Without a task list no task was chosen: the room is played in, not a task worked on.
  if (LevelListCount() == 0) return;
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::vector<std::string>& program = Levels.at(LevelID).Program;
  if (program.size() >= static_cast<std::size_t>(read_limits::kMaxCmdLines)) return;
  program.push_back(std::move(line));
}

}  // namespace zumlo
