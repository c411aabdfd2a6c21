#pragma once
// Helpers shared by the project tests: file bytes, files made of lines, and hosts that record
// what the project asked of the windows.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "project/project.h"
#include "session.h"

namespace zumlo::testing_project {

inline std::filesystem::path DataFile(std::string_view name) {
  return std::filesystem::path(ZUMLO_TEST_DATA) / "project" / name;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The lines joined, each ended by `eol`.
inline std::string Lines(std::initializer_list<std::string_view> lines,
                         std::string_view eol = "\r\n") {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += eol;
  }
  return text;
}

class RecordingHost : public ProjectHost {
 public:
  void DictionaryCleared() override { ++cleared; }
  void DictionaryOpened() override { ++opened; }
  int cleared = 0;
  int opened = 0;
};

class CountingRedraw : public SceneRedraw {
 public:
  void RedrawAll(int fromY) override {
    ++count;
    lastFromY = fromY;
  }
  int count = 0;
  int lastFromY = -1;
};

// A directory of its own under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("zumlo-project-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zumlo::testing_project
