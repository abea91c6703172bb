// Question-and-answer files as the matching library reads them.
#include "platform/brain/QaFileCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "base/VelError.h"
#include "matcher/Qbrain.h"
#include "platform/brain/QaIndex.h"

namespace brain {
namespace {

// The longest sentence the library reads.
constexpr std::size_t kSentenceLimit = 1019;

bool writeWhole(int fd, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::shared_ptr<const QaFileCache::Source> sourceOf(int fd, std::string_view text, const std::string& from) {
  if (fd >= 0 && !writeWhole(fd, text)) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) throw vel::VelError(vel::kErrOutOfMemory, "Cannot hold the text of " + from);
  return std::make_shared<const QaFileCache::Source>("/proc/self/fd/" + std::to_string(fd), fd);
}

// An unnamed file holding the text, in memory; its path opens it as long as the descriptor stays
// open, and it is gone with the descriptor.
std::shared_ptr<const QaFileCache::Source> memoryFile(std::string_view text, const std::string& from) {
  return sourceOf(::memfd_create("qa-records", MFD_CLOEXEC), text, from);
}

// The same in the temporary folder (read as fast as the data file itself from the file cache), or
// else in memory: for a whole text part, kept as long as its file.
std::shared_ptr<const QaFileCache::Source> unnamedFile(std::string_view text, const std::string& from) {
  std::error_code ec;
  const auto folder = std::filesystem::temp_directory_path(ec);
  const int fd = ec ? -1 : ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    try {
      return sourceOf(fd, text, from);
    } catch (const vel::VelError&) {
    }
  }
  return memoryFile(text, from);
}

// The texts whose keywords find the records that may answer the sentence: its key words, each
// once. A record answers only when one of them occurs in its keyword line, and so inside one of its
// keywords; a sentence without key words is answered only by the lines that hold it whole, and so
// its second word, which stands between two blanks, as a keyword.
std::vector<std::string_view> piecesOf(const matcher::QaRecordScorer& scorer) {
  const auto& words = scorer.distinctWords();
  std::vector<std::string_view> pieces(words.begin(), words.end());
  const matcher::QaSentence& sentence = scorer.sentence();
  if (pieces.empty() && sentence.useFullText) {
    const std::string_view full(sentence.full);
    const std::size_t first = full.find(' ') + 1;
    pieces.push_back(full.substr(first, full.find(' ', first) - first));
  }
  return pieces;
}

}  // namespace

struct QaFileCache::Compiled {
  explicit Compiled(QaLookup l) : lookup(std::move(l)) {}
  const QaLookup lookup;
  std::mutex mutex;
  std::shared_ptr<const Source> wholeText;  // made when first needed

  Answer answer(std::string_view sentence, const std::string& path) {
    // The library reads the sentence as a C string.
    sentence = sentence.substr(0, std::min(sentence.find('\0'), kSentenceLimit));
    if (lookup.regular()) {
      matcher::QaRecordScorer scorer(sentence);
      // Where the keywords list more than a quarter of the records, the whole text part is read as
      // quickly.
      if (const auto records = lookup.recordsHolding(piecesOf(scorer), lookup.recordCount() / 4)) {
        const char* const textEnd = lookup.textPart().data() + lookup.textPart().size();
        for (const QaLookup::Listed& r : *records) {
          // A bound from the key words the record's keywords hold and its words.
          if (!scorer.mayChange(r.whole, r.inside, r.blanks)) continue;
          const auto [answerLine, keywordLine] = lookup.recordAt(r.record);
          scorer.offer(answerLine, keywordLine, textEnd);
        }
        matcher::RandomSource random;
        matcher::MatchReply reply = scorer.reply(random);
        // The library's reply is a C string too.
        return {MatchResult{reply.result, std::string(reply.text.c_str())}, nullptr};
      }
    }
    std::lock_guard lock(mutex);
    if (!wholeText) wholeText = unnamedFile(lookup.textPart(), path);
    return {std::nullopt, wholeText};
  }
};

QaFileCache::Source::~Source() {
  if (m_fd >= 0) ::close(m_fd);
}

QaFileCache& QaFileCache::shared() {
  static QaFileCache cache;
  return cache;
}

std::size_t QaFileCache::filesRead() const {
  std::lock_guard lock(m_mutex);
  return m_reads;
}

QaFileCache::Answer QaFileCache::answer(const std::string& path, std::string_view sentence) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return {std::nullopt, std::make_shared<const Source>(path, -1)};
  }
  const Stamp stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                    static_cast<std::uint64_t>(info.st_size),
                    info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                    info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
  const std::shared_ptr<Compiled> compiled = compiledFor(path, stamp);
  if (!compiled) return {std::nullopt, std::make_shared<const Source>(path, -1)};
  return compiled->answer(sentence, path);
}

// The compiled file kept for the stamp, read when there is none; nothing for a text file and for
// one that cannot be read (the library says so).
std::shared_ptr<QaFileCache::Compiled> QaFileCache::compiledFor(const std::string& path, const Stamp& stamp) {
  std::lock_guard lock(m_mutex);
  const auto key = std::make_pair(stamp.device, stamp.inode);
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    if (it->second.stamp == stamp) {
      it->second.lastUse = ++m_uses;
      return it->second.compiled;
    }
    m_held -= it->second.bytes;
    m_entries.erase(it);
  }
  std::optional<QaLookup> lookup;
  try {
    lookup = readQaLookup(path);
  } catch (const QaFileError&) {
    throw;
  } catch (const vel::VelError&) {
    return nullptr;  // gone or unreadable since
  }
  Entry entry{stamp, nullptr, 0, ++m_uses};
  if (lookup) {
    ++m_reads;
    entry.bytes = lookup->memorySize();
    entry.compiled = std::make_shared<Compiled>(std::move(*lookup));
  }
  keep(stamp, entry);
  return entry.compiled;
}

// Remembers the entry, the least recently used going first while the files kept would hold too
// much or be too many; a file larger than the bound alone is not kept.
void QaFileCache::keep(const Stamp& stamp, Entry entry) {
  if (entry.bytes > kMemoryLimit) return;
  while (!m_entries.empty() && (m_held + entry.bytes > kMemoryLimit || m_entries.size() >= kKept)) {
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    m_held -= oldest->second.bytes;
    m_entries.erase(oldest);
  }
  m_held += entry.bytes;
  m_entries.emplace(std::make_pair(stamp.device, stamp.inode), std::move(entry));
}

}  // namespace brain
