#include "lang/definition_check.h"

#include "app/texts.h"
#include "lang/parsers.h"
#include "lang/random.h"
#include "lang/statements.h"
#include "app/words.h"
#include "world/globals.h"

namespace zumlo {
namespace {

// Bodies nested deeper than this are not read: the check gives up quietly rather than recurse
// without bound on a pathological text.
constexpr int kMaxDepth = 200;

std::string Quoted(const std::string& message, std::string_view name) {
  std::string text = message;
  text.append(" \"").append(name).append("\".");
  return text;
}

class Checker {
 public:
  explicit Checker(const TColorStringList& defColors) : defColors_(defColors), random_(1) {}

  // False with `Message` set at the first statement that does not parse.
  bool Statements(std::string cmd, int depth) {
    if (depth > kMaxDepth) return true;
    bool ok = true;
    while (!cmd.empty()) {
      const std::string word = LowerAscii(First(cmd));
      if (word == LOpakujCmd) {
        TOpakuj t = GetOpakuj(cmd, ok, Message);
        if (!ok || !Statements(t.Commands, depth + 1)) return false;
      } else if (word == LKymCmd) {
        TKym k = GetKym(cmd, ok, Message);
        if (!ok || !Statements(k.Commands, depth + 1)) return false;
      } else if (word == LAkCmd) {
        TAk a = GetAk(cmd, ok, Message);
        if (!ok || !Statements(a.TrueCmd, depth + 1) || !Statements(a.FalseCmd, depth + 1))
          return false;
      } else if (word == LPresunCmd) {
        GetPresun(cmd, ok, Message);
        if (!ok) return false;
      } else if (word == LPolozFCmd) {
        globals_.ErrorMsg.clear();
        GetPolozF(cmd, ok, globals_, defColors_, random_);
        if (!ok) {
          Message = globals_.ErrorMsg;
          return false;
        }
      }
    }
    return true;
  }

  std::string Message;

 private:
  const TColorStringList& defColors_;
  Globals globals_;
  Random random_;
};

}  // namespace

std::string DefinitionProblem(std::string_view name, const std::vector<std::string>& lines,
                              const TColorStringList& defColors) {
  std::string ignored;
  bool ok = false;
  std::string statements;
  std::string head;
  for (const std::string& line : lines) {
    if (Empty(line)) continue;
    std::string rest = line;
    head = First(rest);
    break;
  }
  if (LowerEquals(head, LPodmienkaCmd)) {
    statements = GetCond(lines, ok, ignored).Cmds;
    if (!ok) return Quoted(LMsgErrorCnd, name);
  } else {
    statements = GetPrikaz(name, lines, ok, ignored);
    if (!ok) return Quoted(LErrorMsgPrikazZly, name);
  }
  Checker checker(defColors);
  if (!checker.Statements(std::move(statements), 0)) return checker.Message;
  // A name the dictionary takes although it is a statement word (of the language not reserved
  // for names, or read from a project file): the word runs the statement, then the definition.
  if (const auto statement = FindStatement(name))
    return FillIn(LHintNameIsStatement, {*kStatementWords[RowOf(*statement)]});
  return {};
}

}  // namespace zumlo
