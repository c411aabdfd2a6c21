#pragma once
// TForm1: Zumlo's main window. It owns the session (world, interpreter, project), shows the
// room, takes command lines in its input line and keeps their history, and drives the stop,
// debug and direct-mode windows. Behaviour lives in the core; the window forwards to it.

#include <QDesktopServices>
#include <QKeySequence>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTextCursor>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/teacher_password.h"
#include "app/user_folders.h"
#include "lang/run_host.h"
#include "project/task_check.h"
#include "session.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QListWidgetItem;
class QTimer;
class QToolBar;
class QToolButton;
class QTranslator;

namespace zumlo::gui {

class DebugWindow;
class DirectWindow;
class RoomView;
class StopWindow;
class TCmdForm;
}  // namespace zumlo::gui

namespace zumlo {
class QtCanvas;
struct Difference;
}  // namespace zumlo

namespace zumlo::gui {

// Where the window finds its files; tests point these at their own. The defaults read no file
// of the user's and follow no desktop: DesktopStartOptions() gives what a user's start uses.
struct StartOptions {
  // The robot figure; empty: pics/zumlo.pts beside the program.
  std::filesystem::path figureFile;
  // The settings in layers, later lines winning: the system-wide file, the user's own file (where
  // the language chosen in the menu is remembered; empty: none) and the working folder's file (a
  // relative name is looked for in the working directory).
  std::filesystem::path systemIniFile = SystemZumloIni();
  std::filesystem::path userIniFile;
  std::filesystem::path iniFile = "zumlo.ini";
  // The desktop's locale, whose language counts when no file sets one; without it the language
  // set before the window was made stays.
  std::optional<std::string> desktopLocale;
  // The course's folder (holding sk and en); empty: where CourseFolder finds it.
  std::filesystem::path courseFolder;
  // The clock the password dialog's lock after wrong tries runs on.
  std::function<TeacherLogin::Clock::time_point()> clock = TeacherLogin::Clock::now;
  // The folder of the guide's HTML files; empty: doc/ beside the program, or
  // ../share/doc/zumlo/ from its folder.
  std::filesystem::path guideFolder;
  // Opens the guide in the desktop's browser.
  std::function<bool(const QUrl&)> openUrl = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  // Where the wrong tries and the lock are kept between starts (the user's state folder);
  // empty: for as long as the window lives.
  std::filesystem::path teacherTriesFile;
};

// The options of a user's start: the user's zumlo.ini, the desktop's language and the tries
// file in the user's state folder besides the defaults.
inline StartOptions DesktopStartOptions() {
  StartOptions options;
  options.userIniFile = UserZumloIni();
  options.desktopLocale = DesktopLocale();
  options.teacherTriesFile = TeacherTriesFile();
  return options;
}

class MainWindow : public QMainWindow, public RunHost {
  Q_OBJECT
 public:
  // The keys of the task menu's items, the show-task and the reset buttons.
  static QKeySequence ShowTaskKey() { return QKeySequence(Qt::CTRL | Qt::Key_T); }
  static QKeySequence ResetTaskKey() { return QKeySequence(Qt::CTRL | Qt::Key_R); }

  // Size of the client area below the menu and the tool bar when the window is created.
  static constexpr int kClientWidth = 1168;
  static constexpr int kClientHeight = 673;
  static constexpr int kRightBar = 200;
  static constexpr int kQuestButtonHeight = 30;

  explicit MainWindow(StartOptions options = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Reads the project named on the command line, before the window is first shown.
  void OpenAtStart(const QString& fileName);

  Session& session() { return session_; }
  const std::vector<std::string>& HistoryLines() const { return LHistory; }
  int HistoryIndex() const { return ELine; }
  bool IsAdmin() const { return session_.interpreter.Admin(); }

  // Sets every caption and hint of the window from the text table, then those of the stop and
  // debug windows.
  void reloadLang();

  // What the interpreter asks of the window (main_window_run.cpp).
  void StartTimer() override;
  void StopTimer() override;
  bool TimerRunning() const override;
  void SetStopWindowVisible(bool visible) override;
  void SetDebugWindowVisible(bool visible) override;
  void ShowDebugValues(const TDebugValues& values) override;
  void SetStepBackEnabled(bool enabled) override;
  void SetInputEnabled(bool enabled) override;
  void FocusInput() override;
  void ProcessEvents() override;
  void AppendHistory(const std::string& line) override;
  // The typed line goes to the history, which remembers it as the line of the run it starts.
  void AppendTypedLine(const std::string& line) override;
  // The statement that runs next lit in the history's line of the run, or in the dictionary's
  // editor when it shows the user definition the statement comes from.
  void ShowNextStatement(const std::optional<StatementPlace>& place) override;
  void ShowErrorDialog(const std::string& title, const std::string& message) override;
  void RedrawRoom() override;
  // In pupil mode, a run that finished on a task with a goal is checked against the task's
  // required state: solved, the history says so and the task list marks the task.
  void RunEnded(const RunOutcome& outcome) override;
  void ShowTeacherControls() override;
  void OpenDirectWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class RoomRedraw;
  class DialogCloseWatcher;

  // Start-up and layout (main_window_layout.cpp).
  void CreateControls();
  void CreateMenus();
  void CreateToolBar();
  void FormCreate();
  void FormResize();
  void CenterOnScreen();
  void ReadZumloPts();

  // The input line.
  void EInputKeyPress();
  bool EInputKeyDown(int key);
  // The Pause key: teacher mode, after the teacher's password when one is set.
  void AskForTeacherMode();

  // Menus and close.
  void LoadQtTexts();
  void LEng1Click();
  void LSk1Click();
  // The Help menu (main_window_help.cpp).
  void CreateHelpMenu();
  void ReloadHelpMenu();
  void PriruckaClick();
  void MIKoniecClick();
  bool FormCloseQuery();
  void FormClose();
  // Menu items and tool buttons are enabled when their command exists and no program runs.
  void UpdateEnabled();
  bool Available(const QAction* item) const;
  void SeedRandom();
  void PlaceStopWindow();
  void StopRunOnClose();
  QMessageBox::StandardButton Message(const std::string& title, const std::string& text,
                                      QMessageBox::Icon type, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defButton);

  // Runs and their windows (main_window_run.cpp).
  void ShowStopWindow();
  void ShowPlaceInDebugWindow(const std::optional<StatementPlace>& place);
  // The keyboard goes back to the input line, unless a run or a modal dialog has it.
  void ReturnFocus();
  // Draws the room from row `fromY` into the picture and shows it.
  void DrawRoom(int fromY);
  // After a robot action: the scene repaints what the action changed, the widget shows that part.
  void DrawRoomChange(const TCellChange& change);
  // A new canvas over the picture's bitmap, after the bitmap changed size.
  void RenewCanvas();

  // The room to share (main_window_share.cpp): the room picture's words for screen readers,
  // after every redraw that shows, at the end of every run (RunEnded) and in a new language;
  // and the project menu's picture export.
  void UpdateRoomWords();
  void ExportPictureClick();

  // The project menu's "Open a course task…" (main_window_course.cpp): a file dialog in the
  // course folder of the window's language.
  void OpenCourseTaskClick();

  // The keyboard and screen readers (main_window_access.cpp): the task menu, the Tab order, the
  // keyboard back to the input line after a button, the accessible names and descriptions, and
  // the status line, whose every change a screen reader tells.
  void CreateAccess();
  void AccessLang();
  void Announce(const std::string& text);
  // The show-task window for screen readers: the required state of `world` in words on its
  // picture, the differences one a line on the count under it.
  void DescribeRequest(QLabel& picture, QLabel& count, const World& world,
                       const std::vector<Difference>& differences);

  // Tasks and project (main_window_tasks.cpp).
  void ConnectProject();
  bool HasProject() const { return true; }
  void DeleteProject();
  void Novyprojekt1Click();
  void OtvorPojektClick();
  void SaveProjectClick();
  void Otvor(const QString& fileName);
  void LBLevelListClick();
  void LBLevelListClicked();
  void LBLevelListMouseDown(const QPoint& pos);
  void MIAddLevelClick();
  void MIRenameLevelClick();
  void MIRemoveLevelClick();
  void MLevelDescriptionKeyUp();
  void LBLevelListKeyUp(int key);
  void SBRequestClick();
  void SBResetClick();
  // The task list's mark beside the task of list item `row`.
  void ShowSolved(int row, bool solved);
  // Shows what a task operation or a file operation asks for, then the project's state.
  void ApplyOutcome(const TaskOutcome& outcome);
  void EditingEnded();
  void ApplyFileOutcome(const FileOutcome& outcome);
  // The task list, the description box and the caption follow the project.
  void ShowProject();
  bool AskUnsavedProject();
  void PlainMessage(const std::string& text);

  // The rooms of a task (main_window_rooms.cpp): teacher mode's room selector, the pop-up
  // menu's room items and the solution and limits dialog; after a run that left the room as
  // required, the recorded program checked on every room, and show-task's picture of a room it
  // came out wrong in.
  void CreateRoomControls();
  void ReloadRoomTexts();
  // The selector follows the current task's rooms; shown in teacher mode only.
  void ShowRooms();
  void CBRoomChange(int index);
  void MIAddRoomClick();
  void MIRemoveRoomClick();
  void MIHiddenRoomClick(bool hidden);
  void MITaskRulesClick();
  // True when every room of the task comes out as required; otherwise the history tells which
  // does not, and show-task can show it.
  bool CheckAllRooms();
  // Show-task in pupil mode after a check that found a room the pupil may see come out wrong:
  // that room's required state with what the program made differently outlined. False when
  // there is no such room to show.
  bool ShowFailedRoom();
  // The show-task window titled `title`: the required state of `world` drawn by `scene` at
  // `view` with `differences` outlined over it, their count under it. The scene draws on
  // `sceneCanvas` again afterwards.
  void ShowRequestForm(const QString& title, const World& world, RoomScene& scene, const View& view,
                       const std::vector<Difference>& differences, Canvas* sceneCanvas);

  // The command dictionary (TCmdForm), made once the main window stands.
  void CreateCommandDictionary();
  bool HasCommandDictionary() const { return CmdForm != nullptr; }
  void Slovnik1Click();
  void CloseCommandDictionary();

  // The settings menu's dialogs and the room under the mouse (main_window_view.cpp).
  void ConnectViewSettings();
  void Rozmerymiestnosti1Click();
  void ResizeRoomTo(std::int32_t roomX, std::int32_t roomY, std::int32_t roomH);
  void Posunmiestnosti1Click();
  // Moves the origin by the tag of the arrow clicked: 0 right, 1 up, 2 left, 3 down.
  void RoomMoveClick(int tag);
  void MoveOrigin(TPoint o);
  bool CellInView(TPoint o) const;
  void ObmedzenieZumla1Click();
  void Lupa1Click();
  void ZoomChange(int position);

  StartOptions options_;
  Session session_;
  std::unique_ptr<RoomRedraw> roomRedraw_;
  std::unique_ptr<QtCanvas> canvas_;
  bool menusEnabled_ = true;
  bool toolBarEnabled_ = true;
  bool debugPlaced_ = false;
  // The origin when the drag of the room under the mouse began.
  TPoint dragOrigin_;

  TeacherLogin teacherLogin_;
  // Qt's own texts in the language they were last loaded for.
  std::unique_ptr<QTranslator> qtTexts_;
  std::optional<TLang> qtTextsLang_;
  // The unsaved-project caption in the language of the last relabelling.
  std::string unsavedCaption_;

  std::vector<std::string> LHistory;
  int ELine = 0;
  // The start of the history's last typed line; it moves with the text when lines go.
  QTextCursor runLine_;
  std::string runLineText_;
  // Where the statement that runs next was written, for the debug window.
  std::optional<StatementPlace> nextPlace_;

  QWidget* client_ = nullptr;
  RoomView* Img = nullptr;
  QLabel* LVersion = nullptr;
  QLineEdit* EInput = nullptr;
  QPlainTextEdit* MHistory = nullptr;
  QPlainTextEdit* MLevelDescription = nullptr;
  QListWidget* LBLevelList = nullptr;
  QToolButton* SBRequest = nullptr;
  QToolButton* SBReset = nullptr;
  QLabel* LStatus = nullptr;
  QTimer* Timer1 = nullptr;
  StopWindow* DStop = nullptr;
  DebugWindow* DDebugWin = nullptr;
  QPointer<DirectWindow> DirectForm;
  TCmdForm* CmdForm = nullptr;

  QMenu* Subor1 = nullptr;
  QMenu* Nastavenia1 = nullptr;
  QMenu* Jazyk1 = nullptr;
  QMenu* Pomocnik1 = nullptr;
  QAction* Prirucka1 = nullptr;
  QMenu* PMLevelEdit = nullptr;
  QMenu* Uloha1 = nullptr;
  QAction* MIShowTask = nullptr;
  QAction* MIResetTask = nullptr;
  QAction* Novyprojekt1 = nullptr;
  QAction* Otvoritprojekt1 = nullptr;
  QAction* MICourse = nullptr;
  QAction* Ulozitprojekt1 = nullptr;
  QAction* MIExportPicture = nullptr;
  QAction* MIKoniec = nullptr;
  QAction* Rozmerymiestnosti1 = nullptr;
  QAction* Posunmiestnosti1 = nullptr;
  QAction* ObmedzenieZumla1 = nullptr;
  QAction* Lupa1 = nullptr;
  QAction* Slovnik1 = nullptr;
  QAction* LEng1 = nullptr;
  QAction* LSk1 = nullptr;
  QAction* MIAddLevel = nullptr;
  QAction* MIRemoveLevel = nullptr;
  QAction* MIRenameLevel = nullptr;
  QAction* StopKeyAction = nullptr;
  QAction* PauseKeyAction = nullptr;

  QComboBox* CBRoom = nullptr;
  QAction* MIAddRoom = nullptr;
  QAction* MIRemoveRoom = nullptr;
  QAction* MIHiddenRoom = nullptr;
  QAction* MITaskRules = nullptr;
  // The last check over the rooms, when it found a room to show; for the task of index
  // failedTask_.
  std::optional<ProgramCheck> failedCheck_;
  int failedTask_ = -1;

  QToolBar* ToolBar1 = nullptr;
  QAction* TBNew = nullptr;
  QAction* TBOpen = nullptr;
  QAction* TBSave = nullptr;
  QAction* TBResize = nullptr;
  QAction* TBMove = nullptr;
  QAction* TBZumloLimit = nullptr;
  QAction* TBZoom = nullptr;
  QAction* TBCommands = nullptr;
  QAction* TBCmdList = nullptr;
};

}  // namespace zumlo::gui
