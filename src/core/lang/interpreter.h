#pragma once
// The interpreter of the command language and the control of running programs.
//
// It works on program text from start to end: each pass takes one statement off the front of
// the text and carries it out. A simple statement acts on the world at once; a compound
// statement, a call of a user command and a test of a user condition are rewritten into program
// text and pushed on the pending-command stack with the rest of the line underneath, so that the
// text pushed last runs first. In slow mode (Globals::ShowGraphic true) one statement runs per
// call and the host's timer brings the next; in fast mode the interpreter takes the pending
// texts itself, draws nothing and lets the host process its events every few milliseconds.
//
// An Interpreter works on a world (read only; the robot changes it), the robot, the user command
// table, the flags, the pending-command stack, the random generator and the colour table it is
// given; everything it needs of a window goes through its RunHost. A Session makes one of them.
//
// Statements are found in dispatch rows made from the statement table (statements.inc: id, word,
// kind), in the order the first word of a text is compared with them; docs/architecture.md says
// what a new statement takes.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/colors.h"
#include "app/texts.h"
#include "lang/cmd_list.h"
#include "lang/definitions.h"
#include "lang/run_host.h"
#include "lang/stack.h"
#include "lang/statements.h"
#include "lang/undo.h"
#include "lang/word_table.h"

namespace zumlo {

struct BodyView;
struct Globals;
struct World;
class Random;
class Robot;

class Interpreter {
 public:
  Interpreter(const World& world, Robot& robot, const CmdList& cmdList, Globals& globals,
              TStack& stack, Random& random, const TColorStringList& colors, RunHost& host);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  void SetHost(RunHost& host) { host_ = &host; }
  RunHost& Host() const { return *host_; }

  // Runs `cmd`: called for a typed line (after Unspace, with ShowGraphic set true just before)
  // and with each text popped from the stack by the timer and the step button.
  void RunCommand(std::string_view cmd) { RunCommand(PendingText(cmd)); }
  void RunCommand(PendingText cmd);
  // Evaluates a built-in condition word (compared exactly with the current language's words).
  // An unknown word gives false, clears `ok` and leaves LMsgErrorUnknownCnd and the word in
  // ErrorMsg; otherwise ErrorMsg becomes empty.
  bool CmdCond(std::string_view condition, bool& ok);
  // Puts the window into the running state: the timer in slow mode, the stop window, the input
  // line, menus and tool bar disabled.
  void BeginProgram();
  // Back to idle: timer stopped, stop and debug windows hidden, input enabled and focused, pause
  // off, slow mode, the room redrawn. It does not empty the stack. The first call after a run
  // began tells the host RunEnded(outcome).
  void EndProgram(RunOutcome outcome = {});

  // A tick of the timer: runs the next pending text, or ends the run when there is none.
  void Timer1Timer();
  // The stop statement: ends the run and drops everything pending.
  void CmdStoj() { Stop(RunEnd::Finished); }
  // Ends the run as `how` says and drops everything pending.
  void Stop(RunEnd how);
  // The slow statement: slow mode, the timer started (not while paused), the room redrawn.
  void CmdPomaly();
  // The fast statement: fast mode, the timer stopped.
  void CmdRychlo();
  // The pause statement and button: the run is suspended and the debug window shown.
  void CmdPozastav();
  // Resumes a paused run by starting the timer (in either mode).
  void CmdPokracuj();
  // The stop buttons of the stop and debug windows.
  void BStopClick() { Stop(RunEnd::Stopped); }
  // The pause button of the stop window.
  void BPauseClick() { CmdPozastav(); }
  // The continue button of the debug window: debug window hidden, stop window shown, resumed.
  void BContinueClick();
  // Closing the debug window continues the run.
  void BDebugCloseWrapper() { BContinueClick(); }
  // The step button of the debug window: runs one pending statement, then redraws the room.
  void BStepClick();
  // Drives the run to its end without windows, as a user who continues every pause at once
  // would: the timer's ticks, and the continue button whenever the run is paused. `look`, when
  // given, is called before each of them (to show what a pause showed, for instance).
  void RunToEnd(const std::function<void()>& look = {});
  // The back button of the debug window: the last statement run is undone (the world, the robot,
  // the pending texts, the iteration count and the flags as they were before it), up to the last
  // UndoLog::kMaxRecords statements that ran slowly or were stepped; only while paused.
  void BBackClick();
  bool CanStepBack() const;
  // The statements the back button can undo.
  const UndoLog& Undo() const { return undo_; }
  // Off: no statement is kept for the back button (a session without one: zumlo-cli, grading).
  void SetStepBack(bool on);
  // Fills the debug window from the robot's sensors, the last and next texts and Iteracia.
  void RedrawDebug();
  // Teacher mode, entered with the Pause key; there is no way back.
  void StartAdmin();
  // The put and take buttons of the direct-mode window; a refused action shows nothing.
  void WrapperPoloz();
  void WrapperZober();

  bool Pause() const { return pause_; }
  bool Admin() const { return admin_; }
  // The count of the repeat statement interpreted last.
  std::int32_t Iteracia() const { return iteracia_; }
  // The text RunCommand was last called with.
  std::string PomCmdStr() const { return pomCmdStr_.Text(); }
  // What the debug window shows (or would show).
  const TDebugValues& DebugValues() const { return debug_; }
  // Where the statement on top of the stack was written; nothing when the stack is empty or its
  // top entry comes from no typed line or definition of this run (a text written anew).
  std::optional<StatementPlace> NextStatementPlace() const;
  // Statements carried out since the interpreter was made, every kind counted.
  std::uint64_t Passes() const { return passes_; }

  // How often a fast run lets the host process events; zero means after every statement.
  void SetEventInterval(std::chrono::nanoseconds interval) { eventInterval_ = interval; }
  // How many statements a fast run carries out between looks at the clock for that (at least
  // one): reading the clock after every statement would cost more than most statements.
  void SetStatementsPerClockLook(unsigned statements) {
    statementsPerClockCheck_ = std::max(statements, 1u);
  }
  // Ends every run with LMsgErrorMaxSteps before its statement number `limit` + 1; 0: no limit.
  void SetStepLimit(std::uint64_t limit) { stepLimit_ = limit; }
  // A task's own bound: ends every run before its statement number `limit` + 1 as failed, with
  // `message`; 0: none. Kept apart from SetStepLimit, which the grader and zumlo-cli set.
  void SetTaskStepLimit(std::uint64_t limit, std::string message) {
    taskStepLimit_ = limit;
    taskStepMessage_ = std::move(message);
  }
  // Ends every run with LMsgErrorTimeBound once the clock has passed `deadline` (looked at every
  // few statements and after any statement that read a long text, so a run goes on at most one
  // statement longer); nothing: no deadline.
  void SetDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
    deadline_ = deadline;
  }
  // With false, every rewritten text is written out and read again as the plain text way does;
  // the stack's texts and the run are the same either way (tests compare the two).
  void SetRewriteForms(bool on) { forms_ = on; }

 private:
  using Definition = DefinitionCache::Definition;

  // One row of the dispatch table: the statement's word (a text of the table, so it follows the
  // language) and its handler, which gets the text and the rest after the word and returns
  // whether the statement succeeded (otherwise Globals::ErrorMsg says why).
  struct Statement {
    const std::string* word;
    bool (*run)(Interpreter& interpreter, const PendingText& cmd, std::string_view& rest);
  };
  static std::span<const Statement> Statements();
  // The handler of the statement `id`: the simple ones through their action, the others each
  // its own.
  template <StatementId id>
  bool RunStatement(const PendingText& cmd, std::string_view& rest);

  bool Pass(const PendingText& cmd);
  // How a stretch of RunStretch ended.
  enum class Stretch : std::uint8_t {
    Failed,  // a statement failed; ErrorMsg says why
    Pass,    // `cmd` is to be passed the ordinary way
    Ran,     // the loop goes on after the last statement run, as after a pass
  };
  // Carries out a stretch of a fast run without the pass loop's round trip between statements,
  // as long as the run stays fast with nothing to tell the host. The robot's simple actions,
  // true and false, an if over a built-in condition, a call of a user command, the if and the
  // loop test over the result condition and the repetitions of a repeat form (counted down in
  // place on the stack) are taken here, what
  // they would push last made in place of `cmd` instead of pushed and popped; any other
  // statement goes through the loop's own pass. It takes texts off the stack as the loop does,
  // and stops before the step limit, the deadline or the host's events need a look.
  Stretch RunStretch(PendingText& cmd);
  // How many statements RunStretch may run before one of those looks.
  std::uint64_t StretchBudget() const;
  bool PassText(const PendingText& cmd);
  // PassText with the first word taken: its row (as WordTable::Take gives it), the word and the rest.
  bool PassWord(const PendingText& cmd, int row, std::string_view word, std::string_view rest);
  bool PassForm(const PendingText& cmd);
  bool RunNamedStatement(const PendingText& cmd, int row, std::string_view word,
                         std::string_view rest);
  // The text of a form run as text: when it was made in another language, or when the words it
  // stands for would not read as the form says.
  bool PassAsText(const PendingText& cmd);
  // Reads the compound statement `statement` whose words follow in `rest` into `read`, or takes
  // the reading kept with the buffer; nullptr with the parser's message when it does not parse.
  const ParsedStatement* ReadStatement(const PendingText& cmd, std::string_view& rest,
                                       std::uint8_t statement, ParsedStatement& read);
  // The end words of `cmd`'s buffer for a reading; `passed` when the deadline passed while they
  // were found.
  const EndWords* EndWordsBefore(const PendingText& cmd, bool& passed) const;
  bool Repeat(const PendingText& cmd, std::string_view& rest);
  bool While(const PendingText& cmd, std::string_view& rest);
  bool If(const PendingText& cmd, std::string_view& rest);
  void RunRepeat(const PendingText& cmd, std::int32_t count, const BodyView& body,
                 std::string_view rest);
  bool RunWhile(const PendingText& cmd, const ParsedStatement& p, std::string_view rest);
  bool RunIf(const PendingText& cmd, const ParsedStatement& p, std::string_view rest);
  bool CallUserCommand(const TCmd& def, const PendingText& cmd, std::string_view rest);
  // A push was refused: the run ends at the stack's bound.
  void StackFull();
  // A statement read, wrote or copied `chars` characters of program text: after a long one the
  // deadline and the host's events are looked at before the next statement, so that they hold
  // whatever one statement costs.
  void Worked(std::size_t chars) {
    if ((workSinceLook_ += chars) >= kWorkPerClockLook) [[unlikely]]
      ClockDue();
  }
  void ClockDue();
  void ErrorReport();

  void Push(PendingText&& text);
  void Push(const PendingText& text) { Push(PendingText(text)); }
  // Pushes an entry that `make(entry)` makes in place on the stack.
  template <class Make>
  void PushMade(Make&& make) {
    FlushRest();
    stack_.PushMade(make);
  }
  // Pushes the entry a statement pushes last, which is the next to run: within RunStretch it is
  // made in place of the running text instead (`cmd`, which must not be used after it).
  template <class Make>
  void PushNext(const PendingText& cmd, Make&& make) {
    if (nextInPlace_ && &cmd == runningCmd_) {
      FlushRest();
      make(*runningCmd_);
      nextMade_ = true;
      // Made in place as if pushed and taken off again: the bound counts it.
      stack_.Admit(runningCmd_->Size());
      return;
    }
    PushMade(make);
  }
  void PushRest(const PendingText& cmd, std::string_view rest);
  // PushRest's push onto the stack.
  void PushRestOnStack(const PendingText& cmd, std::string_view rest);
  // Pushes the rest held back, if any.
  void FlushRest();
  void PushBody(const PendingText& cmd, const BodyView& body);
  // Pushes the rewritten text of `parts` written out.
  void PushWritten(const FormParts& parts);
  // A definition as the cache reads it, the characters read anew counted as work.
  const Definition& ReadDefinition(const TCmd& def, bool asCommand) {
    const Definition& d = definitions_.Read(def, asCommand, definitions_.CommandName());
    Worked(definitions_.TakeCharsRead());
    return d;
  }

  // A statement of a slow or paused run is about to run (the last command is still the one
  // before it), and has run (or failed).
  void BeginUndo(const PendingText& cmd);
  void EndUndo(bool ok);
  // Tells the host NextStatementPlace while a run is slow or paused, nothing otherwise.
  void TellNextStatement();

  // Whether the host processed its events.
  bool LetEventsThrough();
  // The input line, menus and tool bar disabled (once per run).
  void DisableInput();
  void SetStopWindow(bool visible);
  void SetDebugWindow(bool visible);

  const World& world_;
  Robot& robot_;
  const CmdList& cmdList_;
  Globals& globals_;
  TStack& stack_;
  Random& random_;
  const TColorStringList& colors_;
  RunHost* host_;
  bool pause_ = false;
  bool admin_ = false;
  std::int32_t iteracia_ = 0;
  PendingText pomCmdStr_;
  TDebugValues debug_;
  // What the interpreter last told the host, so that BeginProgram repeated in a fast run costs
  // nothing.
  bool stopVisible_ = false;
  bool inputEnabled_ = true;
  // A run began (RunCommand) and has not been ended yet.
  bool running_ = false;
  // The typed line that started the run, and whether the host was last told a place.
  PendingText runLine_;
  bool placeShown_ = false;
  // How a failing pass ends the run.
  RunEnd failure_ = RunEnd::Failed;

  std::uint64_t passes_ = 0;
  std::uint64_t runPasses_ = 0;
  std::uint64_t stepLimit_ = 0;
  std::uint64_t taskStepLimit_ = 0;
  std::string taskStepMessage_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  unsigned sinceDeadlineCheck_ = 0;
  static constexpr unsigned kStatementsPerDeadlineCheck = 64;
  // Characters read since the clock was last due, and how many make it due: a statement that
  // reads this many takes a few milliseconds.
  static constexpr std::size_t kWorkPerClockLook = std::size_t{64} << 10;
  // What reading a compound statement's head counts for when its body is not read.
  static constexpr std::size_t kHeadWork = 64;
  std::size_t workSinceLook_ = 0;
  // The clock is due since the stretch began: RunStretch ends after the statement.
  bool clockDue_ = false;
  std::chrono::nanoseconds eventInterval_ = std::chrono::milliseconds(5);
  std::chrono::steady_clock::time_point lastEvents_{};
  unsigned sinceClockCheck_ = 0;
  unsigned statementsPerClockCheck_ = 256;
  // Nonzero while a fast run lets the host process its events.
  int inEvents_ = 0;

  bool forms_ = true;
  // The text of the pass loop, and the rest of it that a pass of a fast run held back instead
  // of pushing it: the loop takes it as the next text without a push and a pop. Whatever pushes
  // or lets the host look at the stack pushes it first.
  PendingText* runningCmd_ = nullptr;
  bool fastPass_ = false;
  // PushNext may make the next text in place of the running one, and it did.
  bool nextInPlace_ = false;
  bool nextMade_ = false;
  bool hasHeldRest_ = false;
  std::string_view heldRest_;
  // The built-in condition of `row` of words_ (a condition row), ErrorMsg emptied.
  bool ConditionOfRow(int row);
  // The row of `p`'s condition word in words_, as read or looked up now.
  int CondRowOf(const ParsedStatement& p);
  // The row of `word` (any letter case) in words_, or -1.
  int LookUpWord(std::string_view word) {
    words_.Update();
    return words_.LookUp(word);
  }
  // Kept up to date for the current language by whoever reads a word with it.
  mutable WordTable words_;
  std::string cond_;
  // The user definitions read and the table's names looked up.
  DefinitionCache definitions_{cmdList_};
  ParsedStatement read_;
  // The words of the statements whose places were last worked out, by where they begin in their
  // buffer: a loop's statements are read for their places once. Each memo keeps its buffer, so
  // that no other buffer can take its address while it is kept; a run's end lets them go.
  struct PlaceMemo {
    PendingText text;
    std::size_t at = 0;
    TLang lang = TLang::LANG_EN;
    std::size_t words = 0;
    std::size_t length = 0;
  };
  static constexpr std::size_t kPlaceMemos = 16;
  mutable std::array<PlaceMemo, kPlaceMemos> placeMemos_;
  // Last: it holds two random engines, kilobytes that would part the pass loop's members.
  UndoLog undo_;
};

}  // namespace zumlo
