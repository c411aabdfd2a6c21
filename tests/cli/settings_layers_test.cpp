// zumlo-cli reads zumlo.ini in the window's layers (system-wide, the user's, the working
// folder's; later lines winning), and --lang wins over them. Every other test of zumlo-cli runs
// without the machine's own files: the layers are pointed away from them here, at start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/settings.h"
#include "cli.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

const std::vector<fs::path> kNoMachineFiles{"/nonexistent-zumlo/etc/zumlo.ini",
                                            "/nonexistent-zumlo/config/zumlo.ini", "zumlo.ini"};
[[maybe_unused]] const bool kHermetic = [] {
  OverrideZumloIniLayers(kNoMachineFiles);
  return true;
}();

TEST(CliSettingsLayersTest, TheLayersSetColoursAndLanguageAndLangWins) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("zumlo-cli-layers-" + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  fs::create_directories(dir / "work");
  const fs::path system = dir / "system.ini", user = dir / "user.ini";
  std::ofstream(system, std::ios::binary) << "lang\nsk\ncolors\nzlta 255 255 0\n*colors\n";
  std::ofstream(user, std::ios::binary) << "# mine\nlang\nen\n";
  OverrideZumloIniLayers({system, user, "zumlo.ini"});
  const fs::path before = fs::current_path();
  fs::current_path(dir / "work");
  auto run = [](std::vector<std::string> args) {
    std::ostringstream out, err;
    args.insert(args.begin(), "run");
    const int status = Main(args, out, err);
    return std::to_string(status) + ":" + out.str() + err.str();
  };
  // The user's language beats the system's; the system's colours stay.
  const std::string english = run({"-e", "putc zlta"});
  const std::string slovak = run({"--lang", "sk", "-e", "polozf zlta"});
  // The working folder's file comes last.
  std::ofstream("zumlo.ini", std::ios::binary) << "lang\nsk\n";
  const std::string working = run({"-e", "polozf zlta"});
  fs::current_path(before);
  OverrideZumloIniLayers(kNoMachineFiles);
  EXPECT_EQ(english, "0:putc zlta\n");
  EXPECT_EQ(slovak, "0:polozf zlta\n");
  EXPECT_EQ(working, "0:polozf zlta\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zumlo::cli
