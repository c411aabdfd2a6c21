#include "session.h"

#include "app/words.h"

namespace zumlo {

bool Session::TypeLine(std::string line, const std::function<void(const std::string&)>& beforeRun) {
  Unspace(line);
  if (line.empty()) return false;
  interpreter.Host().AppendTypedLine(line);
  if (beforeRun) beforeRun(line);
  globals.ShowGraphic = true;
  globals.WasChanged = true;
  interpreter.RunCommand(line);
  return true;
}

}  // namespace zumlo
