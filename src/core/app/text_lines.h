#pragma once
// Reading a text file's lines: zumlo.ini, project files, the robot's figure and the lines that
// zumlo-cli runs from files all read their lines this way. A byte-order mark in front is
// skipped (editors that save UTF-8 may put one there); a line ends at CR LF, LF or CR.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_io.h"

namespace zumlo {

class TextLines {
 public:
  // `text` must outlive the reader.
  explicit TextLines(std::string_view text);

  // True when every line has been handed out.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next line without its end; past the end, an empty line.
  std::string_view Next();
  // The number, from 1, of the line Next gave last; 0 before the first.
  int Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// Every line of `text`, as TextLines hands them out; a text ending in a line end has no empty
// line after it.
std::vector<std::string> SplitLines(std::string_view text);

// What a file of typed lines may hold, so that no file (not even an endless device) can exhaust
// memory: bytes read, and lines kept.
struct TypedLineBounds {
  std::size_t bytes = std::size_t{16} << 20;
  std::size_t lines = 1'000'000;
};

struct TypedLineFile {
  enum class Status { Read, CannotRead, TooLarge };
  Status status = Status::Read;
  // Why the file could not be read (None when it could).
  FileReason reason = FileReason::None;
  std::vector<std::string> lines;
  // The bytes read from the file.
  std::size_t bytes = 0;
};

// The typed lines of a file, one per line (the lines zumlo-cli runs): a tab counts as a blank,
// since none can be typed into the input line. The file is opened as a project file is
// (ReadWholeFile: a regular file only, never waited for, links as `links` allows); reading stops
// once the file holds more than `bounds` allow.
TypedLineFile ReadTypedLineFile(const std::filesystem::path& path, TypedLineBounds bounds = {},
                                LinkRule links = LinkRule::Follow);

}  // namespace zumlo
