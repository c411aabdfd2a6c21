#pragma once
// zumlo-cli run called as a function, with a temporary folder of its own for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/texts.h"
#include "cli.h"

namespace zumlo::cli {

class RunFixture : public testing::Test {
 protected:
  ~RunFixture() override { SetLang(TLang::LANG_EN); }

  // Runs `zumlo-cli run ARGS`; what it printed is in `out` and `err`.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), "run");
    return Main(args, out, err);
  }
  // A file of its own for this test, removed at the end.
  std::filesystem::path WriteFile(const std::string& name, const std::string& content) {
    std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("zumlo-cli-test-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
           std::to_string(std::random_device()()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::ostringstream out, err;
  std::filesystem::path dir;
};

}  // namespace zumlo::cli
