// Whole-file reading and writing, CR LF lines, and the atomic rewrite of record files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

namespace fs = std::filesystem;

// The whole file as bytes. Throws VelError 53 when it is missing, 75 when it cannot be read or is
// no regular file (a FIFO, device or folder is never opened in a way that could block).
std::string readWholeFile(const fs::path& path);
// The whole file, or nothing when it is missing or unreadable.
std::optional<std::string> tryReadWholeFile(const fs::path& path);

// Lines of a text; CR LF, LF and a lone CR all end a line. A final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);
// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// Replaces the file's content: writes a temporary file in the same folder, flushes it to disk and
// renames it over the original, so the file holds either the old or the new content, never a mix.
// Throws VelError 75 (76 for a missing folder, 70 for a read-only file) and leaves the original
// untouched on failure.
void writeFileAtomic(const fs::path& path, std::string_view data);
// The same with the content given in pieces, written one after the other.
void writeFileAtomic(const fs::path& path, std::initializer_list<std::string_view> pieces);

// Creates the file with the content only when no file of that name exists: the content is written
// and flushed beside it first and then linked into place, so the file is never seen half-written
// and an existing file (even one made meanwhile by another writer) is never touched. Returns false
// when the file existed. Throws VelError 75 (76 for a missing folder) on failure.
bool createFileAtomic(const fs::path& path, std::string_view data);

// Appends with one write call while holding the file's lock (as appendRecords does), so a line
// never ends up half-written beside another writer's. Creates the file when missing. Throws
// VelError on failure; a write that fails part-way (a full disk) is cut off again under the lock,
// so the file is left as it was.
void appendToFile(const fs::path& path, std::string_view data);

// Appends records (whole lines) with one write while holding the file's lock; a last line left
// without its line end is ended first, so the new records never glue onto it. Creates the file
// when missing. Throws VelError 70 for a read-only file, 75 for one that is no regular file, 57
// when the write fails; a write that fails part-way (a full disk) is cut off again, so the file is
// left as it was.
void appendRecords(const fs::path& path, std::string_view lines);

// A file that nobody may write to (no write bit in its mode) counts as read-only, for every user.
bool isReadOnlyFile(const fs::path& path);

// An exclusive advisory lock (flock) on a record file, held from construction to destruction.
// Every read-modify-write of a record file and every append to it hold it, so a record confirmed
// by one process is never lost to another one's rewrite. A file replaced while waiting is locked
// anew. A missing file or one that is no regular file is not locked (locked() is false).
class FileLock {
 public:
  explicit FileLock(const fs::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// True when `path` names a regular file that can be opened for reading.
bool isReadableFile(const fs::path& path);

// A file's text kept between reads: read again only when the path, the size or the modification
// time changed since the last read.
class CachedFile {
 public:
  // The whole file, as readWholeFile gives it (and throws).
  const std::string& read(const fs::path& path);

 private:
  fs::path m_path;
  std::uintmax_t m_size = 0;
  fs::file_time_type m_time;
  std::string m_text;
  bool m_valid = false;
};

}  // namespace vel
