// One slow statement's cost in instructions: `zumlo-bench-step N` types a line that runs N
// turns of "left mark" slowly (every statement kept in the step-back log, as in the window) on
// a host without windows and prints the statements run. Run under callgrind twice with two counts
// (bench/slow_statement_instructions.sh): the difference of the instruction counts over the
// difference of the statements is what one more slow statement costs, start-up left out.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/texts.h"
#include "session.h"

int main(int argc, char** argv) {
  using namespace zumlo;
  const long turns = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  SetLang(TLang::LANG_EN);
  Session s;
  const std::uint64_t before = s.interpreter.Passes();
  s.TypeLine("repeat " + std::to_string(turns) + " times left mark *repeat");
  // Each tick of the window's timer runs one statement.
  while (s.headlessHost.TimerRunning()) s.interpreter.Timer1Timer();
  std::cout << s.interpreter.Passes() - before << "\n";
  return s.globals.ErrorMsg.empty() ? 0 : 1;
}
