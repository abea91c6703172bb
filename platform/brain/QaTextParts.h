// The text part of compiled question-and-answer files, held in unnamed temporary files for the
// matching library, which reads question-and-answer files in text form only.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brain {

class QaTextParts {
 public:
  // What the matching library reads for one file: the file itself, or an unnamed file that holds
  // the text part of the compiled file. Kept open while a caller holds it.
  class Source {
   public:
    Source(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    const std::string& path() const { return m_path; }

   private:
    std::string m_path;
    int m_fd;
  };

  // The source to read for the file at `path` (as the file system names it). A text file, a
  // missing or unreadable one is read as it is; a compiled file through its text part, taken
  // from the file once and again only when the file has changed. Throws QaFileError for a damaged
  // compiled file.
  std::shared_ptr<const Source> sourceFor(const std::string& path);

 private:
  struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    Stamp stamp;
    std::shared_ptr<const Source> source;
  };
  static constexpr std::size_t kKept = 32;

  std::mutex m_mutex;
  std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace brain
