#include "lang/interpreter.h"
#include "lang/interpreter_inline.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "lang/parsers.h"
#include "lang/random.h"
#include "lang/statements.h"
#include "app/words.h"
#include "world/robot.h"
#include "world/world.h"

namespace zumlo {

namespace {

// The message of a built-in condition word standing where a statement is expected; it is the
// same in both languages.
constexpr std::string_view kMisplacedCondition = " je podmienka a je pouzita na nespravnom mieste.";

}  // namespace

Interpreter::Interpreter(const World& world, Robot& robot, const CmdList& cmdList, Globals& globals,
                         TStack& stack, Random& random, const TColorStringList& colors,
                         RunHost& host)
    : world_(world),
      robot_(robot),
      cmdList_(cmdList),
      globals_(globals),
      stack_(stack),
      random_(random),
      colors_(colors),
      host_(&host) {}

// One pass: the first word of `cmd` is compared with the statements in their order, then with
// the user commands, then with the condition words.
ZUMLO_ALWAYS_INLINE bool Interpreter::Pass(const PendingText& cmd) {
  Globals& g = globals_;
  if (stepLimit_ != 0 && runPasses_ >= stepLimit_) {
    g.ErrorMsg = LMsgErrorMaxSteps;
    failure_ = RunEnd::StepBound;
    return false;
  }
  if (taskStepLimit_ != 0 && runPasses_ >= taskStepLimit_) {
    g.ErrorMsg = taskStepMessage_;
    return false;
  }
  if (deadline_) {
    // Reading the clock for every statement would cost more than most statements; after a long
    // one (Worked) it is read before the next.
    if (++sinceDeadlineCheck_ >= kStatementsPerDeadlineCheck) {
      sinceDeadlineCheck_ = 0;
      if (std::chrono::steady_clock::now() >= *deadline_) {
        g.ErrorMsg = LMsgErrorTimeBound;
        failure_ = RunEnd::TimeBound;
        return false;
      }
    }
  }
  ++runPasses_;
  ++passes_;
  bool ok = cmd.Form() == PendingForm::Text ? PassText(cmd) : PassForm(cmd);
  if (stack_.Overflowed()) {
    StackFull();
    ok = false;
  }
  return ok;
}

void Interpreter::RunCommand(PendingText cmd) {
  if (!running_) runLine_ = cmd;
  running_ = true;
  TStack& stack = stack_;
  Globals& g = globals_;
  // Only the loop's first pass can be slow or paused (it goes on only while the run is fast):
  // its record takes the last command before this one, which this one then replaces.
  if (g.ShowGraphic || pause_) BeginUndo(cmd);
  pomCmdStr_ = cmd;
  PendingText* const outer = std::exchange(runningCmd_, &cmd);
  // The undo log is empty since the last fast pass: only a kept pass or the host (its events,
  // the windows the run shows) can have added to it since.
  bool undoEmptied = false;
  for (;;) {
    // Only a pass of a fast run may hold its rest back: the loop takes it next.
    fastPass_ = !g.ShowGraphic && !pause_;
    // A fast run's statements are not kept: going back then starts after them.
    bool ok;
    if (fastPass_) {
      if (!undoEmptied) {
        undo_.Clear();
        undoEmptied = true;
      }
      // With the stop window up and the input off, the loop's round trip between statements
      // does nothing for most of them.
      if (stopVisible_ && !inputEnabled_) {
        const Stretch stretch = RunStretch(cmd);
        ok = stretch == Stretch::Pass ? Pass(cmd) : stretch == Stretch::Ran;
      } else {
        ok = Pass(cmd);
      }
    } else {
      undoEmptied = false;
      ok = Pass(cmd);
      EndUndo(ok);
    }
    fastPass_ = false;
    if (!ok) {
      hasHeldRest_ = false;
      runningCmd_ = outer;
      ErrorReport();
      return;
    }
    if (hasHeldRest_ || !stack.IsEmpty()) {
      // A line that pauses at once is a run as well: the input stays disabled while it waits.
      if (pause_) {
        FlushRest();
        DisableInput();
        break;
      }
      // The slow statement may have started the timer before the run began. In fast mode with
      // the stop window shown and the input disabled, BeginProgram would change nothing.
      if ((g.ShowGraphic || !stopVisible_ || inputEnabled_) &&
          (!host_->TimerRunning() || inputEnabled_)) {
        FlushRest();
        BeginProgram();
        undoEmptied = false;
      }
    }
    if (g.ShowGraphic) break;
    if (LetEventsThrough()) undoEmptied = false;
    if (g.ShowGraphic || pause_ || (!hasHeldRest_ && stack.IsEmpty())) break;
    if (hasHeldRest_) {
      hasHeldRest_ = false;
      cmd.Narrow(heldRest_);
    } else {
      stack.PopInto(cmd);
    }
  }
  FlushRest();
  runningCmd_ = outer;
  if (pause_) RedrawDebug();
  if (stack.IsEmpty())
    EndProgram();
  else
    TellNextStatement();
}

bool Interpreter::PassText(const PendingText& cmd) {
  std::string_view rest = cmd.View();
  std::string_view word;
  words_.Update();
  const int row = words_.Take(rest, word);
  return PassWord(cmd, row, word, rest);
}

bool Interpreter::PassWord(const PendingText& cmd, int row, std::string_view word,
                           std::string_view rest) {
  Globals& g = globals_;
  if (row >= 0 && row < WordTable::kConditionRow) {
    if ((definitions_.NamedStatements() >> row & 1u) == 0) [[likely]]
      return Statements()[row].run(*this, cmd, rest);
    return RunNamedStatement(cmd, row, word, rest);
  }
  bool ok = false;
  const TCmd* def = definitions_.Find(DefinitionCache::Look::Command, word);
  // The word lower-cased.
  const std::string& name = definitions_.CommandName();
  if (def != nullptr)
    ok = CallUserCommand(*def, cmd, rest);
  else
    g.ErrorMsg.assign(LMsgErrorUnknownCmd).append(Clipped(name));
  if (row >= WordTable::kConditionRow) {
    g.ErrorMsg.assign(name).append(kMisplacedCondition);
    ok = false;
  }
  return ok;
}

bool Interpreter::PassAsText(const PendingText& cmd) {
  Worked(cmd.Size());
  return PassText(PendingText(cmd.Text()));
}

// A form runs as its text would: the same reading, the same pushes.
bool Interpreter::PassForm(const PendingText& cmd) {
  // A form's first word that names a user command as well calls it: the text says so.
  if (cmd.Lang() != CurrentLang || (definitions_.NamedStatements() & kFormRows) != 0) return PassAsText(cmd);
  if (cmd.Form() == PendingForm::Repeat) {
    RunRepeat(cmd, cmd.Count(), cmd.BodyPart(), {});
    return true;
  }
  ParsedStatement p;
  p.Lang = CurrentLang;
  p.Je = cmd.Je();
  p.First = cmd.BodyPart();
  switch (cmd.Form()) {
    case PendingForm::Text: break;
    case PendingForm::Repeat: break;
    case PendingForm::IfResult:
      if (!definitions_.ResultIsUser()) {
        // The if over the result condition, as RunIf would take it.
        globals_.ErrorMsg.clear();
        const BodyView branch = globals_.CondResult == cmd.Je() ? cmd.BodyPart() : cmd.ElsePart();
        if (!branch.Text.empty()) PushBody(cmd, branch);
        return true;
      }
      p.Cond = LResultCmd;
      p.Second = cmd.ElsePart();
      return RunIf(cmd, p, {});
    case PendingForm::WhileLoop:
    case PendingForm::WhileBody:
      p.Cond = cmd.Cond();
      p.CondRow = cmd.CondRow();
      p.IfFree = cmd.IfFree();
      return RunWhile(cmd, p, {});
    case PendingForm::WhileTail: {
      // The if of the form over the result condition: a user condition of that name would be
      // called instead, as the text says.
      if (definitions_.ResultIsUser()) return PassAsText(cmd);
      globals_.ErrorMsg.clear();
      if (globals_.CondResult == cmd.Je())
        PushNext(cmd, [&](PendingText& e) {
          e.SetWhile(cmd, PendingForm::WhileBody, cmd.Je(), cmd.Cond(), cmd.CondRow(),
                     cmd.BodyPart(), cmd.IfFree());
        });
      return true;
    }
  }
  return PassAsText(cmd);
}

void Interpreter::ClockDue() {
  workSinceLook_ = 0;
  clockDue_ = true;
  sinceDeadlineCheck_ = std::max(sinceDeadlineCheck_, kStatementsPerDeadlineCheck - 1);
  sinceClockCheck_ = std::max(sinceClockCheck_, statementsPerClockCheck_ - 1);
}

void Interpreter::StackFull() {
  globals_.ErrorMsg = LMsgErrorStackFull;
  failure_ = RunEnd::StackBound;
}

void Interpreter::ErrorReport() {
  hasHeldRest_ = false;
  const std::string message = globals_.ErrorMsg;
  stack_.Clear();
  EndProgram({std::exchange(failure_, RunEnd::Failed), message});
  host_->AppendHistory("!!! " + message + ". !!!");
  host_->ShowErrorDialog(LErrorMsgRuntime, message);
}

void Interpreter::BeginProgram() {
  if (globals_.ShowGraphic) host_->StartTimer();
  if (!stopVisible_) SetStopWindow(true);
  DisableInput();
}

void Interpreter::DisableInput() {
  if (inputEnabled_) {
    inputEnabled_ = false;
    host_->SetInputEnabled(false);
  }
}

void Interpreter::EndProgram(RunOutcome outcome) {
  host_->StopTimer();
  SetStopWindow(false);
  SetDebugWindow(false);
  inputEnabled_ = true;
  host_->SetInputEnabled(true);
  host_->FocusInput();
  pause_ = false;
  globals_.ShowGraphic = true;
  host_->RedrawRoom();
  runPasses_ = 0;
  if (std::exchange(placeShown_, false)) host_->ShowNextStatement(std::nullopt);
  runLine_ = PendingText();
  for (PlaceMemo& memo : placeMemos_) memo.text = PendingText();
  undo_.Clear();
  definitions_.Clear();
  if (std::exchange(running_, false)) host_->RunEnded(outcome);
}

void Interpreter::Push(PendingText&& text) {
  FlushRest();
  stack_.Push(std::move(text));
}

void Interpreter::PushRestOnStack(const PendingText& cmd, std::string_view rest) {
  FlushRest();
  stack_.PushPart(cmd, rest, /*normalized=*/true);
}

void Interpreter::FlushRest() {
  if (!hasHeldRest_) return;
  hasHeldRest_ = false;
  stack_.PushPart(*runningCmd_, heldRest_, /*normalized=*/true);
}

void Interpreter::PushBody(const PendingText& cmd, const BodyView& body) {
  PushNext(cmd, [&](PendingText& e) { e.SetBody(cmd, body); });
}

void Interpreter::PushWritten(const FormParts& parts) {
  std::string text = FormText(parts);
  Worked(text.size());
  Push(PendingText(text));
}

bool Interpreter::LetEventsThrough() {
  using std::chrono::steady_clock;
  if (eventInterval_.count() > 0) {
    if (++sinceClockCheck_ < statementsPerClockCheck_) return false;
    sinceClockCheck_ = 0;
    auto now = steady_clock::now();
    if (now - lastEvents_ < eventInterval_) return false;
    lastEvents_ = now;
  }
  FlushRest();
  ++inEvents_;
  host_->ProcessEvents();
  --inEvents_;
  return true;
}

void Interpreter::SetStopWindow(bool visible) {
  stopVisible_ = visible;
  host_->SetStopWindowVisible(visible);
}

void Interpreter::SetDebugWindow(bool visible) {
  host_->SetDebugWindowVisible(visible);
}

}  // namespace zumlo
