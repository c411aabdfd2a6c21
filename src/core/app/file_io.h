#pragma once
// Reading and writing whole files the way a project needs them, with the operating system's
// checks behind one small interface: the POSIX calls on Unix, the Win32 ones on Windows.

#include <cstdint>
#include <filesystem>
#include <memory>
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
  TookTooLong,   // reading did not end within the time it was given
  LinkOutside,   // a link that leads out of its own folder, not followed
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

// What writing does with a link in the target's place.
enum class TargetLink {
  Follow,   // writes the file it leads to (a project saved through a link, as WriteWholeFile)
  Replace,  // the new file takes the link's place (a file written into a folder others write)
};

// A file written in pieces as WriteWholeFile writes one whole: the pieces go to a temporary file
// of a random name, created exclusively beside the target (a link or pipe put under that name is
// never opened), which replaces the target only at Commit. Until then, and whenever anything
// fails, the target stays as it was; the temporary file is removed. Where the folder takes no
// new file (or the target's owner could not be kept), the pieces are kept and the target is
// written in place at Commit.
class SafeFileWriter {
 public:
  SafeFileWriter(const std::filesystem::path& path, TargetLink link);
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  ~SafeFileWriter();

  // Why the writer cannot write (None while it can): known from the start, or the first failure.
  FileReason Reason() const;
  // Adds `bytes`; false once anything failed.
  bool Write(std::string_view bytes);
  // The target becomes what was written; None or why not (the target then stays as it was).
  FileReason Commit();
  // The temporary file's name while one is being written (empty otherwise), for a program that
  // removes it when it is ended by a signal.
  std::string TemporaryName() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Which links a reading follows.
enum class LinkRule {
  Follow,        // every link (the user's own files)
  InsideFolder,  // for files handed in by others: every link on the way, among the folders of
                 // the path as well as the file itself, only into the link's own folder or
                 // below it (LinkOutside otherwise); what is swapped for a link while the way is
                 // walked is never followed
};

// Reads the regular file `path` whole into `bytes`, refusing one larger than `maxBytes`. The file
// is opened without waiting (a pipe or a device is refused as NotRegularFile, never read).
FileReason ReadWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                         std::string& bytes, LinkRule links = LinkRule::Follow);

}  // namespace zumlo
