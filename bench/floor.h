#pragma once
// The floor the interpreter's figures are measured against: the same programs as a small tree,
// parsed by hand before the clock starts, walked by a recursive switch that calls the real robot
// actions and sensors. No text is read, nothing is pushed or looked up while it runs, so what the
// interpreter spends beyond it is the cost of its texts, its stack and its bookkeeping.

#include <cstdint>
#include <memory>
#include <vector>

#include "world/robot.h"

namespace zumlo::floor {

enum class Test : std::uint8_t { Free, Wall, Brick, Mark, User };

struct Node;
using Body = std::vector<Node>;

struct Condition {
  Test What = Test::Free;
  bool Negated = false;
  // Test::User: the condition's statements, which set the result with `true` and `false`.
  const Body* User = nullptr;
};

struct Node {
  enum class Kind : std::uint8_t { Step, Left, Put, Take, Mark, Unmark, True, False, Repeat, While, If, Call };
  Kind What = Kind::Left;
  std::int32_t Count = 0;    // Repeat
  Condition If;              // While, If
  Body Then, Else;           // Repeat and While: Then; If: both
  const Body* Callee = nullptr;  // Call
};

// Builders, so that a program reads as it is typed.
Node Step();
Node Left();
Node Put();
Node Mark();
Node Unmark();
Node True();
Node False();
Node Repeat(std::int32_t count, Body body);
Node While(Condition c, Body body);
Node If(Condition c, Body then, Body otherwise = {});
Node Call(const Body& callee);
Condition Is(Test t);
Condition IsNot(Test t);
Condition IsUser(const Body& statements);

// Walks the tree on `robot`; stops at the first failed action, as a run does.
class Walker {
 public:
  explicit Walker(Robot& robot) : robot_(robot) {}
  // Runs `program`; false when an action failed.
  bool Run(const Body& program);
  // Nodes walked so far (each statement, each turn of a loop, each call).
  std::uint64_t Statements() const { return statements_; }

 private:
  bool Exec(const Node& n);
  bool Holds(const Condition& c);

  Robot& robot_;
  std::uint64_t statements_ = 0;
  bool result_ = false;
  bool failed_ = false;
};

}  // namespace zumlo::floor
