#include "floor.h"

#include <utility>

namespace zumlo::floor {

namespace {
Node Simple(Node::Kind k) {
  Node n;
  n.What = k;
  return n;
}
}  // namespace

Node Step() { return Simple(Node::Kind::Step); }
Node Left() { return Simple(Node::Kind::Left); }
Node Put() { return Simple(Node::Kind::Put); }
Node Mark() { return Simple(Node::Kind::Mark); }
Node Unmark() { return Simple(Node::Kind::Unmark); }
Node True() { return Simple(Node::Kind::True); }
Node False() { return Simple(Node::Kind::False); }

Node Repeat(std::int32_t count, Body body) {
  Node n = Simple(Node::Kind::Repeat);
  n.Count = count;
  n.Then = std::move(body);
  return n;
}

Node While(Condition c, Body body) {
  Node n = Simple(Node::Kind::While);
  n.If = c;
  n.Then = std::move(body);
  return n;
}

Node If(Condition c, Body then, Body otherwise) {
  Node n = Simple(Node::Kind::If);
  n.If = c;
  n.Then = std::move(then);
  n.Else = std::move(otherwise);
  return n;
}

Node Call(const Body& callee) {
  Node n = Simple(Node::Kind::Call);
  n.Callee = &callee;
  return n;
}

Condition Is(Test t) { return {t, false, nullptr}; }
Condition IsNot(Test t) { return {t, true, nullptr}; }
Condition IsUser(const Body& statements) { return {Test::User, false, &statements}; }

bool Walker::Run(const Body& program) {
  failed_ = false;
  for (const Node& n : program)
    if (!Exec(n)) return false;
  return true;
}

bool Walker::Holds(const Condition& c) {
  bool holds = false;
  switch (c.What) {
    case Test::Free: holds = robot_.JeVolno(); break;
    case Test::Wall: holds = robot_.JeStena(); break;
    case Test::Brick: holds = robot_.JeTehla(); break;
    case Test::Mark: holds = robot_.JeZnacka(); break;
    case Test::User:
      for (const Node& n : *c.User)
        if (!Exec(n)) return false;
      holds = result_;
      break;
  }
  return holds != c.Negated;
}

bool Walker::Exec(const Node& n) {
  ++statements_;
  switch (n.What) {
    case Node::Kind::Step:
      if (!robot_.JeVolno()) return false;
      robot_.CmdKrok();
      return true;
    case Node::Kind::Left: robot_.CmdVlavo(); return true;
    case Node::Kind::Put: return robot_.CmdPoloz();
    case Node::Kind::Take: return robot_.CmdZober();
    case Node::Kind::Mark: robot_.CmdOznac(); return true;
    case Node::Kind::Unmark: robot_.CmdOdznac(); return true;
    case Node::Kind::True: result_ = true; return true;
    case Node::Kind::False: result_ = false; return true;
    case Node::Kind::Repeat:
      for (std::int32_t i = 0; i < n.Count; ++i) {
        ++statements_;
        for (const Node& m : n.Then)
          if (!Exec(m)) return false;
      }
      return true;
    case Node::Kind::While:
      while (Holds(n.If)) {
        ++statements_;
        for (const Node& m : n.Then)
          if (!Exec(m)) return false;
      }
      return true;
    case Node::Kind::If:
      for (const Node& m : Holds(n.If) ? n.Then : n.Else)
        if (!Exec(m)) return false;
      return true;
    case Node::Kind::Call:
      for (const Node& m : *n.Callee)
        if (!Exec(m)) return false;
      return true;
  }
  return true;
}

}  // namespace zumlo::floor
