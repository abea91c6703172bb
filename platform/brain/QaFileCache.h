// Question-and-answer files as the matching library reads them, shared by every brain object of
// the process (brain scripts make a new one for every sentence). The library reads the text form
// only: a compiled file is read and checked once, until it changes, and for each sentence the
// records that its keywords show could answer it are scored here by the library's own rules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/brain/MatchingLibrary.h"

namespace brain {

class QaLookup;

class QaFileCache {
 public:
  static QaFileCache& shared();

  // What the matching library reads for one call: the file itself, or an unnamed file that holds
  // records of a compiled file. Kept open while a caller holds it.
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

  // What answers `sentence` from the file at `path` (as the file system names it): for a compiled
  // file whose text part is as the compiler writes it, the reply itself, scored as the library
  // scores the records whose keywords hold one of the sentence's key words, in file order, unless
  // those are many; otherwise the source for the library to read: the file itself for a text file
  // or a missing or unreadable one, the whole text part of a compiled one. Throws QaFileError for a
  // damaged compiled file.
  struct Answer {
    std::optional<MatchResult> reply;
    std::shared_ptr<const Source> source;
  };
  Answer answer(const std::string& path, std::string_view sentence);

  // How many compiled files have been read since the process began.
  std::size_t filesRead() const;

 private:
  // A file's identity and stamp: a file that differs in any of them is read again.
  struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Compiled;
  struct Entry {
    Stamp stamp;
    std::shared_ptr<Compiled> compiled;  // none for a text file
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
  };
  // Compiled files are kept while they hold no more than this together, the least recently used
  // going first; no more than kKept files are remembered.
  static constexpr std::size_t kMemoryLimit = std::size_t{256} << 20;
  static constexpr std::size_t kKept = 64;

  std::shared_ptr<Compiled> compiledFor(const std::string& path, const Stamp& stamp);
  void keep(const Stamp& stamp, Entry entry);

  mutable std::mutex m_mutex;
  std::map<std::pair<std::uint64_t, std::uint64_t>, Entry> m_entries;  // by device and inode
  std::size_t m_held = 0;
  std::uint64_t m_uses = 0;
  std::size_t m_reads = 0;
};

}  // namespace brain
