// The statements' handlers: the dispatch table made from the statement table, the compound
// statements (repeat, while, if) with their readings kept with the buffer, the call of a user
// command, and the built-in conditions.

#include <iterator>
#include <utility>

#include "lang/interpreter.h"
#include "lang/interpreter_inline.h"
#include "lang/parsers.h"
#include "lang/random.h"
#include "lang/statement_actions.h"
#include "app/words.h"
#include "world/robot.h"
#include "world/world.h"

namespace zumlo {

namespace {

// Message, a blank, the name in double quotes (its head only, when it is long) and a full stop.
std::string QuotedMessage(const std::string& message, std::string_view name) {
  std::string text = message;
  text += " \"";
  text += Clipped(name);
  text += "\".";
  return text;
}

constexpr std::uint8_t kRepeatRow = RowOf(StatementId::Repeat);
constexpr std::uint8_t kWhileRow = RowOf(StatementId::While);
constexpr std::uint8_t kIfRow = RowOf(StatementId::If);

// True when none of `text`'s words is an if word of the current language: such a text read
// as the body of a rewritten if ends where the rewriting put the end word.
bool FreeOfIfWords(std::string_view text) {
  for (std::string_view w = FirstWord(text); !w.empty(); w = FirstWord(text))
    if (LowerEquals(w, LAkCmd) || LowerEquals(w, LInakCmd) || LowerEquals(w, LAkEndCmd))
      return false;
  return true;
}

}  // namespace

// A simple statement: its action, then the rest of the text pushed.
template <StatementId id>
bool Interpreter::RunStatement(const PendingText& cmd, std::string_view& rest) {
  static_assert(KindOf(id) == StatementKind::Simple, "a statement of its own has a handler");
  if (!SimpleAction(id, robot_, globals_)) return false;
  PushRest(cmd, rest);
  return true;
}

template <>
bool Interpreter::RunStatement<StatementId::Repeat>(const PendingText& cmd, std::string_view& rest) {
  return Repeat(cmd, rest);
}

template <>
bool Interpreter::RunStatement<StatementId::Move>(const PendingText& cmd, std::string_view& rest) {
  bool ok = false;
  TPresun p = ScanPresun(rest, ok, globals_.ErrorMsg);
  if (!ok) return false;
  if (p.NX < 0 || p.NX >= world_.RoomX || p.NY < 0 || p.NY >= world_.RoomY) {
    globals_.ErrorMsg = LMsgErrorPresun2;
    return false;
  }
  robot_.CmdPresun(p.NX, p.NY);
  PushRest(cmd, rest);
  return true;
}

template <>
bool Interpreter::RunStatement<StatementId::While>(const PendingText& cmd, std::string_view& rest) {
  return While(cmd, rest);
}

template <>
bool Interpreter::RunStatement<StatementId::Stop>(const PendingText&, std::string_view&) {
  CmdStoj();
  return true;
}

template <>
bool Interpreter::RunStatement<StatementId::Slowly>(const PendingText& cmd, std::string_view& rest) {
  CmdPomaly();
  PushRest(cmd, rest);
  return true;
}

template <>
bool Interpreter::RunStatement<StatementId::Fast>(const PendingText& cmd, std::string_view& rest) {
  CmdRychlo();
  PushRest(cmd, rest);
  return true;
}

template <>
bool Interpreter::RunStatement<StatementId::Pause>(const PendingText& cmd, std::string_view& rest) {
  CmdPozastav();
  PushRest(cmd, rest);
  return true;
}

template <>
bool Interpreter::RunStatement<StatementId::If>(const PendingText& cmd, std::string_view& rest) {
  return If(cmd, rest);
}

template <>
bool Interpreter::RunStatement<StatementId::PutColour>(const PendingText& cmd,
                                                       std::string_view& rest) {
  bool ok = false;
  TPolozF c = ScanPolozF(rest, ok, globals_, colors_, random_);
  if (!ok || !robot_.CmdPolozF(c)) return false;
  PushRest(cmd, rest);
  return true;
}

// The dispatch rows, one for each row of the statement table, in its order. A statement that
// succeeds pushes the rest of the text itself (a compound statement pushes it under its body).
std::span<const Interpreter::Statement> Interpreter::Statements() {
  using Cmd = const PendingText&;
  using Rest = std::string_view&;
  static constexpr Statement kStatements[] = {
#define X(id, word, kind) \
  {&word, [](Interpreter& in, Cmd cmd, Rest rest) { return in.RunStatement<StatementId::id>(cmd, rest); }},
#include "lang/statements.inc"
#undef X
  };
  static_assert(std::size(kStatements) == kStatementCount);
  static_assert([] {
    for (std::size_t row = 0; row < kStatementCount; ++row)
      if (kStatements[row].word != kStatementWords[row]) return false;
    return true;
  }(), "the dispatch rows follow the statement table");
  return kStatements;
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
  // Finding a long buffer's end words may take a while: a run with a deadline looks at it
  // while they are found, already at the buffer's first reading, and ends when it passes
  // rather than read the statement word by word.
  const EndWords* ends = nullptr;
  if (forms_) {
    bool passed = false;
    ends = EndWordsBefore(cmd, passed);
    if (passed) {
      message = LMsgErrorTimeBound;
      failure_ = RunEnd::TimeBound;
      return nullptr;
    }
  }
  if (statement == kRepeatRow) {
    OpakujView t = ScanOpakuj(rest, ok, message, ends);
    read.Count = t.Pocet;
    read.First = t.Commands;
  } else if (statement == kWhileRow) {
    KymView k = ScanKym(rest, ok, message, ends);
    read.Je = k.Je;
    read.Cond = k.CondWord;
    read.First = k.Commands;
    if (ok && FreeOfIfWords(k.CondWord)) {
      // Such a body reads the same inside the texts a while over a user condition is rewritten
      // into as on its own; a long buffer's end words tell without reading the body.
      const std::optional<bool> balanced =
          ends != nullptr ? ends->IfWordsBalanced(k.Commands.Text) : std::nullopt;
      read.IfFree = balanced ? *balanced : IfWordsBalanced(k.Commands.Text);
    }
  } else {
    AkView a = ScanAk(rest, ok, message, ends);
    read.Je = a.Je;
    read.Cond = a.CondWord;
    read.First = a.TrueCmd;
    read.Second = a.FalseCmd;
  }
  // With the buffer's end words only the statement's head was read.
  Worked(ends != nullptr ? kHeadWork : static_cast<std::size_t>(rest.data() - at));
  if (!ok) return nullptr;
  if (statement != kRepeatRow) read.CondRow = static_cast<std::int8_t>(LookUpWord(read.Cond));
  read.Rest = rest.data();
  read.End = read.Rest;
  while (read.End > at && read.End[-1] == ' ') --read.End;
  if (forms_) cmd.KeepParsed(at, read);
  return &read;
}

const EndWords* Interpreter::EndWordsBefore(const PendingText& cmd, bool& passed) const {
  if (!deadline_) return cmd.EndWordsOfBuffer();
  const auto deadline = *deadline_;
  return cmd.EndWordsOfBuffer(
      [deadline, &passed] { return passed = std::chrono::steady_clock::now() >= deadline; });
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
    // The forms read as their texts only when the name holds no if word and is the condition
    // word as written, and every if word of the body belongs to an if inside it.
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
      g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(Clipped(LowerAscii(written)));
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

int Interpreter::CondRowOf(const ParsedStatement& p) {
  return p.CondRow != ParsedStatement::kCondRowUnknown ? p.CondRow : LookUpWord(p.Cond);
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
  g.ErrorMsg.assign(LMsgErrorUnknownCnd).append(Clipped(condition));
  return false;
}

}  // namespace zumlo
