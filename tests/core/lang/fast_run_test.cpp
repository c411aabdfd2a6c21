// A fast run carries out most statements in stretches of its own, apart from the pass a slow run
// takes for each statement. Programs made at random from every kind of statement, condition and
// fault must end the same either way: the world, the registers, the statements counted and how
// the run ended, wherever the host's looks fall and with the rewritten texts written out or not,
// also when they fill the stack (a small bound of entries or of characters).

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "run_fixture.h"

namespace zumlo {
namespace {

// Programs of every kind of statement and condition, also moves, coloured bricks, slow, fast and
// pause; with `faults`, also in other letter cases, marked, unknown, misplaced and failing, so
// that many end in an error.
class RandomProgram {
 public:
  RandomProgram(unsigned seed, bool faults) : rng_(seed), faults_(faults) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string Condition() {
    static const char* const kWords[] = {"wall", "free", "brick", "mark", "random", "result",
                                         "p",    "q",    "P",     "%p",   "zzz",    "step"};
    return kWords[Below(faults_ ? 12 : 8)];
  }

  std::string Statement(int depth) {
    static const char* const kFaulty[] = {"step",   "left",  "put",  "take",  "mark",
                                          "unmark", "clear", "true", "false", "a",
                                          "b",      "LEFT",  "stop", "jump",  "wall"};
    static const char* const kSound[] = {"left", "put",   "mark", "unmark",
                                         "true", "false", "a",    "b",
                                         "LEFT", "left",  "put",  "if is free then step *if"};
    // Statements with operands and those that change how the run goes.
    static const char* const kOther[] = {"move 2 1",   "move 1 0", "putc random", "slowly",
                                         "fast",       "pause",    "move 25 0",   "move 1",
                                         "putc xyz"};
    const int kind = Below(depth > 3 ? 14 : 20);
    if (kind < 12) return faults_ ? kFaulty[kind] : kSound[kind];
    if (kind == 12) return faults_ ? kFaulty[12 + Below(3)] : "clear";
    if (kind == 13) return kOther[Below(faults_ ? 9 : 6)];
    const std::string polarity = Below(3) == 0 ? "not " : "";
    if (kind < 15)
      return "repeat " + std::to_string(Below(5)) + " times " + Statements(depth + 1) + " *repeat";
    if (kind < 17)
      return "while is " + polarity + Condition() + " do " + Statements(depth + 1) + " *while";
    std::string text = "if is " + polarity + Condition() + " then " + Statements(depth + 1);
    if (Below(2) != 0) text += " else " + Statements(depth + 1);
    return text + " *if";
  }

  std::string Statements(int depth) {
    std::string text;
    for (int i = 1 + Below(4); i > 0; --i) {
      if (!text.empty()) text += Below(8) == 0 ? "  " : " ";
      text += Statement(depth);
    }
    return text;
  }

 private:
  std::mt19937 rng_;
  bool faults_;
};

struct Definition {
  std::string name;
  std::vector<std::string> lines;
};

struct End {
  TPoint pos;
  int orientation;
  bool condResult;
  std::int32_t iteration;
  std::uint64_t passes;
  std::optional<RunOutcome> outcome;
  TBricks bricks;
  TMarks marks;
  bool operator==(const End&) const = default;
};

void PrintTo(const End& e, std::ostream* os) {
  *os << "at " << e.pos.X << "," << e.pos.Y << " facing " << e.orientation << " after " << e.passes
      << " statements, ";
  if (e.outcome)
    PrintTo(*e.outcome, os);
  else
    *os << "no run";
}

enum class Way { Slow, FastUnwatched, FastLookingOften };

// The stack's bound for a run: entries and characters.
struct Bound {
  std::size_t items = TStack::kMaxItems;
  std::size_t chars = TStack::kMaxChars;
};

End RunProgram(const std::vector<Definition>& definitions, const std::string& line, Way way,
               unsigned look, bool forms, Bound bound = {}) {
  auto s = std::make_unique<Session>();
  s->stack.SetBound(bound.items, bound.chars);
  HeadlessHost host;
  s->interpreter.SetHost(host);
  s->interpreter.SetRewriteForms(forms);
  s->interpreter.SetStepLimit(3000);
  for (const Definition& d : definitions) s->cmdList.Add(d.name, TCmd{d.lines, 0});
  (*s->world.Current.Bricks)[3][0] = {kYellow, kYellow};
  (*s->world.Current.Bricks)[0][2] = {kYellow};
  s->random.Seed(11);
  // A run that pauses is continued, one that goes slowly ticked on, every way alike (the step
  // limit ends every run).
  auto runToEnd = [&] { s->interpreter.RunToEnd(); };
  if (way == Way::Slow) {
    s->TypeLine("slowly " + line);
    runToEnd();
  } else {
    if (way == Way::FastUnwatched) {
      s->interpreter.SetEventInterval(std::chrono::hours(1));
    } else {
      s->interpreter.SetEventInterval(std::chrono::nanoseconds(1));
      s->interpreter.SetStatementsPerClockLook(look);
    }
    s->TypeLine("fast " + line);
    runToEnd();
  }
  return End{s->world.Current.Zumlo.Pos, s->world.Current.Zumlo.Orientation,
             s->globals.CondResult,      s->interpreter.Iteracia(),
             s->interpreter.Passes(),    host.LastRun(),
             *s->world.Current.Bricks,   *s->world.Current.Marks};
}

TEST(FastRunTest, RandomProgramsEndAsTheyDoSlowly) {
  SetLang(TLang::LANG_EN);
  int finished = 0;
  int filled = 0;
  for (unsigned seed = 0; seed < 1000; ++seed) {
    RandomProgram make(seed, /*faults=*/seed % 2 == 0);
    std::vector<Definition> definitions = {
        {"a", {"command a", make.Statements(2), "*command"}},
        {"b", {"command b", make.Statements(2), "*command"}},
        {"p", {"condition p", make.Statements(2), "*condition"}},
        {"q",
         {"condition q", "if is " + make.Condition() + " then true else false *if", "*condition"}}};
    if (make.Below(4) == 0) definitions.push_back({"%p", {"condition %p", "false", "*condition"}});
    // Now and then a command named like a statement word: the statement runs, then the command.
    if (make.Below(4) == 0) {
      static const char* const kNamed[] = {"mark", "Repeat", "if", "while", "stop", "true"};
      const std::string name = kNamed[make.Below(6)];
      definitions.push_back({name, {"command " + name, make.Statements(3), "*command"}});
    }
    // A command that calls itself before its last statement: the stack grows with every call.
    definitions.push_back({"c", {"command c", make.Statements(3) + " c left", "*command"}});
    std::string line = make.Statements(0);
    if (make.Below(4) == 0) line = (make.Below(2) == 0 ? "c " : "a c ") + line;
    // Every third program with a small bound, of entries or of characters.
    Bound bound;
    if (seed % 3 == 0) {
      if (make.Below(2) == 0)
        bound.items = 2 + static_cast<std::size_t>(make.Below(60));
      else
        bound.chars = 20 + static_cast<std::size_t>(make.Below(3000));
    }
    const End slow = RunProgram(definitions, line, Way::Slow, 0, true, bound);
    if (slow.outcome && slow.outcome->End == RunEnd::Finished) ++finished;
    if (slow.outcome && slow.outcome->End == RunEnd::StackBound) ++filled;
    for (bool forms : {true, false}) {
      ASSERT_EQ(RunProgram(definitions, line, Way::FastUnwatched, 0, forms, bound), slow)
          << "seed " << seed << ": " << line;
      const unsigned look = 1 + static_cast<unsigned>(make.Below(7));
      ASSERT_EQ(RunProgram(definitions, line, Way::FastLookingOften, look, forms, bound), slow)
          << "seed " << seed << " looking every " << look << ": " << line;
    }
  }
  // The programs are not all faults at their first statement, and some fill the stack.
  EXPECT_GT(finished, 300);
  EXPECT_GT(filled, 30);
}

// A command that calls itself before its last statement runs into the bound on the same
// statement slowly and fast, whatever the host does, and the rest held back is counted.
TEST(FastRunTest, TheStackBoundEndsARunOnTheSameStatement) {
  SetLang(TLang::LANG_EN);
  const std::vector<Definition> definitions = {{"a", {"command a", "left a left", "*command"}}};
  for (const Bound bound : {Bound{1000, TStack::kMaxChars}, Bound{TStack::kMaxItems, 5000}}) {
    const End slow = RunProgram(definitions, "a", Way::Slow, 0, true, bound);
    ASSERT_TRUE(slow.outcome);
    EXPECT_EQ(slow.outcome->End, RunEnd::StackBound);
    for (bool forms : {true, false}) {
      EXPECT_EQ(RunProgram(definitions, "a", Way::FastUnwatched, 0, forms, bound), slow);
      for (unsigned look = 1; look <= 7; ++look)
        EXPECT_EQ(RunProgram(definitions, "a", Way::FastLookingOften, look, forms, bound), slow)
            << "looking every " << look;
    }
  }
}

}  // namespace
}  // namespace zumlo
