#include "lang/interpreter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

#include "lang/parsers.h"
#include "lang/random.h"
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

// Message, a blank, the name in double quotes (its head only, when it is long) and a full stop.
std::string QuotedMessage(const std::string& message, std::string_view name) {
  std::string text = message;
  text += " \"";
  text += Clipped(name);
  text += "\".";
  return text;
}

// Rows of the statements in Statements(): those a fast run carries out in a stretch, and those
// that are read once and kept with their buffer.
constexpr int kStepRow = 0;
constexpr int kPutRow = 1;
constexpr int kTakeRow = 2;
constexpr int kLeftRow = 3;
constexpr int kClearRow = 4;
constexpr int kTrueRow = 5;
constexpr int kFalseRow = 6;
constexpr int kMarkRow = 13;
constexpr int kUnmarkRow = 14;
constexpr std::uint8_t kRepeatRow = 7;
constexpr std::uint8_t kWhileRow = 9;
constexpr std::uint8_t kIfRow = 16;

// True when none of `text`'s words is an if word of the current language: such a text read
// as the body of a rewritten if ends where the rewriting put the end word.
bool FreeOfIfWords(std::string_view text) {
  for (std::string_view w = FirstWord(text); !w.empty(); w = FirstWord(text))
    if (LowerEquals(w, LAkCmd) || LowerEquals(w, LInakCmd) || LowerEquals(w, LAkEndCmd))
      return false;
  return true;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

// Every byte of `key` from A to Z gets the bit of lower case.
inline std::uint64_t LowerPacked(std::uint64_t key) {
  const std::uint64_t low7 = key & (0x7f * kOnes);
  const std::uint64_t fromA = low7 + (0x80 - 'A') * kOnes;
  const std::uint64_t beyondZ = low7 + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t upper = (fromA ^ beyondZ) & ~key & (0x80 * kOnes);
  return key | (upper >> 2);
}

// Up to eight characters lower-cased (ASCII) into one number, each character in its own byte.
inline std::uint64_t PackLower(std::string_view word) {
  const char* p = word.data();
  const std::size_t size = word.size();
  std::uint64_t key = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two loads that overlap where the word is shorter than eight: the bytes they share are
    // the same characters.
    if (size >= 4) {
      std::uint32_t low = 0, high = 0;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + size - 4, 4);
      key = low | (static_cast<std::uint64_t>(high) << (8 * (size - 4)));
    } else if (size > 0) {
      auto byte = [&](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
      };
      key = byte(0) | byte(size / 2) | byte(size - 1);
    }
  } else {
    for (std::size_t i = 0; i < size; ++i)
      key |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  return LowerPacked(key);
}

// The slot of a packed word in a table of 128.
std::size_t SlotOf(std::uint64_t key, std::uint64_t multiplier) {
  return static_cast<std::size_t>((key * multiplier) >> 57);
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

// No table has generation 0: the first question is always asked.
ZUMLO_ALWAYS_INLINE const TCmd* Interpreter::FindCmd(FoundCmd& found, std::string_view name) {
  if (found.generation != cmdList_.Generation() || found.name.size() != name.size())
    return FindCmdAgain(found, name);
  // Names are short: compared here rather than by a call.
  const char* const kept = found.name.data();
  for (std::size_t i = 0; i < name.size(); ++i)
    if (kept[i] != name[i]) return FindCmdAgain(found, name);
  return found.cmd;
}

ZUMLO_ALWAYS_INLINE const TCmd* Interpreter::FindCommand(std::string_view word) {
  FoundCmd& found = commandFound_;
  if (found.generation == cmdList_.Generation() && found.name.size() == word.size()) {
    const char* const kept = found.name.data();
    std::size_t i = 0;
    while (i < word.size() && kept[i] == LowerAsciiChar(word[i])) ++i;
    if (i == word.size()) return found.cmd;
  }
  return FindCmdAgain(found, word, /*lower=*/true);
}

const TCmd* Interpreter::FindCmdAgain(FoundCmd& found, std::string_view name, bool lower) {
  found.name.assign(name);
  if (lower) LowerAsciiInPlace(found.name);
  found.cmd = cmdList_.Find(found.name);
  found.generation = cmdList_.Generation();
  return found.cmd;
}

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
  pomCmdStr_ = cmd;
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
  constexpr unsigned kDeadlineLook = 63;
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
  if (!words_.valid || words_.lang != CurrentLang) BuildWordTable();
  Robot& robot = robot_;
  Globals& g = globals_;
  TStack& stack = stack_;
  const TLang lang = CurrentLang;
  // No statement changes the command table or the language.
  const bool resultIsUser = ResultIsUser();
  std::uint64_t budget = StraightBudget();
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
  // Pushes the rest of the text under what runs next; false when the stack is full.
  auto keepRest = [&](std::string_view rest) {
    if (rest.empty() || stack.PushPart(cmd, rest, /*normalized=*/true)) return true;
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
      row = TakeBuiltWord(rest, word);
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
          if (p == nullptr || p->DefGeneration != cmdList_.Generation() || p->Def != nullptr ||
              p->CondRow < words_.conditionRows || p->Cond.starts_with('%'))
            goto pass;
          const BodyView branch = ConditionOfRow(p->CondRow) == p->Je ? p->First : p->Second;
          // With no branch to run, the rest runs next as after a simple statement.
          if (branch.Text.empty()) {
            rest = after;
            break;
          }
          if (!keepRest(after)) return fail();
          ++n;
          cmd.SetBody(cmd, branch);
          continue;
        }
        case -1: {
          // A call of a user command read without fault, as CallUserCommand makes it: the rest
          // goes under the definition's statements, which run next.
          const TCmd* def = FindCommand(word);
          if (def == nullptr) goto pass;
          const Definition& d = ReadDefinition(*def, true);
          if (!d.ok) goto pass;
          if (d.statements.Size() == 0) break;
          if (!keepRest(rest)) return fail();
          ++n;
          cmd = d.statements;
          continue;
        }
        default: goto pass;
      }
      ++n;
      cmd.Narrow(rest);
      if (!rest.empty()) continue;
      goto next;
    }
    {
      // The forms as PassForm takes them.
      if (n == budget) break;
      if (cmd.Lang() != lang) goto pass;
      const PendingForm form = cmd.Form();
      if (form == PendingForm::Repeat) {
        // Counts above one are counted down on the stack before the entry is taken off.
        const BodyView body = cmd.BodyPart();
        if (cmd.Count() != 1 || body.Text.empty()) goto pass;
        iteracia_ = 1;
        ++n;
        cmd.SetBody(cmd, body);
        continue;
      }
      if (resultIsUser) goto pass;
      if (form == PendingForm::IfResult) {
        g.ErrorMsg.clear();
        const bool first = g.CondResult == cmd.Je();
        ++n;
        if ((first ? cmd.BodyPart() : cmd.ElsePart()).Text.empty()) goto next;
        cmd.TakeBranch(first);
        continue;
      }
      if (form != PendingForm::WhileTail) goto pass;
      g.ErrorMsg.clear();
      ++n;
      if (g.CondResult != cmd.Je()) goto next;
      cmd.TakeWhileBranch();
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
      if (top.Form() == PendingForm::Repeat && n != budget && top.Lang() == lang &&
          top.Count() > 1 && !top.View().empty()) {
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
  return kStatements;
}

void Interpreter::BuildWordTable() {
  WordTable& t = words_;
  t = WordTable{};
  t.valid = true;
  t.lang = CurrentLang;
  std::vector<std::string_view> all;
  for (const Statement& statement : Statements()) all.push_back(*statement.word);
  t.conditionRows = static_cast<std::uint8_t>(all.size());
  for (const std::string* word : ConditionWords()) all.push_back(*word);
  t.rows = static_cast<std::uint8_t>(all.size());
  for (std::size_t row = 0; row < all.size() && row < std::size(t.keys); ++row) {
    if (all[row].size() > 8 || all[row].empty()) {
      t.longWords = true;
      continue;
    }
    t.keys[row] = PackLower(all[row]);
    t.sizes[row] = static_cast<std::uint8_t>(all[row].size());
  }
  // A multiplier that gives every word a slot of its own, so that a look-up reads one slot;
  // failing that (never with the words of the two languages), neighbouring slots are tried.
  for (std::uint64_t attempt = 0; attempt < 4096; ++attempt) {
    // Odd multipliers spread by the splitmix64 steps.
    std::uint64_t z = 0x9E3779B97F4A7C15ULL * (attempt + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    t.multiplier = (z ^ (z >> 31)) | 1;
    std::fill(std::begin(t.places), std::end(t.places), std::int8_t{-1});
    t.direct = true;
    for (std::size_t row = 0; row < t.rows && row < std::size(t.keys); ++row) {
      if (t.sizes[row] == 0) continue;
      std::size_t slot = SlotOf(t.keys[row], t.multiplier);
      if (t.places[slot] >= 0) t.direct = false;
      while (t.places[slot] >= 0) slot = (slot + 1) % std::size(t.places);
      t.places[slot] = static_cast<std::int8_t>(row);
    }
    if (t.direct) break;
  }
}

inline int Interpreter::LookUpKey(std::uint64_t key, std::size_t size) const {
  const WordTable& t = words_;
  std::size_t slot = SlotOf(key, t.multiplier);
  if (t.direct) {
    const int row = t.places[slot];
    return row >= 0 && t.keys[row] == key && t.sizes[row] == size ? row : -1;
  }
  for (; t.places[slot] >= 0; slot = (slot + 1) % std::size(t.places))
    if (t.keys[t.places[slot]] == key && t.sizes[t.places[slot]] == size) return t.places[slot];
  return -1;
}

inline int Interpreter::TakeWord(std::string_view& rest, std::string_view& word) {
  if (!words_.valid || words_.lang != CurrentLang) BuildWordTable();
  return TakeBuiltWord(rest, word);
}

ZUMLO_ALWAYS_INLINE int Interpreter::TakeBuiltWord(std::string_view& rest, std::string_view& word) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight characters at once (a buffer has blanks after its end): the word ends at the first
    // blank among them, and they are its packed key.
    const char* const p = rest.data();
    const std::size_t n = rest.size();
    if (n != 0 && *p != ' ') {
      constexpr std::uint64_t kBlanks = ' ' * kOnes;
      std::uint64_t bytes;
      std::memcpy(&bytes, p, sizeof bytes);
      if (n < sizeof bytes) {
        const std::uint64_t inView = (std::uint64_t{1} << (8 * n)) - 1;
        bytes = (bytes & inView) | (kBlanks & ~inView);
      }
      // The lowest byte flagged is the first blank.
      const std::uint64_t x = bytes ^ kBlanks;
      const std::uint64_t blanks = (x - kOnes) & ~x & (0x80 * kOnes);
      if (blanks != 0) {
        const std::size_t size = static_cast<std::size_t>(std::countr_zero(blanks)) / 8;
        word = std::string_view(p, size);
        // Past the blank after the word, and any more blanks (rarely there are).
        std::size_t next = size + 1;
        if (next < n && p[next] == ' ') {
          while (next < n && p[next] == ' ') ++next;
        } else if (next > n) {
          next = n;
        }
        rest = std::string_view(p + next, n - next);
        return LookUpKey(LowerPacked(bytes & ((std::uint64_t{1} << (8 * size)) - 1)), size);
      }
    }
  }
  word = FirstWord(rest);
  return LookUpWord(word);
}

int Interpreter::LookUpWord(std::string_view word) {
  if (!words_.valid || words_.lang != CurrentLang) BuildWordTable();
  const WordTable& t = words_;
  if (word.empty()) return -1;
  if (word.size() <= 8) return LookUpKey(PackLower(word), word.size());
  if (t.longWords) {
    // Words longer than eight letters are compared one by one.
    std::span<const Statement> statements = Statements();
    for (std::size_t row = 0; row < statements.size(); ++row)
      if (LowerEquals(word, *statements[row].word)) return static_cast<int>(row);
    for (std::size_t i = 0; i < ConditionWords().size(); ++i)
      if (LowerEquals(word, *ConditionWords()[i])) return t.conditionRows + static_cast<int>(i);
  }
  return -1;
}

bool Interpreter::PassText(const PendingText& cmd) {
  std::string_view rest = cmd.View();
  std::string_view word;
  const int row = TakeWord(rest, word);
  return PassWord(cmd, row, word, rest);
}

bool Interpreter::PassWord(const PendingText& cmd, int row, std::string_view word,
                           std::string_view rest) {
  Globals& g = globals_;
  if (row >= 0 && row < words_.conditionRows) return Statements()[row].run(*this, cmd, rest);
  // A statement word wins over a user command of the same name (names read from a project file
  // are not checked against move, stop, putc and pause); running both would run the rest of the
  // line twice.
  bool ok = false;
  const TCmd* def = FindCommand(word);
  // The word lower-cased.
  const std::string& name = commandFound_.name;
  if (def != nullptr)
    ok = CallUserCommand(*def, cmd, rest);
  else
    g.ErrorMsg.assign(LMsgErrorUnknownCmd).append(Clipped(name));
  if (row >= words_.conditionRows) {
    g.ErrorMsg.assign(name).append(kMisplacedCondition);
    ok = false;
  }
  return ok;
}

bool Interpreter::PassAsText(const PendingText& cmd) {
  return PassText(PendingText(cmd.Text()));
}

// A form runs as its text would: the same reading, the same pushes.
bool Interpreter::PassForm(const PendingText& cmd) {
  if (cmd.Lang() != CurrentLang) return PassAsText(cmd);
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
      if (!ResultIsUser()) {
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
      if (ResultIsUser()) return PassAsText(cmd);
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
        const std::string text = BodyText(body);
        PushJoined({LOpakujCmd, std::to_string(count - 1), LKratCmd, text, LOpakujEndCmd});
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
  if (row < words_.conditionRows) {
    def = FindMarked(written);
    marked = def != nullptr;
    if (!marked) def = FindCmd(whileFound_, written);
  } else {
    def = FindCmd(whileFound_, written);
  }
  if (def != nullptr || row < words_.conditionRows) {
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
      const std::string head = Head(p.Je);
      const std::string test = Test(p.Je);
      const std::string text = BodyText(body);
      PushJoined(
          {LAkCmd, test, LResultCmd, LTakCmd, head, name(), LRobCmd, text, LKymEndCmd, LAkEndCmd});
      PushJoined({LAkCmd, test, LResultCmd, LTakCmd, text, LAkEndCmd});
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
      const std::string text = BodyText(body);
      PushJoined({Head(p.Je), LowerAscii(written), LRobCmd, text, LKymEndCmd});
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
    p.Def = FindCmd(ifFound_, written);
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
      const std::string trueCmd = BodyText(p.First);
      const std::string falseCmd = BodyText(p.Second);
      if (falseCmd.empty())
        PushJoined({LAkCmd, Test(p.Je), LResultCmd, LTakCmd, trueCmd, LAkEndCmd});
      else
        PushJoined(
            {LAkCmd, Test(p.Je), LResultCmd, LTakCmd, trueCmd, LInakCmd, falseCmd, LAkEndCmd});
    }
    if (d.statements.Size() != 0) PushNext(cmd, [&](PendingText& e) { e = d.statements; });
    return true;
  }
  const int row = CondRowOf(p);
  if (row < words_.conditionRows) {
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
    globals_.ErrorMsg = QuotedMessage(LErrorMsgPrikazZly, commandFound_.name);
    return false;
  }
  if (d.statements.Size() != 0) PushNext(cmd, [&](PendingText& e) { e = d.statements; });
  return true;
}

const Interpreter::Definition& Interpreter::ReadDefinition(const TCmd& def, bool asCommand) {
  const std::uint64_t generation = cmdList_.Generation();
  for (Definition& d : definitions_)
    if (d.cmd == &def && d.asCommand == asCommand && d.lang == CurrentLang) {
      // While the table stays the same, so do its definitions.
      if (d.generation != generation) {
        if (d.lines != def.Lines) {
          definitions_.clear();
          break;
        }
        d.generation = generation;
      }
      return d;
    }
  if (definitions_.size() >= 256) definitions_.clear();
  Definition d{&def, asCommand, CurrentLang, generation, def.Lines, false, {}};
  std::string ignoredMessage;
  std::string statements = asCommand
                               ? GetPrikaz(commandFound_.name, def.Lines, d.ok, ignoredMessage)
                               : GetCond(def.Lines, d.ok, ignoredMessage).Cmds;
  d.statements = PendingText(statements);
  definitions_.push_back(std::move(d));
  return definitions_.back();
}

// The built-in condition words (the same as BasicCnds), in the order CmdCond compares them.
std::span<const std::string* const> Interpreter::ConditionWords() {
  static const std::string* const kWords[] = {&LTehlaCmd, &LStenaCmd,  &LNahodaCmd,
                                              &LVolnoCmd, &LZnackaCmd, &LResultCmd};
  return kWords;
}

bool Interpreter::LoweredCond(std::string_view condition, bool& ok) {
  const int row = LookUpWord(condition);
  if (row < words_.conditionRows) return CmdCond(condition, ok);
  ok = true;
  return ConditionOfRow(row);
}

inline const TCmd* Interpreter::FindMarked(std::string_view name) {
  if (markedGeneration_ == cmdList_.Generation() && !markedNames_) return nullptr;
  return FindMarkedAgain(name);
}

const TCmd* Interpreter::FindMarkedAgain(std::string_view name) {
  if (markedGeneration_ != cmdList_.Generation()) {
    markedGeneration_ = cmdList_.Generation();
    markedNames_ = false;
    for (int i = 0; i < cmdList_.Count(); ++i)
      if (cmdList_.Name(i).starts_with('%')) markedNames_ = true;
  }
  if (!markedNames_) return nullptr;
  std::string marked = "%";
  marked += name;
  return cmdList_.Find(marked);
}

int Interpreter::CondRowOf(const ParsedStatement& p) {
  return p.CondRow != ParsedStatement::kCondRowUnknown ? p.CondRow : LookUpWord(p.Cond);
}

bool Interpreter::ResultIsUser() {
  if (resultGeneration_ != cmdList_.Generation() || resultLang_ != CurrentLang) {
    resultGeneration_ = cmdList_.Generation();
    resultLang_ = CurrentLang;
    resultIsUser_ = cmdList_.IndexOf(LResultCmd) >= 0;
  }
  return resultIsUser_;
}

bool Interpreter::ConditionOfRow(int row) {
  Globals& g = globals_;
  g.ErrorMsg.clear();
  const Robot& robot = robot_;
  switch (row - words_.conditionRows) {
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
  definitions_.clear();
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
