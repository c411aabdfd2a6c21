// One slow statement's cost in instructions: `zumlo-bench-step N` types a line that runs N
// turns of "left mark" slowly (every statement kept in the step-back log, as in the window) on
// a host without windows and prints the statements run; `zumlo-bench-step N place` on a host
// that is told where each next statement was written, as the window and the page are. Run under
// callgrind twice with two counts (bench/slow_statement_instructions.sh): the difference of the
// instruction counts over the difference of the statements is what one more slow statement costs,
// start-up left out.

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/texts.h"
#include "session.h"

namespace {

// Counts the places it is told, and does nothing else: what showing them costs is the window's.
class PlaceHost : public zumlo::HeadlessHost {
 public:
  void ShowNextStatement(const std::optional<zumlo::StatementPlace>& place) override {
    shown += place.has_value();
  }
  bool ShowsStatementPlace() const override { return true; }
  long shown = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace zumlo;
  const long turns = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  const bool place = argc > 2 && std::string_view(argv[2]) == "place";
  SetLang(TLang::LANG_EN);
  Session s;
  PlaceHost placeHost;
  if (place) s.interpreter.SetHost(placeHost);
  HeadlessHost& host = place ? placeHost : s.headlessHost;
  const std::uint64_t before = s.interpreter.Passes();
  s.TypeLine("repeat " + std::to_string(turns) + " times left mark *repeat");
  // Each tick of the window's timer runs one statement.
  while (host.TimerRunning()) s.interpreter.Timer1Timer();
  std::cout << s.interpreter.Passes() - before << "\n";
  return s.globals.ErrorMsg.empty() ? 0 : 1;
}
