#include "lang/interpreter.h"

#include <utility>

#include "lang/parsers.h"
#include "lang/random.h"
#include "lang/words.h"
#include "world/robot.h"
#include "world/world.h"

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

void Interpreter::RunCommand(PendingText cmd) {
  running_ = true;
  pomCmdStr_ = cmd;
  TStack& stack = stack_;
  Globals& g = globals_;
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

// The statements in the order the first word of a text is compared with them. A statement that
// succeeds pushes the rest of the text itself (a compound statement pushes it under its body).
std::span<const Interpreter::Statement> Interpreter::Statements() {
  using Cmd = const PendingText&;
  using Rest = std::string_view&;
  static constexpr Statement kStatements[] = {
      {&LKrokCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         if (!in.robot_.JeVolno()) {
           in.globals_.ErrorMsg = LMsgErrorKrok;
           return false;
         }
         in.robot_.CmdKrok();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LPolozCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         if (!in.robot_.CmdPoloz()) return false;
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LZoberCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         if (!in.robot_.CmdZober()) return false;
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LVlavoCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.robot_.CmdVlavo();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LZmazCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.robot_.CmdZmaz();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LPravdaCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.globals_.CondResult = true;
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LNepravdaCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.globals_.CondResult = false;
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LOpakujCmd, [](Interpreter& in, Cmd cmd, Rest rest) { return in.Repeat(cmd, rest); }},
      {&LPresunCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         bool ok = false;
         TPresun p = ScanPresun(rest, ok, in.globals_.ErrorMsg);
         if (!ok) return false;
         const World& w = in.world_;
         if (p.NX < 0 || p.NX >= w.RoomX || p.NY < 0 || p.NY >= w.RoomY) {
           in.globals_.ErrorMsg = LMsgErrorPresun2;
           return false;
         }
         in.robot_.CmdPresun(p.NX, p.NY);
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LKymCmd, [](Interpreter& in, Cmd cmd, Rest rest) { return in.While(cmd, rest); }},
      {&LStojCmd,
       [](Interpreter& in, Cmd, Rest) {
         in.CmdStoj();
         return true;
       }},
      {&LPomalyCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.CmdPomaly();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LRychloCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.CmdRychlo();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LOznacCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.robot_.CmdOznac();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LOdznacCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.robot_.CmdOdznac();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LPozastavCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         in.CmdPozastav();
         in.PushRest(cmd, rest);
         return true;
       }},
      {&LAkCmd, [](Interpreter& in, Cmd cmd, Rest rest) { return in.If(cmd, rest); }},
      {&LPolozFCmd,
       [](Interpreter& in, Cmd cmd, Rest rest) {
         bool ok = false;
         TPolozF c = ScanPolozF(rest, ok, in.globals_, in.colors_, in.random_);
         if (!ok || !in.robot_.CmdPolozF(c)) return false;
         in.PushRest(cmd, rest);
         return true;
       }},
  };
  return kStatements;
}

// One pass: the first word of `cmd` is compared with the statements in their order, then with
// the user commands, then with the condition words.
bool Interpreter::Pass(const PendingText& cmd) {
  Globals& g = globals_;
  if (stepLimit_ != 0 && runPasses_ >= stepLimit_) {
    g.ErrorMsg = LMsgErrorMaxSteps;
    failure_ = RunEnd::StepBound;
    return false;
  }
  if (deadline_) {
    // Reading the clock for every statement would cost more than most statements.
    constexpr unsigned kStatementsPerDeadlineCheck = 64;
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

  std::string_view rest = cmd.View();
  fw_.assign(FirstWord(rest));
  LowerAsciiInPlace(fw_);
  bool ok = false;
  g.ErrorMsg.assign(LMsgErrorUnknownCmd).append(fw_);

  bool found = false;
  for (const Statement& statement : Statements()) {
    if (fw_ == *statement.word) {
      ok = statement.run(*this, cmd, rest);
      found = true;
      break;
    }
  }
  if (!found) {
    // A statement word wins over a user command of the same name (names read from a project
    // file are not checked against move, stop, putc and pause); running both would run the rest
    // of the line twice.
    if (const TCmd* def = cmdList_.Find(fw_)) ok = CallUserCommand(*def, cmd, rest);
  }
  if (BasicCnds().Contains(fw_)) {
    g.ErrorMsg.assign(fw_).append(kMisplacedCondition);
    ok = false;
  }
  if (stack_.Overflowed()) {
    g.ErrorMsg = LMsgErrorStackFull;
    failure_ = RunEnd::StackBound;
    ok = false;
  }
  return ok;
}

bool Interpreter::Repeat(const PendingText& cmd, std::string_view& rest) {
  bool ok = false;
  OpakujView t = ScanOpakuj(rest, ok, globals_.ErrorMsg);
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
  return ok;
}

bool Interpreter::While(const PendingText& cmd, std::string_view& rest) {
  bool ok = false;
  Globals& g = globals_;
  KymView k = ScanKym(rest, ok, g.ErrorMsg);
  if (cmdList_.IndexOf(k.Cond) >= 0) k.Cond.insert(k.Cond.begin(), '%');
  if (!ok) return ok;
  const std::string head = Head(k.Je);
  std::string storage;
  const std::string_view body = BodyOf(k.Commands, storage);
  if (k.Cond.starts_with('%')) {
    std::string_view name = std::string_view(k.Cond).substr(1);
    const TCmd* def = cmdList_.Find(name);
    const Definition* d = def ? &ReadDefinition(*def, false) : nullptr;
    ok = d != nullptr && d->ok;
    if (!ok) {
      g.ErrorMsg = QuotedMessage(LMsgErrorCnd, name);
      return ok;
    }
    const std::string test = Test(k.Je);
    PushRest(cmd, rest);
    PushJoined(
        {LAkCmd, test, LResultCmd, LTakCmd, head, name, LRobCmd, body, LKymEndCmd, LAkEndCmd});
    PushJoined({LAkCmd, test, LResultCmd, LTakCmd, body, LAkEndCmd});
    if (d->statements.Size() != 0) Push(d->statements);
    return ok;
  }
  bool holds = CmdCond(k.Cond, ok);
  if (!ok) {
    g.ErrorMsg = QuotedMessage(LMsgErrorCnd, k.Cond);
    return ok;
  }
  PushRest(cmd, rest);
  if (holds == k.Je) {
    PushJoined({head, k.Cond, LRobCmd, body, LKymEndCmd});
    if (!body.empty()) PushBody(cmd, k.Commands, body);
  }
  return ok;
}

bool Interpreter::If(const PendingText& cmd, std::string_view& rest) {
  bool ok = false;
  Globals& g = globals_;
  AkView a = ScanAk(rest, ok, g.ErrorMsg);
  if (cmdList_.IndexOf(a.Cond) >= 0) a.Cond.insert(a.Cond.begin(), '%');
  if (!ok) return ok;
  if (a.Cond.starts_with('%')) {
    std::string_view name = std::string_view(a.Cond).substr(1);
    const TCmd* def = cmdList_.Find(name);
    if (def == nullptr) {
      // Only a mark typed by the learner gets here; say which condition is unknown rather than
      // report an empty message.
      ok = false;
      g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(a.Cond);
      return ok;
    }
    const Definition& d = ReadDefinition(*def, false);
    ok = d.ok;
    if (!ok) {
      g.ErrorMsg = LMsgErrorPodmienka;
      return ok;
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
    return ok;
  }
  bool holds = CmdCond(a.Cond, ok);
  if (!ok) return ok;
  PushRest(cmd, rest);
  const BodyView& branch = holds == a.Je ? a.TrueCmd : a.FalseCmd;
  if (!branch.Text.empty()) {
    std::string storage;
    PushBody(cmd, branch, BodyOf(branch, storage));
  }
  return ok;
}

bool Interpreter::CallUserCommand(const TCmd& def, const PendingText& cmd, std::string_view rest) {
  PushRest(cmd, rest);
  const Definition& d = ReadDefinition(def, true);
  if (!d.ok) {
    globals_.ErrorMsg = QuotedMessage(LErrorMsgPrikazZly, fw_);
    return false;
  }
  if (d.statements.Size() != 0) Push(d.statements);
  return true;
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
  Globals& g = globals_;
  g.ErrorMsg.clear();
  const Robot& robot = robot_;
  if (condition == LTehlaCmd) return robot.JeTehla();
  if (condition == LStenaCmd) return robot.JeStena();
  if (condition == LNahodaCmd) return random_.Below(2) == 1;
  if (condition == LVolnoCmd) return robot.JeVolno();
  if (condition == LZnackaCmd) return robot.JeZnacka();
  if (condition == LResultCmd) return g.CondResult;
  ok = false;
  g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(condition);
  return false;
}

void Interpreter::ErrorReport() {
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
  definitions_.clear();
  if (std::exchange(running_, false)) host_->RunEnded(outcome);
}

void Interpreter::Push(PendingText text) {
  stack_.Push(std::move(text));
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
