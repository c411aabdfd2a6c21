#include "app/file_io.h"

#include <algorithm>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/texts.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#endif

namespace zumlo {

namespace fs = std::filesystem;

namespace {

// The system's error number behind the last reason given on this thread.
thread_local int lastSystemError = 0;

}  // namespace

int LastFileSystemError() {
  return lastSystemError;
}

std::string FileReasonWords(FileReason reason) {
  if (reason == FileReason::Other && lastSystemError != 0)
    return FillIn(LReasonSystem, {std::system_category().message(lastSystemError)});
  return FileReasonText(reason);
}

const std::string& FileReasonText(FileReason reason) {
  static const std::string none;
  switch (reason) {
    case FileReason::NoPermission: return LReasonNoPermission;
    case FileReason::NotRegularFile: return LReasonNotRegularFile;
    case FileReason::DiskFull: return LReasonDiskFull;
    case FileReason::NoFolder: return LReasonNoFolder;
    case FileReason::NoFile: return LReasonNoFile;
    case FileReason::TooLarge: return LReasonTooLarge;
    case FileReason::NotReadWhole: return LReasonNotReadWhole;
    case FileReason::TookTooLong: return LReasonTookTooLong;
    case FileReason::LinkOutside: return LReasonLinkOutside;
    case FileReason::Other: return LReasonOther;
    case FileReason::None: break;
  }
  return none;
}

namespace {

FileReason FromErrno(int error, FileReason missing) {
  lastSystemError = error;
  switch (error) {
    case 0: return FileReason::None;
    case EACCES:
    case EPERM:
    case EROFS: return FileReason::NoPermission;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return FileReason::DiskFull;
    case ENOENT:
    case ENOTDIR: return missing;
    case EISDIR:
    case ENXIO:
    case ENODEV: return FileReason::NotRegularFile;
    default: return FileReason::Other;
  }
}

// The suffix of a temporary file's name, different on every call.
std::string UniqueSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix = ".saving-";
  for (int i = 0; i < 10; ++i) suffix += kDigits[generator() % (sizeof kDigits - 1)];
  return suffix;
}

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

#ifndef _WIN32

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  friend void swap(Descriptor& a, Descriptor& b) noexcept { std::swap(a.fd_, b.fd_); }
  // Closes now, so that a failure of the last write shows; 0 or the error.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// 0 or the error of the write.
int WriteBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// 0 or the error of the write or of bringing it to the disk.
int WriteAll(int fd, std::string_view bytes) {
  if (int error = WriteBytes(fd, bytes)) return error;
  return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// The file `path` leads to through any links; a dangling link gives the name it points to.
FileReason FollowLinks(const fs::path& path, fs::path& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
      return errno == ENOENT ? FileReason::None : FromErrno(errno, FileReason::NoFolder);
    if (!S_ISLNK(st.st_mode)) return FileReason::None;
    std::string link(PATH_MAX, '\0');
    ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return FromErrno(errno, FileReason::NoFolder);
    link.resize(static_cast<std::size_t>(length));
    fs::path next(link);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return FileReason::Other;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the existing regular file `target` in place: its room on the disk is claimed before the
// first byte changes, so that a full disk leaves it as it was.
FileReason WriteInPlace(const fs::path& target, std::string_view bytes) {
  // Non-blocking, so that a pipe put in the file's place cannot stop the program.
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return FromErrno(errno, FileReason::NoFolder);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FromErrno(errno, FileReason::Other);
  if (!S_ISREG(st.st_mode)) return FileReason::NotRegularFile;
  const auto size = static_cast<off_t>(bytes.size());
#if defined(__linux__)
  if (size > st.st_size) {
    int error = ::posix_fallocate(fd.get(), 0, size);
    if (error == ENOSPC || error == EFBIG
#ifdef EDQUOT
        || error == EDQUOT
#endif
    ) {
      (void)::ftruncate(fd.get(), st.st_size);
      return FileReason::DiskFull;
    }
  }
#endif
  if (int error = WriteAll(fd.get(), bytes)) return FromErrno(error, FileReason::Other);
  if (::ftruncate(fd.get(), size) != 0) return FromErrno(errno, FileReason::Other);
  return FromErrno(fd.Close(), FileReason::Other);
}

}  // namespace

struct SafeFileWriter::State {
  FileReason reason = FileReason::None;
  fs::path target;
  // The temporary file, while it is being written.
  std::string name;
  int fd = -1;
  struct stat mine {};
  // The target is written in place at Commit, with the bytes kept until then.
  bool inPlace = false;
  std::string kept;
  bool committed = false;

  // Removes the temporary file, but only while the name still leads to the file made here.
  void Discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    struct stat now {};
    if (!name.empty() && ::lstat(name.c_str(), &now) == 0 && SameFile(now, mine))
      ::unlink(name.c_str());
    name.clear();
  }
  void Fail(FileReason why) {
    reason = why;
    Discard();
  }
};

SafeFileWriter::SafeFileWriter(const fs::path& path, TargetLink link)
    : state_(std::make_unique<State>()) {
  lastSystemError = 0;
  State& s = *state_;
  if (link == TargetLink::Follow) {
    if (FileReason reason = FollowLinks(path, s.target); reason != FileReason::None) {
      s.reason = reason;
      return;
    }
  } else {
    s.target = path;
  }
  struct stat old {};
  bool exists = (link == TargetLink::Follow ? ::stat(s.target.c_str(), &old)
                                            : ::lstat(s.target.c_str(), &old)) == 0;
  if (!exists && errno != ENOENT) {
    s.reason = FromErrno(errno, FileReason::NoFolder);
    return;
  }
  // A link to be replaced is no file to keep the owner of.
  if (exists && S_ISLNK(old.st_mode)) exists = false;
  if (exists) {
    if (!S_ISREG(old.st_mode)) {
      s.reason = FileReason::NotRegularFile;
      return;
    }
    if (::faccessat(AT_FDCWD, s.target.c_str(), W_OK, AT_EACCESS) != 0) {
      s.reason = FromErrno(errno, FileReason::NoFolder);
      return;
    }
  } else {
    struct stat folder {};
    if (::stat(FolderOf(s.target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
      s.reason = FileReason::NoFolder;
      return;
    }
  }

  std::string name = s.target.string() + UniqueSuffix();
  int created = -1;
  for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
    // Exclusive: an existing name, a link among them, is never opened.
    created = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (created < 0 && errno != EEXIST) break;
    if (created < 0) name = s.target.string() + UniqueSuffix();
  }
  if (created < 0) {
    const int error = errno;
    // The folder is there (it was looked at above): a missing name is the system's own reason.
    if (exists && (error == EACCES || error == EPERM))
      s.inPlace = true;
    else
      s.reason = FromErrno(error, FileReason::Other);
    return;
  }
  s.fd = created;
  s.name = name;
  (void)::fstat(s.fd, &s.mine);
  if (exists) {
    // A file that cannot keep its owner and group through a new file (another user's file the
    // writer may write) is written in place instead, so that writing never takes it over.
    const bool kept = (s.mine.st_uid == old.st_uid && s.mine.st_gid == old.st_gid) ||
                      ::fchown(s.fd, old.st_uid, old.st_gid) == 0;
    if (!kept) {
      s.Discard();
      s.inPlace = true;
      return;
    }
    (void)::fchmod(s.fd, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(s.fd, 0666 & ~mask);
  }
}

SafeFileWriter::~SafeFileWriter() {
  if (!state_->committed) state_->Discard();
}

FileReason SafeFileWriter::Reason() const {
  return state_->reason;
}

std::string SafeFileWriter::TemporaryName() const {
  return state_->committed ? std::string() : state_->name;
}

bool SafeFileWriter::Write(std::string_view bytes) {
  State& s = *state_;
  if (s.reason != FileReason::None || s.committed) return false;
  if (s.inPlace) {
    s.kept.append(bytes);
    return true;
  }
  if (int error = WriteBytes(s.fd, bytes)) {
    s.Fail(FromErrno(error, FileReason::Other));
    return false;
  }
  return true;
}

FileReason SafeFileWriter::Commit() {
  State& s = *state_;
  if (s.reason != FileReason::None || s.committed) return s.reason;
  if (s.inPlace) {
    s.reason = WriteInPlace(s.target, s.kept);
    s.committed = s.reason == FileReason::None;
    return s.reason;
  }
  if (::fsync(s.fd) != 0 && errno != EINVAL) {
    s.Fail(FromErrno(errno, FileReason::Other));
    return s.reason;
  }
  const int closed = ::close(s.fd);
  s.fd = -1;
  if (closed != 0) {
    s.Fail(FromErrno(errno, FileReason::Other));
    return s.reason;
  }
  struct stat now {};
  if (::lstat(s.name.c_str(), &now) != 0 || !SameFile(now, s.mine)) {
    s.name.clear();
    s.reason = FileReason::Other;
    return s.reason;
  }
  if (::rename(s.name.c_str(), s.target.c_str()) != 0) {
    s.Fail(FromErrno(errno, FileReason::NoFolder));
    return s.reason;
  }
  s.committed = true;
  return FileReason::None;
}

FileReason WriteWholeFile(const fs::path& path, std::string_view bytes) {
  SafeFileWriter writer(path, TargetLink::Follow);
  writer.Write(bytes);
  return writer.Commit();
}

namespace {

#if defined(O_PATH)
// A folder opened only to find names in it: no permission to read it is needed.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#elif defined(O_SEARCH)
constexpr int kFolderFlags = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Links followed on one way to a file, at most (as the system's own bound).
constexpr int kMaxLinks = 40;

// A folder, known by what the system calls it.
struct FolderId {
  dev_t dev;
  ino_t ino;
};

bool IsFolder(const struct stat& st, const FolderId& id) {
  return st.st_dev == id.dev && st.st_ino == id.ino;
}

// True when `name` in the open folder `folder` is a link.
bool IsLink(int folder, const std::string& name) {
  struct stat st {};
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// True when the open folder `fd` is the folder `id` (if `same` allows) or lies below it.
bool LiesIn(int fd, const FolderId& id, bool same) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (IsFolder(st, id)) return same;
  Descriptor up(::openat(fd, "..", kFolderFlags));
  for (int depth = 0; up.get() >= 0 && depth < 4096; ++depth) {
    struct stat above {};
    if (::fstat(up.get(), &above) != 0) return false;
    if (IsFolder(above, id)) return true;
    // The root is its own parent.
    if (above.st_dev == st.st_dev && above.st_ino == st.st_ino) return false;
    st = above;
    Descriptor next(::openat(up.get(), "..", kFolderFlags));
    swap(up, next);
  }
  return false;
}

// The open file `path` names, as a file handed in by others (LinkRule::InsideFolder), or -1 with
// `reason`. The way is walked a name at a time from the working folder (or the root), each
// folder held open, so that every link on it, among the folders as well as the file itself, is
// seen: a link must lead to a folder below the one that holds it, or to a file in that folder or
// below it. What is renamed or swapped for a link in between is never followed.
int OpenHandedIn(const fs::path& path, FileReason& reason) {
  Descriptor cur(::open(path.is_absolute() ? "/" : ".", kFolderFlags));
  if (cur.get() < 0) {
    reason = FromErrno(errno, FileReason::NoFile);
    return -1;
  }
  // The names still to walk, the next one last.
  std::vector<std::string> names;
  const auto push = [&names](const fs::path& way) {
    const fs::path relative = way.relative_path();
    std::vector<std::string> parts;
    for (const fs::path& part : relative) parts.push_back(part.string());
    names.insert(names.end(), parts.rbegin(), parts.rend());
  };
  push(path);
  // The links followed whose way is not yet walked to its end: the folder holding the link, and
  // how many names are left once its way is walked.
  struct Pending {
    FolderId folder;
    std::size_t rest;
  };
  std::vector<Pending> pending;
  // True when every link whose way ends here leads into its own folder; `file`: the way ends at
  // a file in the folder `cur`, which may then be the link's own.
  const auto inside = [&](bool file) {
    for (; !pending.empty() && pending.back().rest == names.size(); pending.pop_back())
      if (!LiesIn(cur.get(), pending.back().folder, file)) return false;
    return true;
  };
  const auto fail = [&reason](FileReason why) {
    reason = why;
    return -1;
  };
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.back());
    names.pop_back();
    const bool last = names.empty();
    if (name == "..") {
      Descriptor up(::openat(cur.get(), "..", kFolderFlags));
      if (up.get() < 0) return fail(FromErrno(errno, FileReason::NoFile));
      swap(cur, up);
    } else if (!name.empty() && name != ".") {
      struct stat st {};
      if (::fstatat(cur.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(FromErrno(errno, FileReason::NoFile));
      if (S_ISLNK(st.st_mode)) {
        if (++links > kMaxLinks) return fail(FileReason::Other);
        std::string text(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(cur.get(), name.c_str(), text.data(), text.size());
        // EINVAL: no longer a link, a folder swapped for it in between.
        if (length < 0 && errno == EINVAL) return fail(FileReason::LinkOutside);
        if (length < 0) return fail(FromErrno(errno, FileReason::NoFile));
        text.resize(static_cast<std::size_t>(length));
        struct stat folder {};
        if (::fstat(cur.get(), &folder) != 0) return fail(FromErrno(errno, FileReason::Other));
        pending.push_back({{folder.st_dev, folder.st_ino}, names.size()});
        const fs::path way(text);
        if (way.is_absolute()) {
          Descriptor root(::open("/", kFolderFlags));
          if (root.get() < 0) return fail(FromErrno(errno, FileReason::NoFile));
          swap(cur, root);
        }
        push(way);
        if (!inside(false)) return fail(FileReason::LinkOutside);
        continue;
      }
      if (last) {
        if (!inside(true)) return fail(FileReason::LinkOutside);
        // A device is not even opened: opening some of them does something.
        if (!S_ISREG(st.st_mode)) return fail(FileReason::NotRegularFile);
        const int fd = ::openat(cur.get(), name.c_str(),
                                O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
        // A link put in the file's place in between.
        if (fd < 0 && errno == ELOOP) return fail(FileReason::LinkOutside);
        if (fd < 0) return fail(FromErrno(errno, FileReason::NoFile));
        return fd;
      }
      Descriptor next(::openat(cur.get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
      if (next.get() < 0) {
        const int error = errno;
        // A link put in the folder's place in between (where a folder is opened only to find
        // names in it, a link is refused as no folder).
        if (error == ELOOP || (error == ENOTDIR && IsLink(cur.get(), name)))
          return fail(FileReason::LinkOutside);
        return fail(FromErrno(error, FileReason::NoFile));
      }
      swap(cur, next);
    }
    if (last) return fail(FileReason::NotRegularFile);
    if (!inside(false)) return fail(FileReason::LinkOutside);
  }
  return fail(FileReason::NotRegularFile);
}

}  // namespace

FileReason ReadWholeFile(const fs::path& path, std::uint64_t maxBytes, std::string& bytes,
                         LinkRule links) {
  lastSystemError = 0;
  bytes.clear();
  int opened = -1;
  if (links == LinkRule::InsideFolder) {
    FileReason reason = FileReason::None;
    opened = OpenHandedIn(path, reason);
    if (opened < 0) return reason;
  } else {
    // A device is not even opened: opening some of them does something.
    if (struct stat before{}; ::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
      return FileReason::NotRegularFile;
    opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) return FromErrno(errno, FileReason::NoFile);
  }
  Descriptor fd(opened);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FromErrno(errno, FileReason::Other);
  if (!S_ISREG(st.st_mode)) return FileReason::NotRegularFile;
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return FileReason::TooLarge;
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, FileReason::Other);
    }
    if (got == 0) return FileReason::None;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes) return FileReason::TooLarge;
  }
}

#else  // _WIN32

namespace {

// None when the link `link` leads into its own folder or below it; why not otherwise (NoFile for
// a link that leads nowhere).
FileReason LinkInsideFolder(const fs::path& link) {
  std::error_code ec;
  const fs::path folder = fs::canonical(FolderOf(link), ec);
  if (ec) return FileReason::NoFile;
  const fs::path target = fs::canonical(link, ec);
  if (ec) return FileReason::NoFile;
  const fs::path inside = target.lexically_relative(folder);
  if (inside.empty() || inside == "." || *inside.begin() == "..") return FileReason::LinkOutside;
  return FileReason::None;
}

FileReason FromErrorCode(const std::error_code& ec, FileReason missing) {
  if (!ec) return FileReason::None;
  if (ec == std::errc::permission_denied) return FileReason::NoPermission;
  if (ec == std::errc::no_space_on_device) return FileReason::DiskFull;
  if (ec == std::errc::no_such_file_or_directory) return missing;
  return FileReason::Other;
}

// The whole file at once; the writer below keeps the pieces until its Commit.
FileReason WriteWhole(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::path target = path;
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    fs::path next = fs::read_symlink(target, ec);
    if (ec) return FromErrorCode(ec, FileReason::NoFolder);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  const fs::file_status status = fs::status(target, ec);
  const bool exists = fs::exists(status);
  if (exists) {
    if (!fs::is_regular_file(status)) return FileReason::NotRegularFile;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
      return FileReason::NoPermission;
  } else if (!fs::is_directory(FolderOf(target), ec)) {
    return FileReason::NoFolder;
  }
  fs::path temporary;
  int fd = -1;
  errno_t error = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = target;
    temporary += UniqueSuffix();
    error = _wsopen_s(&fd, temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                      _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (error != EEXIST) break;
  }
  if (fd < 0) {
    if (!exists || error != EACCES) return FromErrno(error, FileReason::NoFolder);
    // The folder takes no new file: the file itself is written.
    std::fstream file(target, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) return FileReason::NoPermission;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (file.fail()) return FileReason::DiskFull;
    fs::resize_file(target, bytes.size(), ec);
    return FromErrorCode(ec, FileReason::Other);
  }
  bool written = true;
  for (std::string_view rest = bytes; written && !rest.empty();) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(rest.size(), 1u << 30));
    const int n = _write(fd, rest.data(), chunk);
    if (n <= 0)
      written = false;
    else
      rest.remove_prefix(static_cast<std::size_t>(n));
  }
  written = written && _commit(fd) == 0;
  const int writeError = errno;
  written = _close(fd) == 0 && written;
  if (!written) {
    fs::remove(temporary, ec);
    return FromErrno(writeError, FileReason::Other);
  }
  if (!MoveFileExW(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    fs::remove(temporary, ec);
    return FileReason::NoPermission;
  }
  return FileReason::None;
}

}  // namespace

struct SafeFileWriter::State {
  fs::path target;
  std::string kept;
  FileReason reason = FileReason::None;
  bool committed = false;
};

SafeFileWriter::SafeFileWriter(const fs::path& path, TargetLink)
    : state_(std::make_unique<State>()) {
  lastSystemError = 0;
  state_->target = path;
}

SafeFileWriter::~SafeFileWriter() = default;

FileReason SafeFileWriter::Reason() const {
  return state_->reason;
}

std::string SafeFileWriter::TemporaryName() const {
  return {};
}

bool SafeFileWriter::Write(std::string_view bytes) {
  if (state_->reason != FileReason::None || state_->committed) return false;
  state_->kept.append(bytes);
  return true;
}

FileReason SafeFileWriter::Commit() {
  if (state_->reason != FileReason::None || state_->committed) return state_->reason;
  state_->reason = WriteWhole(state_->target, state_->kept);
  state_->committed = state_->reason == FileReason::None;
  return state_->reason;
}

FileReason WriteWholeFile(const fs::path& path, std::string_view bytes) {
  return WriteWhole(path, bytes);
}

FileReason ReadWholeFile(const fs::path& path, std::uint64_t maxBytes, std::string& bytes,
                         LinkRule links) {
  lastSystemError = 0;
  bytes.clear();
  std::error_code ec;
  if (links == LinkRule::InsideFolder) {
    // Every link on the way, among the folders as well as the file itself.
    fs::path way;
    for (const fs::path& part : path) {
      way /= part;
      if (!fs::is_symlink(way, ec)) continue;
      if (FileReason reason = LinkInsideFolder(way); reason != FileReason::None) return reason;
    }
  }
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return FileReason::NoFile;
  if (!fs::is_regular_file(status)) return FileReason::NotRegularFile;
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileReason::NoPermission;
  char buffer[1 << 16];
  while (file) {
    file.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > maxBytes) return FileReason::TooLarge;
  }
  return file.bad() ? FileReason::Other : FileReason::None;
}

#endif

}  // namespace zumlo
