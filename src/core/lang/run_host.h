#pragma once
// What the interpreter needs from the window it runs in, and nothing more. The Qt main window
// implements RunHost for the program; the command-line tool and the tests implement it without
// windows (HeadlessHost is a ready base for them).
//
// Every method is called on the one GUI thread. ProcessEvents may call back into the
// interpreter (the stop, pause, step and continue buttons, timer ticks); every other method
// must not. ShowErrorDialog may run a modal loop: the run has already ended when it is called.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zumlo {

// The values of the debug window's seven value labels, top to bottom as the window shows them.
struct TDebugValues {
  std::string LastCmd;    // last command: first word of the text the interpreter last ran
  std::string NextCmd;    // next command: first word of the text on top of the stack
  std::string Iteration;  // remaining repetitions, in decimal
  std::string Stena;      // wall: the current language's true or false word
  std::string Tehla;      // brick
  std::string Znacka;     // marker
  std::string Volno;      // free
  friend bool operator==(const TDebugValues&, const TDebugValues&) = default;
};

// How a run ended.
enum class RunEnd {
  Finished,    // nothing was left to run, or the program's stop statement ended it
  Failed,      // a statement failed; the message says why
  Stopped,     // the user stopped it (a stop button, closing the window)
  StepBound,   // the step limit was reached (LMsgErrorMaxSteps)
  StackBound,  // the pending-command stack was full (LMsgErrorStackFull)
  TimeBound,   // the run went on past its deadline (LMsgErrorTimeBound)
};

// Where a statement was written: in the typed line that started the run, or in the definition of
// a user command or condition.
struct StatementPlace {
  enum class Source : std::uint8_t { Line, Definition };
  Source In = Source::Line;
  // The command's or condition's name (Definition).
  std::string Name;
  // The statement's words: characters of the typed line as the history shows it, or of the
  // definition's lines joined with line breaks as its editor shows them. For a compound
  // statement only its head (up to the times, do or then word).
  std::size_t Offset = 0;
  std::size_t Length = 0;
  friend bool operator==(const StatementPlace&, const StatementPlace&) = default;
};

struct RunOutcome {
  RunEnd End = RunEnd::Finished;
  // The error message for Failed and the bounds; empty otherwise.
  std::string Message;
  friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
};

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Timer1, which drives slow runs: while it runs, every tick calls Interpreter::Timer1Timer.
  // The interval (10 ms to 100 ms) is the host's own setting.
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  virtual bool TimerRunning() const = 0;

  // The stop window (stop and pause buttons), shown while a program runs.
  virtual void SetStopWindowVisible(bool visible) = 0;
  // The debug window (step, continue and stop buttons), shown while a run is paused.
  virtual void SetDebugWindowVisible(bool visible) = 0;
  // Puts `values` into the debug window's value labels, whether it is shown or not.
  virtual void ShowDebugValues(const TDebugValues& values) = 0;

  // The debug window's back button: enabled while there is a statement to undo.
  virtual void SetStepBackEnabled(bool enabled) { (void)enabled; }

  // Enables or disables together the input line, every top-level item of the main menu and
  // every button of the tool bar; disabled while a program runs.
  virtual void SetInputEnabled(bool enabled) = 0;
  // Gives the input line the keyboard focus.
  virtual void FocusInput() = 0;

  // Lets the GUI process its pending events. Called from a fast run every few milliseconds.
  virtual void ProcessEvents() = 0;

  // Appends one line to the history memo.
  virtual void AppendHistory(const std::string& line) = 0;
  // A typed line about to run (Session::TypeLine); it goes to the history memo.
  virtual void AppendTypedLine(const std::string& line) { AppendHistory(line); }
  // The modal error message: error kind, one OK button that is the default.
  virtual void ShowErrorDialog(const std::string& title, const std::string& message) = 0;

  // Called once at the end of every run (a typed line that runs a single statement is a run of
  // its own), when the window is idle again and before an error is reported.
  virtual void RunEnded(const RunOutcome& outcome) { (void)outcome; }

  // The statement that runs next in a slow or paused run, to be shown where it was written; called
  // after each statement of such a run and when the run goes fast. Nothing: no statement is to
  // be shown (a fast run, the run's end, a text that has no place of its own).
  virtual void ShowNextStatement(const std::optional<StatementPlace>& place) { (void)place; }
  // Whether the host shows those places at all: the interpreter works them out only then.
  virtual bool ShowsStatementPlace() const { return true; }

  // A full redraw of the room (RedrawAll from row 0). The scene itself draws nothing while
  // Globals::ShowGraphic is false.
  virtual void RedrawRoom() = 0;

  // Teacher mode's window parts: the task description becomes editable, the request button is
  // enabled with the caption LSBUpravZadanie, and the task list gets its editing pop-up menu.
  virtual void ShowTeacherControls() = 0;
  // Teacher mode: creates and shows one more direct-mode window.
  virtual void OpenDirectWindow() = 0;
};

// A host without windows: it keeps the timer flag and what the windows would show, and does
// nothing else. The command-line tool and the tests derive from it.
class HeadlessHost : public RunHost {
 public:
  void StartTimer() override { timerRunning_ = true; }
  void StopTimer() override { timerRunning_ = false; }
  bool TimerRunning() const override { return timerRunning_; }
  void SetStopWindowVisible(bool visible) override { stopVisible_ = visible; }
  void SetDebugWindowVisible(bool visible) override { debugVisible_ = visible; }
  void ShowDebugValues(const TDebugValues& values) override { debugValues_ = values; }
  void SetInputEnabled(bool enabled) override { inputEnabled_ = enabled; }
  void FocusInput() override {}
  void ProcessEvents() override {}
  void AppendHistory(const std::string&) override {}
  void ShowErrorDialog(const std::string&, const std::string&) override {}
  void RunEnded(const RunOutcome& outcome) override { lastRun_ = outcome; }
  bool ShowsStatementPlace() const override { return false; }
  void RedrawRoom() override {}
  void ShowTeacherControls() override {}
  void OpenDirectWindow() override {}

  bool StopWindowVisible() const { return stopVisible_; }
  bool DebugWindowVisible() const { return debugVisible_; }
  bool InputEnabled() const { return inputEnabled_; }
  const TDebugValues& DebugValues() const { return debugValues_; }
  // How the last run ended; nothing before the first.
  const std::optional<RunOutcome>& LastRun() const { return lastRun_; }

 private:
  bool timerRunning_ = false;
  bool stopVisible_ = false;
  bool debugVisible_ = false;
  bool inputEnabled_ = true;
  TDebugValues debugValues_;
  std::optional<RunOutcome> lastRun_;
};

}  // namespace zumlo
