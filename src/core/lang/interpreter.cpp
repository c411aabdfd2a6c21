#include "lang/interpreter.h"

#include <utility>

#include "lang/parsers.h"
#include "lang/words.h"
#include "session.h"

namespace zumlo {

namespace {

// The message of a built-in condition word standing where a statement is expected; it is the
// same in both languages.
constexpr std::string_view kMisplacedCondition = " je podmienka a je pouzita na nespravnom mieste.";

// Message, a blank, the name in double quotes and a full stop.
std::string QuotedMessage(const std::string& message, std::string_view name) {
  std::string text = message;
  text += " \"";
  text += name;
  text += "\".";
  return text;
}

// The text of `body`: in place when it is clean, otherwise normalised into `storage`.
std::string_view BodyOf(const BodyView& body, std::string& storage) {
  if (body.Clean) return body.Text;
  storage = BodyText(body);
  return storage;
}

void LowerInPlace(std::string& s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace

Interpreter::Interpreter(Session& session, RunHost& host) : s_(session), host_(&host) {}

void Interpreter::RunCommand(PendingText cmd) {
  running_ = true;
  pomCmdStr_ = cmd;
  TStack& stack = s_.stack;
  Globals& g = s_.globals;
  for (;;) {
    if (!Pass(cmd)) {
      ErrorReport();
      return;
    }
    if (!stack.IsEmpty()) {
      // A line that pauses at once is a run as well: the input stays disabled while it waits.
      if (pause_) {
        DisableInput();
        break;
      }
      // The slow statement may have started the timer before the run began.
      if (!host_->TimerRunning() || inputEnabled_) BeginProgram();
    }
    if (g.ShowGraphic) break;
    LetEventsThrough();
    if (g.ShowGraphic || pause_ || stack.IsEmpty()) break;
    cmd = stack.PopText();
  }
  if (pause_) RedrawDebug();
  if (stack.IsEmpty()) EndProgram();
}

// One pass: the first word of `cmd` is compared with the statements in their fixed order, then
// with the user commands, then with the condition words.
bool Interpreter::Pass(const PendingText& cmd) {
  Globals& g = s_.globals;
  if (stepLimit_ != 0 && runPasses_ >= stepLimit_) {
    g.ErrorMsg = LMsgErrorMaxSteps;
    failure_ = RunEnd::StepBound;
    return false;
  }
  ++runPasses_;
  ++passes_;

  std::string_view rest = cmd.View();
  fw_.assign(FirstWord(rest));
  LowerInPlace(fw_);
  bool ok = false;
  g.ErrorMsg.assign(LMsgErrorUnknownCmd).append(fw_);
  Robot& robot = s_.robot;

  if (fw_ == LKrokCmd) {
    if (robot.JeVolno()) {
      robot.CmdKrok();
      ok = true;
      PushRest(cmd, rest);
    } else {
      g.ErrorMsg = LMsgErrorKrok;
    }
  } else if (fw_ == LPolozCmd) {
    ok = robot.CmdPoloz();
    if (ok) PushRest(cmd, rest);
  } else if (fw_ == LZoberCmd) {
    ok = robot.CmdZober();
    if (ok) PushRest(cmd, rest);
  } else if (fw_ == LVlavoCmd) {
    robot.CmdVlavo();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LZmazCmd) {
    robot.CmdZmaz();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LPravdaCmd) {
    g.CondResult = true;
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LNepravdaCmd) {
    g.CondResult = false;
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LOpakujCmd) {
    Repeat(cmd, rest, ok);
  } else if (fw_ == LPresunCmd) {
    TPresun p = ScanPresun(rest, ok, g.ErrorMsg);
    if (ok) {
      const World& w = s_.world;
      if (p.NX >= 0 && p.NX < w.RoomX && p.NY >= 0 && p.NY < w.RoomY) {
        robot.CmdPresun(p.NX, p.NY);
        PushRest(cmd, rest);
      } else {
        g.ErrorMsg = LMsgErrorPresun2;
        ok = false;
      }
    }
  } else if (fw_ == LKymCmd) {
    While(cmd, rest, ok);
  } else if (fw_ == LStojCmd) {
    CmdStoj();
    ok = true;
  } else if (fw_ == LPomalyCmd) {
    CmdPomaly();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LRychloCmd) {
    CmdRychlo();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LOznacCmd) {
    robot.CmdOznac();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LOdznacCmd) {
    robot.CmdOdznac();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LPozastavCmd) {
    CmdPozastav();
    ok = true;
    PushRest(cmd, rest);
  } else if (fw_ == LAkCmd) {
    If(cmd, rest, ok);
  } else if (fw_ == LPolozFCmd) {
    TPolozF c = ScanPolozF(rest, ok, g, s_.DefColors, s_.random);
    if (ok) ok = robot.CmdPolozF(c);
    if (ok) PushRest(cmd, rest);
  } else if (const TCmd* def = s_.cmdList.Find(fw_)) {
    // A statement word wins over a user command of the same name (names read from a project
    // file are not checked against move, stop, putc and pause); running both would run the rest
    // of the line twice.
    CallUserCommand(*def, cmd, rest, ok);
  }
  if (BasicCnds().Contains(fw_)) {
    g.ErrorMsg.assign(fw_).append(kMisplacedCondition);
    ok = false;
  }
  if (s_.stack.Overflowed()) {
    g.ErrorMsg = LMsgErrorStackFull;
    failure_ = RunEnd::StackBound;
    ok = false;
  }
  return ok;
}

void Interpreter::Repeat(const PendingText& cmd, std::string_view& rest, bool& ok) {
  OpakujView t = ScanOpakuj(rest, ok, s_.globals.ErrorMsg);
  if (ok) {
    PushRest(cmd, rest);
    if (!t.Commands.Text.empty()) {
      std::string storage;
      std::string_view body = BodyOf(t.Commands, storage);
      if (t.Pocet > 1)
        PushJoined({LOpakujCmd, std::to_string(t.Pocet - 1), LKratCmd, body, LOpakujEndCmd});
      if (t.Pocet != 0) PushBody(cmd, t.Commands, body);
    }
  }
  iteracia_ = t.Pocet;
}

void Interpreter::While(const PendingText& cmd, std::string_view& rest, bool& ok) {
  Globals& g = s_.globals;
  KymView k = ScanKym(rest, ok, g.ErrorMsg);
  if (s_.cmdList.IndexOf(k.Cond) >= 0) k.Cond.insert(k.Cond.begin(), '%');
  if (!ok) return;
  const std::string head = Head(k.Je);
  std::string storage;
  const std::string_view body = BodyOf(k.Commands, storage);
  if (k.Cond.starts_with('%')) {
    std::string_view name = std::string_view(k.Cond).substr(1);
    const TCmd* def = s_.cmdList.Find(name);
    const Definition* d = def ? &ReadDefinition(*def, false) : nullptr;
    ok = d != nullptr && d->ok;
    if (!ok) {
      g.ErrorMsg = QuotedMessage(LMsgErrorCnd, name);
      return;
    }
    const std::string test = Test(k.Je);
    PushRest(cmd, rest);
    PushJoined(
        {LAkCmd, test, LResultCmd, LTakCmd, head, name, LRobCmd, body, LKymEndCmd, LAkEndCmd});
    PushJoined({LAkCmd, test, LResultCmd, LTakCmd, body, LAkEndCmd});
    if (d->statements.Size() != 0) Push(d->statements);
    return;
  }
  bool holds = CmdCond(k.Cond, ok);
  if (!ok) {
    g.ErrorMsg = QuotedMessage(LMsgErrorCnd, k.Cond);
    return;
  }
  PushRest(cmd, rest);
  if (holds == k.Je) {
    PushJoined({head, k.Cond, LRobCmd, body, LKymEndCmd});
    if (!body.empty()) PushBody(cmd, k.Commands, body);
  }
}

void Interpreter::If(const PendingText& cmd, std::string_view& rest, bool& ok) {
  Globals& g = s_.globals;
  AkView a = ScanAk(rest, ok, g.ErrorMsg);
  if (s_.cmdList.IndexOf(a.Cond) >= 0) a.Cond.insert(a.Cond.begin(), '%');
  if (!ok) return;
  if (a.Cond.starts_with('%')) {
    std::string_view name = std::string_view(a.Cond).substr(1);
    const TCmd* def = s_.cmdList.Find(name);
    if (def == nullptr) {
      // Only a mark typed by the learner gets here; say which condition is unknown rather than
      // report an empty message.
      ok = false;
      g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(a.Cond);
      return;
    }
    const Definition& d = ReadDefinition(*def, false);
    ok = d.ok;
    if (!ok) {
      g.ErrorMsg = LMsgErrorPodmienka;
      return;
    }
    std::string trueStorage, falseStorage;
    const std::string_view trueCmd = BodyOf(a.TrueCmd, trueStorage);
    const std::string_view falseCmd = BodyOf(a.FalseCmd, falseStorage);
    PushRest(cmd, rest);
    if (falseCmd.empty())
      PushJoined({LAkCmd, Test(a.Je), LResultCmd, LTakCmd, trueCmd, LAkEndCmd});
    else
      PushJoined({LAkCmd, Test(a.Je), LResultCmd, LTakCmd, trueCmd, LInakCmd, falseCmd, LAkEndCmd});
    if (d.statements.Size() != 0) Push(d.statements);
    return;
  }
  bool holds = CmdCond(a.Cond, ok);
  if (!ok) return;
  PushRest(cmd, rest);
  const BodyView& branch = holds == a.Je ? a.TrueCmd : a.FalseCmd;
  if (!branch.Text.empty()) {
    std::string storage;
    PushBody(cmd, branch, BodyOf(branch, storage));
  }
}

void Interpreter::CallUserCommand(const TCmd& def, const PendingText& cmd, std::string_view rest,
                                  bool& ok) {
  PushRest(cmd, rest);
  const Definition& d = ReadDefinition(def, true);
  ok = d.ok;
  if (ok) {
    if (d.statements.Size() != 0) Push(d.statements);
  } else {
    s_.globals.ErrorMsg = QuotedMessage(LErrorMsgPrikazZly, fw_);
  }
}

const Interpreter::Definition& Interpreter::ReadDefinition(const TCmd& def, bool asCommand) {
  for (Definition& d : definitions_)
    if (d.cmd == &def && d.asCommand == asCommand && d.lang == CurrentLang) {
      if (d.lines != def.Lines) {
        definitions_.clear();
        break;
      }
      return d;
    }
  if (definitions_.size() >= 256) definitions_.clear();
  Definition d{&def, asCommand, CurrentLang, def.Lines, false, {}};
  std::string ignoredMessage;
  std::string statements = asCommand ? GetPrikaz(fw_, def.Lines, d.ok, ignoredMessage)
                                     : GetCond(def.Lines, d.ok, ignoredMessage).Cmds;
  d.statements = PendingText(statements);
  definitions_.push_back(std::move(d));
  return definitions_.back();
}

bool Interpreter::CmdCond(std::string_view condition, bool& ok) {
  ok = true;
  Globals& g = s_.globals;
  g.ErrorMsg.clear();
  const Robot& robot = s_.robot;
  if (condition == LTehlaCmd) return robot.JeTehla();
  if (condition == LStenaCmd) return robot.JeStena();
  if (condition == LNahodaCmd) return s_.random.Below(2) == 1;
  if (condition == LVolnoCmd) return robot.JeVolno();
  if (condition == LZnackaCmd) return robot.JeZnacka();
  if (condition == LResultCmd) return g.CondResult;
  ok = false;
  g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(condition);
  return false;
}

void Interpreter::ErrorReport() {
  const std::string message = s_.globals.ErrorMsg;
  s_.stack.Clear();
  EndProgram({std::exchange(failure_, RunEnd::Failed), message});
  host_->AppendHistory("!!! " + message + ". !!!");
  host_->ShowErrorDialog(LErrorMsgRuntime, message);
}

void Interpreter::BeginProgram() {
  if (s_.globals.ShowGraphic) host_->StartTimer();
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
  s_.globals.ShowGraphic = true;
  host_->RedrawRoom();
  runPasses_ = 0;
  definitions_.clear();
  if (std::exchange(running_, false)) host_->RunEnded(outcome);
}

void Interpreter::Push(PendingText text) {
  s_.stack.Push(std::move(text));
}

void Interpreter::PushRest(const PendingText& cmd, std::string_view rest) {
  if (!rest.empty()) Push(PendingText(cmd, rest, /*normalized=*/true));
}

void Interpreter::PushBody(const PendingText& cmd, const BodyView& body, std::string_view text) {
  if (body.Clean)
    Push(PendingText(cmd, body.Text, /*normalized=*/false));
  else
    Push(PendingText(text));
}

void Interpreter::PushJoined(std::initializer_list<std::string_view> parts) {
  scratch_.clear();
  bool firstPart = true;
  for (std::string_view part : parts) {
    if (!firstPart) scratch_ += ' ';
    scratch_ += part;
    firstPart = false;
  }
  Push(PendingText(scratch_));
}

std::string Interpreter::Head(bool je) const {
  if (je) return LKymCmd + ' ' + LJeCmd;
  if (CurrentLang == TLang::LANG_SK) return LKymCmd + ' ' + LNieCmd + ' ' + LJeCmd;
  return LKymCmd + ' ' + LJeCmd + ' ' + LNieCmd;
}

std::string Interpreter::Test(bool je) const {
  if (je) return LJeCmd;
  if (CurrentLang == TLang::LANG_SK) return LNieCmd + ' ' + LJeCmd;
  return LJeCmd + ' ' + LNieCmd;
}

void Interpreter::LetEventsThrough() {
  using std::chrono::steady_clock;
  if (eventInterval_.count() > 0) {
    // Reading the clock after every statement would cost more than the statement itself.
    constexpr unsigned kStatementsPerClockCheck = 64;
    if (++sinceClockCheck_ < kStatementsPerClockCheck) return;
    sinceClockCheck_ = 0;
    auto now = steady_clock::now();
    if (now - lastEvents_ < eventInterval_) return;
    lastEvents_ = now;
  }
  ++inEvents_;
  host_->ProcessEvents();
  --inEvents_;
}

void Interpreter::SetStopWindow(bool visible) {
  stopVisible_ = visible;
  host_->SetStopWindowVisible(visible);
}

void Interpreter::SetDebugWindow(bool visible) {
  host_->SetDebugWindowVisible(visible);
}

}  // namespace zumlo
