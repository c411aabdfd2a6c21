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
#include "session.h"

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

// A test that works inside its own folder, as a teacher runs zumlo-cli from inside the class
// folder (no zumlo.ini there); the working folder is given back at the end.
class FolderFixture : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    former_ = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(former_);
    RunFixture::TearDown();
  }
  // Runs `zumlo-cli ARGS`; what it printed is in `out` and `err`.
  int Cli(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Main(args, out, err);
  }
  // Runs `zumlo-cli grade ARGS`.
  int Grade(std::vector<std::string> args) {
    args.insert(args.begin(), "grade");
    return Cli(std::move(args));
  }
  // The teacher's tasks.zpf: task Put asks for a brick in front of Zumlo, task Mark for a mark
  // under it.
  static void WritePutAndMarkTasks() {
    Session teacher;
    teacher.project.AddTask("Put", 400);
    (*teacher.world.Request.Bricks)[1][0] = {kYellow};
    teacher.project.AddTask("Mark", 400);
    (*teacher.world.Request.Marks)[0][0] = true;
    teacher.project.StoreCurrentTask();
    ASSERT_EQ(teacher.project.WriteProject("tasks.zpf"), FileStatus::Ok);
  }

 private:
  std::filesystem::path former_;
};

}  // namespace zumlo::cli
