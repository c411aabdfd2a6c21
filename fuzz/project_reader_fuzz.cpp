// Feeds any bytes to the project reader. Whatever the bytes, the reader must end without a
// crash, leave every task and the live world sound, and leave a project the writer can write;
// choosing and resetting each task must keep it sound. What the writer wrote must read back to
// the same file, except for the two things the format cannot hold: a description line that reads
// "*description" and a colour without a name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/project.h"
#include "session.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Representable(const zumlo::Session& s) {
  for (const zumlo::TLevel& level : s.project.Levels)
    for (const std::string& line : level.Description)
      if (line == "*description") return false;
  for (const auto& entry : s.DefColors.Entries())
    if (entry.Name.empty()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zumlo::Session session;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  session.project.OtvorText(bytes, "fuzz.zpf");
  Check(zumlo::ProjectIsSound(session.project, session.world));

  for (int i = 0; i < session.project.LevelListCount() && i < 8; ++i) {
    session.project.ChooseTask(i);
    session.project.ResetTask();
    Check(zumlo::ProjectIsSound(session.project, session.world));
  }

  session.project.StoreCurrentTask();
  const std::string text = session.project.ProjectText();
  zumlo::Session again;
  const zumlo::FileOutcome read = again.project.OtvorText(text, "again.zpf");
  Check(zumlo::ProjectIsSound(again.project, again.world));
  if (read.Status == zumlo::FileStatus::Ok && Representable(session)) {
    again.project.StoreCurrentTask();
    Check(again.project.ProjectText() == text);
  }
  return 0;
}
