// Whole-file reading and writing and the atomic rewrite.
#include "base/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include "base/VelError.h"

namespace vel {

namespace {

[[noreturn]] void fail(int number, const fs::path& path, const char* what) {
  throw VelError(number, std::string(what) + ": " + path.string() + " (" + std::strerror(errno) + ")");
}

// Writes all of `data` to `fd`, resuming after short writes and interruptions; `written`, when
// given, is told how much went in, also when the write fails part-way.
bool writeAll(int fd, std::string_view data, size_t* written = nullptr) {
  const size_t all = data.size();
  bool ok = true;
  while (ok && !data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      data.remove_prefix(static_cast<size_t>(n));
    }
  }
  if (written) *written = all - data.size();
  return ok;
}

// Writes the pieces in one gathered call where the kernel takes them whole, resuming after a
// partial write; nothing is copied to join them.
bool writeAll(int fd, std::initializer_list<std::string_view> pieces) {
  std::vector<iovec> parts;
  for (std::string_view piece : pieces) {
    if (!piece.empty()) parts.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  size_t next = 0;
  while (next < parts.size()) {
    const int count = static_cast<int>(std::min<size_t>(parts.size() - next, IOV_MAX));
    ssize_t n = ::writev(fd, parts.data() + next, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    auto done = static_cast<size_t>(n);
    while (next < parts.size() && done >= parts[next].iov_len) done -= parts[next++].iov_len;
    if (next < parts.size()) {
      parts[next].iov_base = static_cast<char*>(parts[next].iov_base) + done;
      parts[next].iov_len -= done;
    }
  }
  return true;
}

// A temporary name beside `path`. The process id is part of it: a child made by fork starts with
// its parent's generator and would otherwise draw the same names.
std::string temporaryName(const fs::path& path) {
  static thread_local std::mt19937 gen{std::random_device{}()};
  return "." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
         std::to_string(gen() % 1000000000);
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Opens without blocking (a FIFO would otherwise wait for a writer) and keeps the descriptor only
// for a regular file; -1 with errno set otherwise.
int openRegular(const fs::path& path, int flags, mode_t mode = 0) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool sameFile(int fd, const fs::path& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Takes the exclusive lock of an open record file; false when the path now names another file
// (it was replaced while this process waited), so the caller opens it again.
bool lockStillNamed(int fd, const fs::path& path) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return true;  // no locking here (a file system without it): go on unlocked
  }
  return sameFile(fd, path);
}

bool modeIsReadOnly(mode_t mode) {
  return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool isReadOnlyFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && modeIsReadOnly(st.st_mode);
}

FileLock::FileLock(const fs::path& path) {
  for (;;) {
    m_fd = openRegular(path, O_RDONLY);
    if (m_fd < 0 || lockStillNamed(m_fd, path)) return;
    ::close(m_fd);
  }
}

FileLock::~FileLock() {
  if (m_fd >= 0) ::close(m_fd);
}

void appendRecords(const fs::path& path, std::string_view lines) {
  int fd = -1;
  for (;;) {
    fd = openRegular(path, O_RDWR | O_CREAT | O_APPEND, 0644);
    if (fd < 0) {
      bool readOnly = errno == EACCES && isReadOnlyFile(path);
      fail(readOnly          ? kErrPermissionDenied
           : errno == ENOENT ? kErrPathNotFound
                             : kErrPathFileAccess,
           path, "Cannot append to");
    }
    if (lockStillNamed(fd, path)) break;
    ::close(fd);
  }
  struct stat st {};
  char last = '\n';
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && modeIsReadOnly(st.st_mode)) {
    ::close(fd);
    errno = EACCES;
    fail(kErrPermissionDenied, path, "Cannot append to");
  }
  if (ok && st.st_size > 0) ok = ::pread(fd, &last, 1, st.st_size - 1) == 1;
  std::string data = (last == '\n' || last == '\r') ? std::string() : std::string("\r\n");
  data.append(lines);
  if (ok && !writeAll(fd, data)) {
    // Part of it may have gone in before the disk filled up: cut it off again, so no half record
    // is left for a later reader (every appender holds the lock, so the end is still ours).
    ok = false;
    int saved = errno;
    while (::ftruncate(fd, st.st_size) != 0 && errno == EINTR) {
    }
    errno = saved;
  }
  int saved = errno;
  ::close(fd);
  if (!ok) {
    errno = saved;
    fail(kErrDeviceIo, path, "Cannot append to");
  }
}

std::string readWholeFile(const fs::path& path) {
  int fd = openRegular(path, O_RDONLY);
  if (fd < 0) fail(errno == ENOENT ? kErrFileNotFound : kErrPathFileAccess, path, "Cannot open");
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int saved = errno;
      ::close(fd);
      errno = saved;
      fail(kErrPathFileAccess, path, "Cannot read");
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

std::optional<std::string> tryReadWholeFile(const fs::path& path) {
  try {
    return readWholeFile(path);
  } catch (const VelError&) {
    return std::nullopt;
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out.append(line);
    out.append("\r\n");
  }
  return out;
}

namespace {

// True for a name temporaryName(path) gives: "." name ".tmp" pid "-" number. The pid is put in `pid`.
bool isOwnTemporaryName(std::string_view name, const std::string& prefix, pid_t& pid) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = name.substr(prefix.size());
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size()) return false;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
  pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
  return true;
}

// Removes the temporaries of `path` left by writers that were killed before their rename: ours by
// name, regular files of this user, made by a process that no longer runs.
void removeStaleTemporaries(const fs::path& path) {
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string prefix = "." + path.filename().string() + ".tmp";
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    pid_t pid = 0;
    if (!isOwnTemporaryName(it->path().filename().string(), prefix, pid)) continue;
    if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(it->path().c_str());
  }
}

// Writes the pieces, one after the other, to a new temporary file beside `path` and flushes it to
// disk; the file takes the permissions of `path` when that exists. Returns the temporary file's path.
fs::path writeTemporaryBeside(const fs::path& path, std::initializer_list<std::string_view> pieces) {
  fs::path folder = path.parent_path();
  removeStaleTemporaries(path);
  fs::path temp;
  int fd = -1;
  // A name left behind by a writer that was killed is passed over for a fresh one.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = (folder.empty() ? fs::path(".") : folder) / temporaryName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) fail(errno == ENOENT ? kErrPathNotFound : kErrPathFileAccess, path, "Cannot write");
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    if (modeIsReadOnly(old.st_mode)) {
      ::close(fd);
      ::unlink(temp.c_str());
      errno = EACCES;
      fail(kErrPermissionDenied, path, "Cannot write");
    }
    ::fchmod(fd, old.st_mode & 07777);
  }
  bool ok = writeAll(fd, pieces) && ::fsync(fd) == 0;
  int saved = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    errno = saved;
    fail(kErrPathFileAccess, path, "Cannot write");
  }
  return temp;
}

}  // namespace

void writeFileAtomic(const fs::path& path, std::string_view data) {
  writeFileAtomic(path, {data});
}

void writeFileAtomic(const fs::path& path, std::initializer_list<std::string_view> pieces) {
  fs::path temp = writeTemporaryBeside(path, pieces);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    fail(kErrPathFileAccess, path, "Cannot write");
  }
  syncFolder(path.parent_path());
}

bool createFileAtomic(const fs::path& path, std::string_view data) {
  fs::path temp = writeTemporaryBeside(path, {data});
  int result = ::link(temp.c_str(), path.c_str());
  int saved = errno;
  ::unlink(temp.c_str());
  if (result != 0) {
    if (saved == EEXIST) return false;
    errno = saved;
    fail(kErrPathFileAccess, path, "Cannot write");
  }
  syncFolder(path.parent_path());
  return true;
}

namespace {

// Opens for appending, holding the file's lock when it is a regular file (a file replaced while
// this process waited is opened anew); -1 with errno set when it cannot be opened.
int openLockedForAppend(const fs::path& path) {
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || lockStillNamed(fd, path)) return fd;
    ::close(fd);
  }
}

}  // namespace

void appendToFile(const fs::path& path, std::string_view data) {
  const int fd = openLockedForAppend(path);
  if (fd < 0) fail(errno == ENOENT ? kErrPathNotFound : kErrPathFileAccess, path, "Cannot append to");
  struct stat before {};
  const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  size_t written = 0;
  const bool ok = writeAll(fd, data, &written);
  int saved = errno;
  // A write the disk took only part of (it filled up meanwhile) is cut off again, so that no half
  // line is left for the next append to run on from. Every appender holds the lock, so the end
  // is still ours: the file is cut back only when it is as long as our part made it.
  struct stat after {};
  if (!ok && written > 0 && regular && ::fstat(fd, &after) == 0 &&
      after.st_size == before.st_size + static_cast<off_t>(written)) {
    while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
    }
  }
  ::close(fd);
  if (!ok) {
    errno = saved;
    fail(kErrDeviceIo, path, "Cannot append to");
  }
}

bool isReadableFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

const std::string& CachedFile::read(const fs::path& path) {
  std::error_code sizeError, timeError;
  const std::uintmax_t size = fs::file_size(path, sizeError);
  const fs::file_time_type time = fs::last_write_time(path, timeError);
  if (m_valid && !sizeError && !timeError && path == m_path && size == m_size && time == m_time)
    return m_text;
  m_valid = false;
  m_text = readWholeFile(path);
  m_path = path;
  m_size = size;
  m_time = time;
  m_valid = !sizeError && !timeError;
  return m_text;
}

}  // namespace vel
