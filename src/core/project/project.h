#pragma once
// The project in memory: the tasks (`Levels`) with the index of the one shown (`LevelID`), the
// lines of the description box and the main window's caption; storing a task from the live
// world and loading it back; the task operations behind the task list, the show-task and reset
// buttons and the new-project command; and the project file's writer and reader.
//
// Every operation changes only core state. What a window must do afterwards is returned (a
// message to show, the list item to select, the show-task button's caption) or asked of the
// `ProjectHost`; redraws go to the `SceneRedraw`.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/colors.h"
#include "app/file_io.h"
#include "lang/cmd_list.h"
#include "project/level.h"
#include "render/view.h"
#include "world/globals.h"
#include "world/redraw.h"
#include "world/world.h"

namespace zumlo {

// A message a task operation asks to show in a plain message box with an OK button.
enum class TaskMessage {
  None,
  LevelNameCannotBeEmpty,
  CannotBeRemovedLastLevel,
  ProjectTooLarge,  // the project would go beyond the bounds the reader keeps
};
// The text of `message` in the current language (empty for None).
const std::string& TaskMessageText(TaskMessage message);

struct TaskOutcome {
  TaskMessage Message = TaskMessage::None;
  // The task-list item to select afterwards; -1 leaves the selection as it is.
  int Select = -1;
  // The required state was being edited and the states have been exchanged back
  // (World::EditingRequest is now false): the show-task button's caption must follow.
  bool EditingEnded = false;
};

// What reading or writing a project file came to.
enum class FileStatus {
  Ok,
  ReadingFailed,  // LMsgNacitanie / LMsgReadingError
  FormatError,    // LMsgNacitanie / LMsgOpenError (the project read so far is open)
  SavingFailed,   // LMsgUkladanie / LMsgSaveError
};

struct FileMessage {
  const std::string* Title = nullptr;
  const std::string* Text = nullptr;
};
// Title and text of the error message for `status`, both null for Ok.
FileMessage FileStatusMessage(FileStatus status);
// The error message's text followed by the reason on a line of its own, when there is one.
std::string FileStatusText(FileStatus status, FileReason reason);

// The time by which reading a file must have ended.
using ReadDeadline = std::chrono::steady_clock::time_point;

struct FileOutcome {
  FileStatus Status = FileStatus::Ok;
  // The task-list item to select afterwards; -1 leaves the selection as it is.
  int Select = -1;
  bool EditingEnded = false;
  // Why the file could not be read or written (None when it could, or for a format error).
  FileReason Reason = FileReason::None;
  // For reading: the number (from 1) of the line at which reading stopped with an error; 0 when
  // the file could not be opened or was too large, or when there was no error.
  int Line = 0;
};

// What the project asks of the command dictionary window. The user command table itself is the
// session's CmdList, which the project changes directly.
class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  // A new project emptied the command table: empty and disable the editor, empty the window's
  // caption, forget the remembered selection (LastItem := -1).
  virtual void DictionaryCleared() {}
  // A project was read: empty the window's caption; when the table holds commands, select the
  // first, enable the editor and fill it with that command's lines, LastItem := 0, caption :=
  // LPrikazCmd + " " + its name.
  virtual void DictionaryOpened() {}
};

class Project {
 public:
  Project(World& world, View& view, Globals& globals, CmdList& cmdList, TColorStringList& defColors,
          SceneRedraw& scene);
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  void SetScene(SceneRedraw& scene) { scene_ = &scene; }
  void SetHost(ProjectHost& host) { host_ = &host; }

  // All tasks in list order; never empty once DeleteProject has run.
  std::vector<TLevel> Levels;
  // Index in Levels of the task the live world shows.
  std::int32_t LevelID = 0;
  // The lines of the description box; the window mirrors them.
  std::vector<std::string> MLevelDescription;
  // The main window's caption: the file last saved or opened, or LMsgNoSavedTitle.
  std::string Caption;

  // The task list: item i names Levels[i]. It is empty after a new project and after reading a
  // file without tasks, while Levels still holds the one task it does not show.
  int LevelListCount() const { return listed_ ? static_cast<int>(Levels.size()) : 0; }
  const std::string& LevelListItem(int index) const { return Levels.at(index).Name; }

  // Stores the live world and the description box into Levels[LevelID], sharing the six grids.
  void SaveLevel();
  // Makes Levels[levelNumber] current: the live world takes its values and its six grids, the
  // description box its lines; redraws.
  void LoadLevel(std::int32_t levelNumber);

  // Resets to one task with the default room: empties the command table (host told), keeps the
  // zoom, the origin, the climb limit and the colours; the caption becomes LMsgNoSavedTitle.
  TaskOutcome DeleteProject();
  // The new-project command once the unsaved-project question (when WasChanged) was answered
  // Yes: DeleteProject and WasChanged := false. The caller also clears the run's pause flag.
  TaskOutcome NewProject();

  // A click in the task list with item `selected` selected (-1: none): stores the task being
  // left, then loads the chosen one.
  TaskOutcome ChooseTask(int selected);
  // Adds a task named `name` (the answer of the name prompt, empty when cancelled) with the
  // default room and the origin (150, imgHeight / 2); after a new project or a file without
  // tasks the name goes to the one existing task instead. An empty name gives
  // LevelNameCannotBeEmpty and adds nothing.
  TaskOutcome AddTask(std::string name, std::int32_t imgHeight);
  // Renames the task of list item `selected`; an empty name gives LevelNameCannotBeEmpty.
  TaskOutcome RenameTask(int selected, std::string name);
  // New sizes for the live room (ResizeRoom), refused with ProjectTooLarge when the project
  // would then hold more cells than a file may ask for. The caller redraws.
  TaskOutcome ResizeRoom(std::int32_t roomX, std::int32_t roomY, std::int32_t roomH);
  // Cells of all rooms the project holds, the live room counted at its current size.
  std::int64_t HeldCells() const;
  // Removes the task of list item `selected`; the first task then becomes current. With one
  // item in the list it gives CannotBeRemovedLastLevel.
  TaskOutcome RemoveTask(int selected);
  // A key release in the description box: the box and the current task take `lines`.
  void SetDescription(std::vector<std::string> lines);
  // The reset button: the current state becomes the start state again, cell by cell.
  TaskOutcome ResetTask();

  // The show-task button in the teacher mode: switches between editing the room and editing the
  // required state, redraws, and returns the button's new caption.
  const std::string& ToggleEditingRequest();
  // The show-task button's caption for the current state.
  const std::string& RequestCaption(bool admin) const;

  // The rooms of the current task (teacher mode). Room 0 is the task's own; rooms 1 and on are
  // its Rules.Rooms. The live world shows room RoomID; choosing, adding or removing a task, a new
  // project and opening one bring room 0 back.
  std::int32_t RoomID = 0;
  // How many rooms the current task has (at least 1).
  int RoomCount() const;
  // Shows room `room` of the current task in the live world, the room shown stored first. The
  // start state of rooms after the first is what the live world shows (typed lines build it).
  TaskOutcome SelectRoom(int room);
  // A new room after the last, a copy of the room shown (its start as shown and its required
  // state, grids of its own), then shown. Refused with ProjectTooLarge beyond the reader's bounds.
  TaskOutcome AddRoom();
  // Removes the room shown (never room 0); the room before it is shown next.
  TaskOutcome RemoveRoom();
  // Hides room `room` (1 and on) from the pupil, or shows it.
  void SetRoomHidden(int room, bool hidden);
  // The current task's reference solution and limits, as the solution and limits dialog took them.
  void SetTaskRules(std::vector<std::string> solution, TaskLimits limits);
  // The pupil's program of the current task grows by `line` (any line break in it a blank);
  // nothing while the task list is empty (a new project, a 2.0 or 2.1 file).
  void RecordLine(std::string line);

  // Step 1 of the save command, run before the file dialog: ends the editing of the required
  // state and stores the current task.
  TaskOutcome StoreCurrentTask();
  // Writes the project to `path` as WriteWholeFile does: through links, never onto what the
  // user may not write or what is not a regular file, a previous file replaced only by the
  // complete new one (or, where the folder takes no new file, written in place). The caption
  // becomes `path` first; success clears WasChanged; LastFileReason tells why it failed.
  FileStatus WriteProject(const std::filesystem::path& path);
  // Why the last WriteProject, Otvor or OtvorText failed (None when it did not).
  FileReason LastFileReason() const { return lastReason_; }
  // True when `path` leads to the file the last opening could not read to its end: saving into
  // it loses what was not read, so the window asks first and zumlo-cli refuses.
  bool IsUnreadFile(const std::filesystem::path& path) const;
  // The project file, version 2.4, as bytes, from Levels, the command table and the colours.
  std::string ProjectText() const;

  // Opens a project file: the open project is discarded first, then the file is read; after a
  // complete reading the first task is current, the caption names the file and WasChanged is
  // false. A reading failure keeps what was read before the failing line; the project is then
  // tied to no file (the caption is LMsgNoSavedTitle) and the file is remembered as unread.
  FileOutcome Otvor(const std::filesystem::path& fileName);
  // The same for the bytes of a file; `fileName` becomes the caption. With a `deadline`, reading
  // that has not ended by then fails with FileReason::TookTooLong.
  FileOutcome OtvorText(std::string_view bytes, const std::string& fileName,
                        std::optional<ReadDeadline> deadline = std::nullopt);

 private:
  friend class ProjectReader;

  // The live world into room RoomID (1 and on) of the current task.
  void StoreRoom();
  // Exchanges the states back when the required state is being edited; true when it was.
  bool EndEditing();
  // Stores the task being left, then loads `index`.
  void Choose(int index);

  World& world_;
  View& view_;
  Globals& globals_;
  CmdList& cmdList_;
  TColorStringList& defColors_;
  SceneRedraw* scene_;
  ProjectHost defaultHost_;
  ProjectHost* host_ = &defaultHost_;
  bool listed_ = false;
  FileReason lastReason_ = FileReason::None;
  std::filesystem::path unreadFile_;
};

// True when every task record and the live world keep the room's rules: grids present and
// RoomX by RoomY, robots inside the room facing 0 to 3, LevelID indexing Levels.
bool ProjectIsSound(const Project& project, const World& world);

}  // namespace zumlo
