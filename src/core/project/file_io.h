#pragma once
// Reading and writing whole files the way a project needs them, with the operating system's
// checks behind one small interface: the POSIX calls on Unix, the Win32 ones on Windows.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zumlo {

// Why a file could not be read or written; the message after the failure names it.
enum class FileReason {
  None,
  NoPermission,    // the user may not read or write it
  NotRegularFile,  // a folder, a device, a pipe ...
  DiskFull,
  NoFolder,      // the folder to write into does not exist
  NoFile,        // the file to read does not exist
  TooLarge,      // beyond the bounds of what may be read
  NotReadWhole,  // the project was not read completely from this file
  Other,
};

// The text of `reason` in the current language (empty for None).
const std::string& FileReasonText(FileReason reason);
// The system's error number behind the reason the last WriteWholeFile or ReadWholeFile of this
// thread gave; 0 when it gave none or knew no number.
int LastFileSystemError();
// The text of `reason` as a message tells it: for Other, with the system's own error text when
// the last call of this thread knew it ("The system reported an error: No such file or
// directory.").
std::string FileReasonWords(FileReason reason);

// Writes `bytes` as the whole content of the file `path` leads to, never destroying what is
// there unless the new content takes its place:
// - a link is followed; a dangling link gets the file it names created;
// - a target that exists must be a regular file the user may write (judged for the effective
//   user), otherwise it is left alone;
// - the bytes go to a new temporary file beside the target, created exclusively under a unique
//   name, which then replaces the target; owner, group and mode of a file saved over are kept
//   where the user may set them;
// - where the folder takes no new file but the target may be written, the target is written in
//   place, its room on the disk claimed first.
FileReason WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Reads the regular file `path` whole into `bytes`, refusing one larger than `maxBytes`.
FileReason ReadWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                         std::string& bytes);

}  // namespace zumlo
