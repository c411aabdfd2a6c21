// The picture commands in a build without Qt.
#include <ostream>

#include "cli.h"
#include "pictures.h"

namespace zumlo::cli {

namespace {
int Unavailable(const char* command, std::ostream& err) {
  err << "zumlo-cli: '" << command << "' draws with Qt and this build has none (ZUMLO_GUI=OFF)\n";
  return kExitUsage;
}
}  // namespace

int RenderCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  return Unavailable("render", err);
}

int FlowchartCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  return Unavailable("flowchart", err);
}

}  // namespace zumlo::cli
