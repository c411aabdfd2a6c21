// The fast stretch: a fast run with nothing to tell its host carries out statements here
// without the pass loop's round trip between them.

#include <algorithm>

#include "lang/interpreter.h"
#include "lang/interpreter_inline.h"
#include "lang/statement_actions.h"
#include "world/robot.h"

namespace zumlo {

std::uint64_t Interpreter::StretchBudget() const {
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
  if (taskStepLimit_ != 0)
    budget = std::min(budget, taskStepLimit_ - std::min(runPasses_, taskStepLimit_));
  return budget;
}

Interpreter::Stretch Interpreter::RunStretch(PendingText& cmd) {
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
  std::uint64_t budget = StretchBudget();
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
    return Stretch::Failed;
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
        // The simple statements, through the actions the ordinary pass takes as well; the others
        // but the if go the ordinary way (default).
#define ZUMLO_STRETCH_Simple(id)                                 \
  case RowOf(StatementId::id):                                   \
    if (!SimpleAction(StatementId::id, robot, g)) return fail(); \
    break;
#define ZUMLO_STRETCH_Other(id)
#define X(id, word, kind) ZUMLO_STRETCH_##kind(id)
#include "lang/statements.inc"
#undef X
#undef ZUMLO_STRETCH_Other
#undef ZUMLO_STRETCH_Simple
        case RowOf(StatementId::If): {
          // An if over a built-in condition, as RunIf takes it once it knows the condition word
          // names no user condition; anything else the ordinary way, from the word on.
          std::string_view after = rest;
          const ParsedStatement* p = ReadStatement(cmd, after, RowOf(StatementId::If), read_);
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
        return Stretch::Failed;
      }
    }
    // The loop looks after a run that changed its way (slow, paused, stopped), and takes the
    // next text off the stack itself.
    if (g.ShowGraphic || pause_ || !stopVisible_ || inputEnabled_) {
      if (std::exchange(nextMade_, false)) stack.Push(std::move(cmd));
      return Stretch::Ran;
    }
    if (std::exchange(nextMade_, false)) continue;
    if (hasHeldRest_) {
      hasHeldRest_ = false;
      cmd.Narrow(heldRest_);
      continue;
    }
  next:
    // `cmd` is done: the next text, as the loop would take it.
    if (stack.IsEmpty()) {
      count();
      return Stretch::Ran;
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
  return Stretch::Pass;
}

}  // namespace zumlo
