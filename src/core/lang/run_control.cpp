// Control of a running program: the timer, slow and fast mode, pause, continue, step and stop,
// the debug window's values and teacher mode.

#include "lang/interpreter.h"
#include "app/words.h"
#include "world/robot.h"

namespace zumlo {

void Interpreter::Timer1Timer() {
  // A tick that arrives while a fast run lets events through is left to that run, which goes on
  // with the same stack in the same order; running it nested would only deepen the call stack.
  if (inEvents_ > 0) return;
  if (!host_->TimerRunning()) return;
  if (stack_.IsEmpty())
    EndProgram();
  else
    RunCommand(stack_.PopText());
}

void Interpreter::Stop(RunEnd how) {
  hasHeldRest_ = false;
  stack_.Clear();
  EndProgram({how, {}});
}

void Interpreter::CmdPomaly() {
  globals_.ShowGraphic = true;
  // Stepped while paused, it must not let the timer run on; continuing starts it.
  if (!pause_) host_->StartTimer();
  host_->RedrawRoom();
}

void Interpreter::CmdRychlo() {
  globals_.ShowGraphic = false;
  host_->StopTimer();
}

void Interpreter::CmdPozastav() {
  pause_ = true;
  host_->StopTimer();
  RedrawDebug();
  SetDebugWindow(true);
  SetStopWindow(false);
}

void Interpreter::CmdPokracuj() {
  pause_ = false;
  host_->StartTimer();
}

void Interpreter::BContinueClick() {
  SetDebugWindow(false);
  SetStopWindow(true);
  CmdPokracuj();
  TellNextStatement();
}

void Interpreter::BStepClick() {
  if (stack_.IsEmpty())
    EndProgram();
  else
    RunCommand(stack_.PopText());
  host_->RedrawRoom();
}

void Interpreter::RunToEnd(const std::function<void()>& look) {
  for (;;) {
    if (look) look();
    if (pause_) BContinueClick();
    if (!host_->TimerRunning()) return;
    Timer1Timer();
  }
}

void Interpreter::RedrawDebug() {
  auto word = [this](std::string_view condition) {
    bool ok;
    return CmdCond(condition, ok) ? LPravdaCmd : LNepravdaCmd;
  };
  debug_.Stena = word(LStenaCmd);
  debug_.Volno = word(LVolnoCmd);
  debug_.Tehla = word(LTehlaCmd);
  debug_.Znacka = word(LZnackaCmd);
  debug_.LastCmd = pomCmdStr_.FirstWord();
  if (!stack_.IsEmpty()) debug_.NextCmd = stack_.Top().FirstWord();
  debug_.Iteration = std::to_string(iteracia_);
  host_->ShowDebugValues(debug_);
  host_->SetStepBackEnabled(CanStepBack());
}

void Interpreter::StartAdmin() {
  host_->ShowTeacherControls();
  admin_ = true;
  host_->OpenDirectWindow();
}

void Interpreter::WrapperPoloz() {
  (void)robot_.CmdPoloz();
}

void Interpreter::WrapperZober() {
  (void)robot_.CmdZober();
}

}  // namespace zumlo
