// Feeds any bytes to the project reader. Whatever the bytes, the reader must end without a
// crash, leave every task and the live world sound, and leave a project the writer can write
// and the reader can read back; choosing each task and resetting it must keep it sound too.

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
  std::string text = session.project.ProjectText();
  zumlo::Session again;
  again.project.OtvorText(text, "again.zpf");
  Check(zumlo::ProjectIsSound(again.project, again.world));
  return 0;
}
