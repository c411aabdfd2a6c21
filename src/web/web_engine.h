#pragma once
// Zumlo's engine for the web page: one Session with a host that keeps what the window would
// show (history lines, the stop and debug windows, the timer, the next statement's place, the
// error message) for the page to ask for, and the room drawn onto an RGBA image canvas the page
// puts on its <canvas>. Nothing here knows of the browser: the bindings (bindings.cpp) hand it
// to JavaScript, and the tests may drive it natively.
//
// The page drives runs: while TimerRunning(), it calls Tick() every Interval() milliseconds
// (a slow run's next statement); while FastPending(), it calls Tick() as soon as it has let the
// browser handle its events. A fast run gives the page back control every few milliseconds
// (the interpreter's event interval) with its stack as it stands, and goes on with the next
// Tick(); a stop or pause between two slices acts as the buttons do in the window.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/teacher_password.h"
#include "lang/run_host.h"
#include "project/task_check.h"
#include "render/image_canvas.h"
#include "session.h"

namespace zumlo {

class WebEngine {
 public:
  // A picture of `width` by `height` pixels, the default room, the robot's figure built in.
  WebEngine(std::int32_t width, std::int32_t height);
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  // "sk" or "en" (any other: English); the keywords, the messages and Text() follow.
  void SetLanguage(const std::string& code);
  std::string Language() const;
  // A text of the table by its name (LBStop, ...) in the current language; empty when unknown.
  std::string Text(const std::string& name) const;

  // A new picture size; the room's origin follows the picture's middle height until the room
  // is moved or a project brings an origin of its own.
  void Resize(std::int32_t width, std::int32_t height);
  // The picture's own pixels: its size times the pixel ratio.
  std::int32_t Width() const { return canvas_->PixelWidth(); }
  std::int32_t Height() const { return canvas_->PixelHeight(); }
  // The RGBA bytes of the picture, rows of Width() pixels, and a number that changes whenever
  // they may have changed.
  const std::uint8_t* Pixels() const { return canvas_->Bytes(); }
  std::uint32_t Frame() const { return frame_; }

  // Enter in the input line: false when the line is blank or input is off (a run is going on).
  bool TypeLine(const std::string& line);
  // The page's timer tick, or the next slice of a fast run.
  void Tick();
  bool TimerRunning() const;
  bool FastPending() const { return fastPending_; }
  // Milliseconds between two statements of a slow run.
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);

  // The stop window's and the debug window's buttons.
  void Stop();
  void Pause();
  void Step();
  void Back();
  void Continue();
  bool Running() const;  // the stop window is up or a run is paused
  bool StopWindowVisible() const;
  bool DebugWindowVisible() const;
  bool InputEnabled() const;
  bool CanStepBack() const;
  // The debug window's values, top to bottom.
  std::vector<std::string> DebugValues() const;
  // Where the statement that runs next was written, while a run is slow or paused.
  const std::optional<StatementPlace>& NextPlace() const;
  // The history's lines appended since the last call, in order.
  std::vector<std::string> TakeHistory();
  // The number of the history line (from 0, over all lines ever appended) of the last typed
  // line, which the next statement's place of a run counts in.
  double TypedLineIndex() const;
  // The error the last run ended with (title, message), once; empty when none.
  std::vector<std::string> TakeError();
  // Statements carried out since the engine was made.
  double Passes() const;

  // The room in words, as the window gives its picture (name, then the description).
  std::vector<std::string> RoomWordsLines() const;

  // Zoom steps of the wheel (positive: larger) and moving the room's origin by a drag.
  void ZoomSteps(int steps);
  std::int32_t Zoom() const;
  void MoveOrigin(std::int32_t x, std::int32_t y);
  std::int32_t OriginX() const;
  std::int32_t OriginY() const;

  // The settings: the room's sizes (1 to 50 each way; "" or the message of a refusal), the
  // robot's climb limit (the bricks he may step up), and the zoom (1 to 10).
  std::string ResizeRoom(std::int32_t roomX, std::int32_t roomY, std::int32_t roomH);
  std::int32_t RoomX() const;
  std::int32_t RoomY() const;
  std::int32_t RoomH() const;
  std::int32_t ClimbLimit() const;
  void SetClimbLimit(std::int32_t limit);
  void SetZoom(std::int32_t zoom);

  // Opens a project from a file's bytes: "" when it was read, otherwise the message the
  // window's dialog would show.
  std::string OpenProject(const std::string& bytes, const std::string& fileName);
  // The project as the save command writes it.
  std::string SaveProject();
  std::string Caption() const;
  // The task list: its names, the chosen one, choosing one; the description's lines.
  std::vector<std::string> TaskNames() const;
  int CurrentTask() const;
  std::string ChooseTask(int index);
  std::vector<std::string> Description() const;
  // The refresh button: the task's room as it started.
  std::string RefreshTask();
  // --- Tasks checked on every room, as the window checks them (web_engine_rooms.cpp) ---
  // The task list's check marks: a task is marked once a finished run left its room as required
  // and the program recorded with the task passed every room of it (hidden ones too), until a
  // run leaves it otherwise or the task is refreshed. A room the program fails in is told in the
  // history, as the window tells it.
  std::vector<bool> SolvedMarks() const;
  // Whether the task's room now agrees with its required state (nothing asked: false).
  bool TaskSolved() const;
  // The show-task picture: the required state with what the room does differently outlined,
  // drawn onto a picture of its own (RequestPixels) of the same size; returns the number of
  // differences. After a check that found a room the pupil may see (not hidden, not the
  // task's own) wrong, it is that room: its required state with what the program made there
  // outlined.
  int ShowTask();
  const std::uint8_t* RequestPixels() const;
  // The last show-task picture's title (the show-task button's text, or the failed room's), its
  // words (the required room's name, then its description, as zumlo-cli describe prints it),
  // and its differences told one by one.
  std::string RequestTitle() const { return requestTitle_; }
  std::vector<std::string> RequestWords() const { return requestWords_; }
  std::vector<std::string> RequestDifferences() const { return requestDifferences_; }
  // The task names of the project in `bytes`, read aside (the open project stays): the course's
  // list. Empty when the bytes are no project.
  static std::vector<std::string> TaskNamesOf(const std::string& bytes,
                                              const std::string& fileName);

  // --- Teacher mode (web_engine_teacher.cpp) ---
  // The zumlo.ini served beside the page, as its fetch came out: `status` the HTTP status (0:
  // no answer), `bytes` its body. A missing file (404, 410) sets no password, as a missing
  // zumlo.ini does on the desktop; any other failure, or a file larger than kMaxZumloIniBytes,
  // keeps teacher mode locked; the "teacher" lines of a file read are zumlo.ini's.
  void ReadServedIni(int status, const std::string& bytes);
  // What guards teacher mode: "none", "set" (a password), "malformed" or "unreadable" (locked).
  std::string TeacherLock() const;
  // The hash line the page checks a typed password against; empty unless a password is set.
  std::string TeacherHash() const;
  // Why teacher mode cannot be switched on at all, as the window says it; empty when it can.
  std::string TeacherRefusal() const;
  // The tries as kept in the browser (the desktop's tries file's text), taken before each try
  // (never lowering what is known), and as they stand after it. Times are milliseconds of the
  // wall clock since 1970.
  void TakeTeacherTries(const std::string& text, double nowMs);
  std::string TeacherTries() const;
  // Whole seconds until tries are taken again (0: now), and the dialog's words for them.
  int TeacherSecondsLocked(double nowMs) const;
  std::string TeacherLockMessage(double nowMs) const;
  // A try at the password, checked by the page (`matched`): "accepted" (teacher mode is now
  // on), "wrong" or "locked" (refused without counting).
  std::string TeacherTry(bool matched, double nowMs);
  // The Pause key: teacher mode at once when nothing guards it (true); false when the page
  // must ask for the password or tell TeacherRefusal().
  bool StartTeacherMode();
  bool Admin() const;
  // The direct-mode buttons: "krok", "vlavo", "oznac", "odznac", "poloz", "zober" (teacher mode
  // only; they act during a run too, as the window's do).
  bool Direct(const std::string& action);
  // The task list's teacher menu: add (named), rename and remove a task; "" or the message.
  std::string AddTask(const std::string& name);
  std::string RenameTask(int index, const std::string& name);
  std::string RemoveTask(int index);
  // The description box's text, its lines split at line breaks.
  void SetDescription(const std::string& text);
  // The show-task button: its caption, and in teacher mode switching between editing the room
  // and editing the required state (returns the new caption).
  std::string RequestCaption() const;
  bool EditingRequest() const;
  std::string ToggleEditingRequest();
  // The rooms of the current task: the selector's items, the one shown, choosing, adding a
  // copy of the one shown, removing it (never the first), hiding it from the pupil.
  std::vector<std::string> RoomNames() const;
  int CurrentRoom() const;
  std::string SelectRoom(int room);
  std::string AddRoom();
  std::string RemoveRoom();
  bool RoomHidden() const;
  void SetRoomHidden(bool hidden);
  // The solution and limits dialog: the current task's reference solution (lines), most
  // statements (0: no limit), forbidden statement words and own-command flag; setting them
  // ("" or the refusal), and making every room's required state from the solution (the
  // message to show).
  std::vector<std::string> Solution() const;
  double MaxSteps() const;
  std::string Forbidden() const;
  bool OwnCommand() const;
  std::string SetTaskRules(const std::string& solution, double maxSteps,
                           const std::string& forbidden, bool ownCommand);
  std::string MakeRequiredRooms(const std::string& solution, double maxSteps,
                                const std::string& forbidden, bool ownCommand);
  // The project as the page keeps it in the browser: the bytes SaveProject writes, but a required
  // state being edited stays so (the save command ends the editing; keeping it must not).
  std::string KeptProject();
  // The command dictionary (web_engine_dictionary.cpp), as the window's: the list of the
  // session's own commands and conditions, the definition whose text the editor shows (the
  // dictionary's item, -1 when none), new, rename and delete under the core's name rules, the
  // hint line, and the words the editor colours. The editor hands every edit over at once
  // (EditDefinition), so that the definition is always what the editor shows: a line typed
  // into the input line, a save and the browser's keeping all see it.
  std::vector<std::string> CommandNames() const;
  int DictionaryItem() const;
  // The dictionary's title as the window's would read in the current language.
  std::string DictionaryTitle() const;
  // The title and the hint anew after the language changed, as the window's reloadLang.
  void ReloadDictionaryLang();
  // The item's definition: its lines joined by line breaks, and where its caret stood.
  std::string DefinitionText() const;
  int DefinitionCaret() const;
  // The editor's whole text is the item's definition now; returns the hint line.
  std::string EditDefinition(const std::string& text);
  // Where the caret stands in the editor (UTF-16 units, as the page counts).
  void KeepCaret(int caret);
  // The first problem the statement parsers find in the item's definition; empty when none.
  std::string DefinitionHint() const;
  // A click in the list: the definition at `index` (-1: none) is the item now.
  void ChooseCommand(int index);
  // New: "" when the definition of that name (made now, or found) is the item, else the
  // message of the refusal.
  std::string NewCommand(const std::string& name);
  // Rename the item: {} when renamed (the first line of its text follows), else the kind of the
  // box ("information" or "error") and its message.
  std::vector<std::string> RenameCommand(const std::string& name);
  // The question before deleting the item, and deleting it.
  std::string DeleteQuestion() const;
  void DeleteCommand();
  // The editor's words in the current language by what they are; numbers are the words the
  // interpreter reads as numbers.
  struct EditorWordLists {
    std::vector<std::string> Structure, Statement, Condition, End, Colour, Name;
  };
  EditorWordLists EditorWords() const;
  // A number that changes with every change of the dictionary.
  double DictionaryChanges() const;

  // Keyboard and screen readers: the room's rows in words, the rest of the picture's
  // description after RoomWordsLines, as the window gives it.
  std::vector<std::string> RoomRowsLines() const;

 private:
  // Teacher mode on, after the Pause key or the right password.
  void SwitchTeacherModeOn();
  // A task removed: the check marks of the tasks after it move up with them.
  void DropSolvedMark(int task);
  TeacherLogin login_;

  class Host;
  class Redraw;
  // The command dictionary's side of the project (web_engine_dictionary.h).
  class Dictionary;
  // Draws the whole room again and counts a new frame.
  void RedrawAll();
  void MakeCanvas(std::int32_t width, std::int32_t height);

  // High-DPI pictures
 public:
  // The screen's pixels for each of the picture's each way (the browser's devicePixelRatio):
  // the room keeps its layout in the size Resize gives and is drawn that much sharper, as the
  // window draws it at its screen's ratio. Below 1 (or not a number) counts as 1, above 4 as 4.
  void SetPixelRatio(double ratio);
  double PixelRatio() const { return ratio_; }

 private:
  double ratio_ = 1.0;
  // Tasks checked on every room (web_engine_rooms.cpp): the run's end as the window takes it.
  void TaskRunEnded(const RunOutcome& outcome);
  void MarkSolved(std::int32_t task, bool solved);

  std::unique_ptr<Session> session_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Redraw> redraw_;
  std::unique_ptr<ImageCanvas> canvas_;
  std::unique_ptr<ImageCanvas> request_;
  std::unique_ptr<Dictionary> dictionary_;
  std::uint32_t frame_ = 0;
  int interval_ = 10;
  bool fastPending_ = false;
  bool originMoved_ = false;
  // The caption a project never saved has in the language last set.
  std::string unsavedCaption_;
  // Tasks checked on every room: the check marks by task, and the last check that found a room
  // the pupil may see wrong, with its task.
  std::vector<bool> solved_;
  std::optional<ProgramCheck> failedCheck_;
  std::int32_t failedTask_ = -1;
  std::string requestTitle_;
  std::vector<std::string> requestWords_;
  std::vector<std::string> requestDifferences_;
  friend class Host;
  friend class Redraw;
};

}  // namespace zumlo
