#include "lang/interpreter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

#include "lang/parsers.h"
#include "lang/random.h"
#include "lang/statements.h"
#include "lang/words.h"
#include "world/robot.h"
#include "world/world.h"

// The pass loop's own work: inline where the compiler allows it to be made so.
#if defined(__GNUC__)
#define ZUMLO_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define ZUMLO_ALWAYS_INLINE inline
#endif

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

// Rows of the statements in Statements(): those a fast run carries out in a stretch, and those
// that are read once and kept with their buffer.
constexpr int kStepRow = RowOf(StatementId::Step);
constexpr int kPutRow = RowOf(StatementId::Put);
constexpr int kTakeRow = RowOf(StatementId::Take);
constexpr int kLeftRow = RowOf(StatementId::Left);
constexpr int kClearRow = RowOf(StatementId::Clear);
constexpr int kTrueRow = RowOf(StatementId::True);
constexpr int kFalseRow = RowOf(StatementId::False);
constexpr int kMarkRow = RowOf(StatementId::Mark);
constexpr int kUnmarkRow = RowOf(StatementId::Unmark);
constexpr std::uint8_t kRepeatRow = RowOf(StatementId::Repeat);
constexpr std::uint8_t kWhileRow = RowOf(StatementId::While);
constexpr std::uint8_t kIfRow = RowOf(StatementId::If);
// The statements whose words begin the forms' texts.
constexpr std::uint32_t kFormRows = 1u << kRepeatRow | 1u << kWhileRow | 1u << kIfRow;

// True when none of `text`'s words is an if word of the current language: such a text read
// as the body of a rewritten if ends where the rewriting put the end word.
bool FreeOfIfWords(std::string_view text) {
  for (std::string_view w = FirstWord(text); !w.empty(); w = FirstWord(text))
    if (LowerEquals(w, LAkCmd) || LowerEquals(w, LInakCmd) || LowerEquals(w, LAkEndCmd))
      return false;
  return true;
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

// One pass: the first word of `cmd` is compared with the statements in their order, then with
// the user commands, then with the condition words.
ZUMLO_ALWAYS_INLINE bool Interpreter::Pass(const PendingText& cmd) {
  Globals& g = globals_;
  if (stepLimit_ != 0 && runPasses_ >= stepLimit_) {
    g.ErrorMsg = LMsgErrorMaxSteps;
    failure_ = RunEnd::StepBound;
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
  pomCmdBefore_ = std::exchange(pomCmdStr_, cmd);
  TStack& stack = stack_;
  Globals& g = globals_;
  PendingText* const outer = std::exchange(runningCmd_, &cmd);
  // The undo log is empty since the last fast pass: only a kept pass or the host (its events,
  // the windows the run shows) can have added to it since.
  bool undoEmptied = false;
  for (;;) {
    // Only a pass of a fast run may hold its rest back: the loop takes it next.
    holdRest_ = !g.ShowGraphic && !pause_;
    // A fast run's statements are not kept: going back then starts after them.
    bool ok;
    if (holdRest_) {
      if (!undoEmptied) {
        undo_.Clear();
        undoEmptied = true;
      }
      // With the stop window up and the input off, the loop's round trip between statements
      // does nothing for most of them.
      if (stopVisible_ && !inputEnabled_) {
        const Straight straight = RunStraight(cmd);
        ok = straight == Straight::Pass ? Pass(cmd) : straight == Straight::Ran;
      } else {
        ok = Pass(cmd);
      }
    } else {
      undoEmptied = false;
      ok = KeptPass(cmd);
    }
    holdRest_ = false;
    if (!ok) {
      restHeld_ = false;
      runningCmd_ = outer;
      ErrorReport();
      return;
    }
    if (restHeld_ || !stack.IsEmpty()) {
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
    if (g.ShowGraphic || pause_ || (!restHeld_ && stack.IsEmpty())) break;
    if (restHeld_) {
      restHeld_ = false;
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

std::uint64_t Interpreter::StraightBudget() const {
  // One statement short of each look, which the ordinary pass after the stretch then takes.
  constexpr unsigned kDeadlineLook = kStatementsPerDeadlineCheck - 1;
  const unsigned eventsLook = statementsPerClockCheck_ - 1;
  std::uint64_t budget = 0;
  if (eventInterval_.count() > 0 && sinceClockCheck_ < eventsLook)
    budget = eventsLook - sinceClockCheck_;
  if (deadline_)
    budget = std::min<std::uint64_t>(
        budget, sinceDeadlineCheck_ < kDeadlineLook ? kDeadlineLook - sinceDeadlineCheck_ : 0);
  if (stepLimit_ != 0) budget = std::min(budget, stepLimit_ - std::min(runPasses_, stepLimit_));
  return budget;
}

Interpreter::Straight Interpreter::RunStraight(PendingText& cmd) {
  words_.Update();
  Robot& robot = robot_;
  Globals& g = globals_;
  TStack& stack = stack_;
  const TLang lang = CurrentLang;
  // No statement changes the command table or the language.
  const bool resultIsUser = definitions_.ResultIsUser();
  const std::uint32_t named = definitions_.NamedStatements();
  // The language a form must be made in to be taken here: none when a form's first word names a
  // user command as well (the ordinary pass calls it).
  const auto formLang = (named & kFormRows) != 0 ? static_cast<TLang>(0xff) : lang;
  std::uint64_t budget = StraightBudget();
  clockDue_ = false;
  // Statements run and not yet counted in the members.
  std::uint64_t n = 0;
  auto count = [&] {
    passes_ += n;
    runPasses_ += n;
    sinceClockCheck_ += static_cast<unsigned>(n);
    if (deadline_) sinceDeadlineCheck_ += static_cast<unsigned>(n);
    budget -= n;
    n = 0;
  };
  auto fail = [&] {
    ++n;
    count();
    return Straight::Failed;
  };
  // The room under the stack's bound as of the last look at it: the pushes of the stretch look
  // again, the pops are not counted (it errs on the safe side only).
  std::size_t itemsRoom = 0, charsRoom = 0;
  stack.Room(itemsRoom, charsRoom);
  // Pushes the rest of the text under what runs next; false when the stack is full.
  auto keepRest = [&](std::string_view rest) {
    if (rest.empty()) return true;
    if (stack.PushPart(cmd, rest, /*normalized=*/true)) {
      stack.Room(itemsRoom, charsRoom);
      return true;
    }
    StackFull();
    return false;
  };
  // Whether the text made next in place of `cmd` would have been taken, pushed and popped as the
  // ordinary pass does it; the bound counts it.
  auto admit = [&](std::size_t chars) {
    if (itemsRoom != 0 && chars <= charsRoom) [[likely]]
      return true;
    if (stack.Admit(chars)) return true;
    StackFull();
    return false;
  };
  // The first word of a text and what follows it, as the statement taken the ordinary way gets
  // them.
  std::string_view rest, word;
  int row = -1;
  for (;;) {
    if (cmd.Form() == PendingForm::Text) {
      rest = cmd.View();
      if (n == budget) break;
      row = words_.Take(rest, word);
      // A statement word that names a user command as well: the ordinary way, which calls both.
      if (named != 0 && row >= 0 && (named >> row & 1u) != 0) goto pass;
      switch (row) {
        case kStepRow:
          if (!robot.JeVolno()) {
            g.ErrorMsg = LMsgErrorKrok;
            return fail();
          }
          robot.CmdKrok();
          break;
        case kPutRow:
          if (!robot.CmdPoloz()) return fail();
          break;
        case kTakeRow:
          if (!robot.CmdZober()) return fail();
          break;
        case kLeftRow: robot.CmdVlavo(); break;
        case kClearRow: robot.CmdZmaz(); break;
        case kTrueRow: g.CondResult = true; break;
        case kFalseRow: g.CondResult = false; break;
        case kMarkRow: robot.CmdOznac(); break;
        case kUnmarkRow: robot.CmdOdznac(); break;
        case kIfRow: {
          // An if over a built-in condition, as RunIf takes it once it knows the condition word
          // names no user condition; anything else the ordinary way, from the word on.
          std::string_view after = rest;
          const ParsedStatement* p = ReadStatement(cmd, after, kIfRow, read_);
          // After a long reading the stretch ends with this statement, for a look at the clock.
          if (clockDue_) [[unlikely]]
            budget = n + 1;
          if (p == nullptr || p->DefGeneration != cmdList_.Generation() || p->Def != nullptr ||
              p->CondRow < WordTable::kConditionRow || p->Cond.starts_with('%'))
            goto pass;
          const BodyView branch = ConditionOfRow(p->CondRow) == p->Je ? p->First : p->Second;
          // With no branch to run, the rest runs next as after a simple statement.
          if (branch.Text.empty()) {
            rest = after;
            break;
          }
          if (!keepRest(after) || !admit(branch.Text.size())) return fail();
          ++n;
          cmd.SetBody(cmd, branch);
          continue;
        }
        case -1: {
          // A call of a user command read without fault, as CallUserCommand makes it: the rest
          // goes under the definition's statements, which run next.
          const TCmd* def = definitions_.Find(DefinitionCache::Look::Command, word);
          if (def == nullptr) goto pass;
          const Definition& d = ReadDefinition(*def, true);
          if (clockDue_) [[unlikely]]
            budget = n + 1;
          if (!d.ok) goto pass;
          if (d.statements.Size() == 0) break;
          if (!keepRest(rest) || !admit(d.statements.Size())) return fail();
          ++n;
          cmd = d.statements;
          continue;
        }
        default: goto pass;
      }
      // The rest is no longer than `cmd`, which the bound took at the stack's present size when
      // it was pushed or made in place: no need to ask again.
      ++n;
      cmd.Narrow(rest);
      if (!rest.empty()) continue;
      goto next;
    }
    {
      // The forms as PassForm takes them.
      if (n == budget) break;
      if (cmd.Lang() != formLang) goto pass;
      const PendingForm form = cmd.Form();
      if (form == PendingForm::Repeat) {
        // Counts above one are counted down on the stack before the entry is taken off.
        const BodyView body = cmd.BodyPart();
        if (cmd.Count() != 1 || body.Text.empty()) goto pass;
        iteracia_ = 1;
        if (!admit(body.Text.size())) return fail();
        ++n;
        cmd.SetBody(cmd, body);
        continue;
      }
      if (resultIsUser) goto pass;
      if (form == PendingForm::IfResult) {
        g.ErrorMsg.clear();
        const bool first = g.CondResult == cmd.Je();
        const std::size_t branch = (first ? cmd.BodyPart() : cmd.ElsePart()).Text.size();
        if (branch != 0 && !admit(branch)) return fail();
        ++n;
        if (branch == 0) goto next;
        cmd.TakeBranch(first);
        continue;
      }
      if (form != PendingForm::WhileTail) goto pass;
      g.ErrorMsg.clear();
      if (g.CondResult != cmd.Je()) {
        ++n;
        goto next;
      }
      cmd.TakeWhileBranch();
      if (!admit(cmd.Size())) return fail();
      ++n;
      continue;
    }
  pass:
    // Any other statement, as Pass takes it: counted before it runs, since one that ends the run
    // starts the next run's count afresh.
    ++n;
    count();
    {
      nextInPlace_ = true;
      bool ok = cmd.Form() == PendingForm::Text ? PassWord(cmd, row, word, rest) : PassForm(cmd);
      nextInPlace_ = false;
      if (clockDue_) [[unlikely]]
        budget = 0;
      stack.Room(itemsRoom, charsRoom);
      if (stack.Overflowed()) {
        StackFull();
        ok = false;
      }
      if (!ok) {
        nextMade_ = false;
        return Straight::Failed;
      }
    }
    // The loop looks after a run that changed its way (slow, paused, stopped), and takes the
    // next text off the stack itself.
    if (g.ShowGraphic || pause_ || !stopVisible_ || inputEnabled_) {
      if (std::exchange(nextMade_, false)) stack.Push(std::move(cmd));
      return Straight::Ran;
    }
    if (std::exchange(nextMade_, false)) continue;
    if (restHeld_) {
      restHeld_ = false;
      cmd.Narrow(heldRest_);
      continue;
    }
  next:
    // `cmd` is done: the next text, as the loop would take it.
    if (stack.IsEmpty()) {
      count();
      return Straight::Ran;
    }
    {
      const PendingText& top = stack.Top();
      if (top.Form() == PendingForm::Repeat && n != budget && top.Lang() == formLang &&
          top.Count() > 1 && !top.View().empty()) {
        // The body is made in place of what would be pushed above the repeat one shorter.
        if (!admit(top.View().size())) return fail();
        iteracia_ = top.Count();
        ++n;
        cmd.SetBody(top, top.BodyPart());
        stack.CountDownTop();
        continue;
      }
    }
    stack.PopInto(cmd);
  }
  count();
  return Straight::Pass;
}

// Every simple statement ends with it: inline, held back without a call.
ZUMLO_ALWAYS_INLINE void Interpreter::PushRest(const PendingText& cmd, std::string_view rest) {
  if (rest.empty()) return;
  if (holdRest_ && !restHeld_ && &cmd == runningCmd_) {
    // Held back as if pushed: the bound counts it.
    if (!stack_.Admit(rest.size())) return;
    heldRest_ = rest;
    restHeld_ = true;
    return;
  }
  PushRestOnStack(cmd, rest);
}

// Apart from the fast loop, which has the pass inline.
bool Interpreter::KeptPass(const PendingText& cmd) {
  BeginUndo(cmd);
  const bool ok = Pass(cmd);
  EndUndo(ok);
  return ok;
}

// The statements in the order the first word of a text is compared with them. A statement that
// succeeds pushes the rest of the text itself (a compound statement pushes it under its body).
// RunStraight knows the rows of the simple ones (kStepRow and the others).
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
  static_assert(std::size(kStatements) == kStatementCount);
  static_assert([] {
    for (std::size_t row = 0; row < kStatementCount; ++row)
      if (kStatements[row].word != kStatementWords[row]) return false;
    return true;
  }(), "the dispatch rows follow the statement table");
  return kStatements;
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
    g.ErrorMsg.assign(LMsgErrorUnknownCmd).append(name);
  if (row >= WordTable::kConditionRow) {
    g.ErrorMsg.assign(name).append(kMisplacedCondition);
    ok = false;
  }
  return ok;
}

// A statement word that names a user command as well (a name the dictionary takes in the other
// language, or one read from a project file): the statement runs, then the command is called,
// which pushes the rest after the statement once more. Not after a statement that failed or
// ended the run. Both push what they push, neither in place of `cmd`.
bool Interpreter::RunNamedStatement(const PendingText& cmd, int row, std::string_view word,
                                    std::string_view rest) {
  const bool inPlace = std::exchange(nextInPlace_, false);
  bool ok = Statements()[row].run(*this, cmd, rest);
  if (ok && running_) ok = CallUserCommand(*definitions_.Find(DefinitionCache::Look::Command, word), cmd, rest);
  nextInPlace_ = inPlace;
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

const ParsedStatement* Interpreter::ReadStatement(const PendingText& cmd, std::string_view& rest,
                                                  std::uint8_t statement, ParsedStatement& read) {
  const char* at = rest.data();
  const char* viewEnd = rest.data() + rest.size();
  if (forms_ && !rest.empty()) {
    if (const ParsedStatement* kept = cmd.FindParsed(at)) {
      // The reading holds when the text reaches its end word; a shorter text runs out first.
      if (kept->Lang == CurrentLang && kept->Statement == statement && kept->End <= viewEnd) {
        const char* restBegin = kept->Rest < viewEnd ? kept->Rest : viewEnd;
        rest = std::string_view(restBegin, static_cast<std::size_t>(viewEnd - restBegin));
        return kept;
      }
    }
  }
  bool ok = false;
  std::string& message = globals_.ErrorMsg;
  read = ParsedStatement{};
  read.Lang = CurrentLang;
  read.Statement = statement;
  if (statement == kRepeatRow) {
    OpakujView t = ScanOpakuj(rest, ok, message);
    read.Count = t.Pocet;
    read.First = t.Commands;
  } else if (statement == kWhileRow) {
    KymView k = ScanKym(rest, ok, message);
    read.Je = k.Je;
    read.Cond = k.CondWord;
    read.First = k.Commands;
    read.IfFree = ok && FreeOfIfWords(k.CondWord) && FreeOfIfWords(k.Commands.Text);
  } else {
    AkView a = ScanAk(rest, ok, message);
    read.Je = a.Je;
    read.Cond = a.CondWord;
    read.First = a.TrueCmd;
    read.Second = a.FalseCmd;
  }
  Worked(static_cast<std::size_t>(rest.data() - at));
  if (!ok) return nullptr;
  if (statement != kRepeatRow) read.CondRow = static_cast<std::int8_t>(LookUpWord(read.Cond));
  read.Rest = rest.data();
  read.End = read.Rest;
  while (read.End > at && read.End[-1] == ' ') --read.End;
  if (forms_) cmd.KeepParsed(at, read);
  return &read;
}

bool Interpreter::Repeat(const PendingText& cmd, std::string_view& rest) {
  // A reading made anew lands in read_, which is too big to be made afresh for every pass.
  ParsedStatement& p = read_;
  const ParsedStatement* read = ReadStatement(cmd, rest, kRepeatRow, p);
  if (read == nullptr) {
    iteracia_ = p.Count;
    return false;
  }
  RunRepeat(cmd, read->Count, read->First, rest);
  return true;
}

void Interpreter::RunRepeat(const PendingText& cmd, std::int32_t count, const BodyView& body,
                            std::string_view rest) {
  PushRest(cmd, rest);
  if (!body.Text.empty()) {
    if (count > 1) {
      if (forms_) {
        PushMade([&](PendingText& e) { e.SetRepeat(cmd, count - 1, body); });
      } else {
        PushWritten({PendingForm::Repeat, CurrentLang, true, count - 1, {}, body, {}});
      }
    }
    if (count != 0) PushBody(cmd, body);
  }
  iteracia_ = count;
}

bool Interpreter::While(const PendingText& cmd, std::string_view& rest) {
  ParsedStatement& p = read_;
  const ParsedStatement* read = ReadStatement(cmd, rest, kWhileRow, p);
  return read != nullptr && RunWhile(cmd, *read, rest);
}

bool Interpreter::RunWhile(const PendingText& cmd, const ParsedStatement& p,
                           std::string_view rest) {
  Globals& g = globals_;
  // The condition word as written; it is lower-cased only where it is shown.
  const std::string_view written = p.Cond;
  const int row = CondRowOf(p);
  const auto condRow = static_cast<std::int8_t>(row);
  const BodyView& body = p.First;
  // A word that is no built-in condition names a user condition, a definition named as the
  // word with a mark in front first; a built-in one is taken by a user condition of its name.
  const TCmd* def = nullptr;
  bool marked = false;
  if (row < WordTable::kConditionRow) {
    def = definitions_.Find(DefinitionCache::Look::Marked, written);
    marked = def != nullptr;
    if (!marked) def = definitions_.Find(DefinitionCache::Look::WhileCondition, written);
  } else {
    def = definitions_.Find(DefinitionCache::Look::WhileCondition, written);
  }
  if (def != nullptr || row < WordTable::kConditionRow) {
    auto name = [&]() -> const std::string& {
      cond_.clear();
      if (marked) cond_ += '%';
      cond_ += written;
      LowerAsciiInPlace(cond_);
      return cond_;
    };
    const Definition* d = def ? &ReadDefinition(*def, false) : nullptr;
    if (d == nullptr || !d->ok) {
      g.ErrorMsg = QuotedMessage(LMsgErrorCnd, name());
      return false;
    }
    PushRest(cmd, rest);
    // The forms read as their texts only when the body and the name hold no if word, and the
    // name is the condition word as written.
    if (forms_ && p.IfFree && !marked) {
      if (cmd.Form() == PendingForm::WhileLoop || cmd.Form() == PendingForm::WhileBody) {
        // A turn of a loop already kept as a form: the tests are the form itself made into them.
        for (PendingForm test : {PendingForm::WhileTail, PendingForm::IfResult})
          PushMade([&](PendingText& e) {
            e = cmd;
            e.BecomeLoopTest(test);
          });
      } else {
        PushMade([&](PendingText& e) {
          e.SetWhile(cmd, PendingForm::WhileTail, p.Je, p.Cond, condRow, body, p.IfFree);
        });
        PushMade([&](PendingText& e) { e.SetIfResult(cmd, p.Je, body, {}); });
      }
    } else {
      PushWritten({PendingForm::WhileTail, CurrentLang, p.Je, 0, name(), body, {}});
      PushWritten({PendingForm::IfResult, CurrentLang, p.Je, 0, {}, body, {}});
    }
    if (d->statements.Size() != 0) PushNext(cmd, [&](PendingText& e) { e = d->statements; });
    return true;
  }
  const bool holds = ConditionOfRow(row);
  PushRest(cmd, rest);
  if (holds == p.Je) {
    if (forms_) {
      PushMade([&](PendingText& e) {
        e.SetWhile(cmd, PendingForm::WhileLoop, p.Je, p.Cond, condRow, body, p.IfFree);
      });
    } else {
      PushWritten({PendingForm::WhileLoop, CurrentLang, p.Je, 0, written, body, {}});
    }
    if (!body.Text.empty()) PushBody(cmd, body);
  }
  return true;
}

bool Interpreter::If(const PendingText& cmd, std::string_view& rest) {
  ParsedStatement& p = read_;
  const ParsedStatement* read = ReadStatement(cmd, rest, kIfRow, p);
  return read != nullptr && RunIf(cmd, *read, rest);
}

bool Interpreter::RunIf(const PendingText& cmd, const ParsedStatement& p, std::string_view rest) {
  Globals& g = globals_;
  // A user condition of the word's name, or of the name after a mark the learner typed.
  const std::string_view written = p.Cond;
  const std::uint64_t generation = cmdList_.Generation();
  if (p.DefGeneration != generation) {
    p.Def = definitions_.Find(DefinitionCache::Look::IfCondition, written);
    p.DefGeneration = generation;
  }
  const TCmd* def = p.Def;
  if (def == nullptr && written.starts_with('%')) {
    def = cmdList_.Find(written.substr(1));
    if (def == nullptr) {
      // Say which condition is unknown rather than report an empty message.
      g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(LowerAscii(written));
      return false;
    }
  }
  if (def != nullptr) {
    const Definition& d = ReadDefinition(*def, false);
    if (!d.ok) {
      g.ErrorMsg = LMsgErrorPodmienka;
      return false;
    }
    PushRest(cmd, rest);
    if (forms_) {
      PushMade([&](PendingText& e) { e.SetIfResult(cmd, p.Je, p.First, p.Second); });
    } else {
      PushWritten({PendingForm::IfResult, CurrentLang, p.Je, 0, {}, p.First, p.Second});
    }
    if (d.statements.Size() != 0) PushNext(cmd, [&](PendingText& e) { e = d.statements; });
    return true;
  }
  const int row = CondRowOf(p);
  if (row < WordTable::kConditionRow) {
    bool ok = false;
    CmdCond(LowerAscii(written), ok);
    return false;
  }
  const bool holds = ConditionOfRow(row);
  PushRest(cmd, rest);
  const BodyView& branch = holds == p.Je ? p.First : p.Second;
  if (!branch.Text.empty()) PushBody(cmd, branch);
  return true;
}

bool Interpreter::CallUserCommand(const TCmd& def, const PendingText& cmd, std::string_view rest) {
  PushRest(cmd, rest);
  const Definition& d = ReadDefinition(def, true);
  if (!d.ok) {
    globals_.ErrorMsg = QuotedMessage(LErrorMsgPrikazZly, definitions_.CommandName());
    return false;
  }
  if (d.statements.Size() != 0) PushNext(cmd, [&](PendingText& e) { e = d.statements; });
  return true;
}

bool Interpreter::LoweredCond(std::string_view condition, bool& ok) {
  const int row = LookUpWord(condition);
  if (row < WordTable::kConditionRow) return CmdCond(condition, ok);
  ok = true;
  return ConditionOfRow(row);
}

int Interpreter::CondRowOf(const ParsedStatement& p) {
  return p.CondRow != ParsedStatement::kCondRowUnknown ? p.CondRow : LookUpWord(p.Cond);
}

bool Interpreter::ConditionOfRow(int row) {
  Globals& g = globals_;
  g.ErrorMsg.clear();
  const Robot& robot = robot_;
  switch (row - WordTable::kConditionRow) {
    case 0: return robot.JeTehla();
    case 1: return robot.JeStena();
    case 2: return random_.Below(2) == 1;
    case 3: return robot.JeVolno();
    case 4: return robot.JeZnacka();
    default: return g.CondResult;
  }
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
  restHeld_ = false;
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
  if (!restHeld_) return;
  restHeld_ = false;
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
