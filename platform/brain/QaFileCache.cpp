// Question-and-answer files as the matching library reads them.
#include "platform/brain/QaFileCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// The scorer's bound for the records of one sentence, remembered while the list stays as it is.
// Few pieces make few kinds of records (the pieces their keywords hold, those of them whole, their
// blanks, of which no more than 15 are counted), each remembered in a place of its own, found
// without a call.
class BoundMemo {
 public:
  BoundMemo(matcher::QaRecordScorer& scorer, std::size_t pieces)
      : m_scorer(scorer),
        m_pieces(pieces),
        m_answers(pieces <= kMostPieces ? std::size_t{1} << (2 * pieces + 4) : 0) {}
  bool mayChange(const QaLookup::Listed& r) {
    if (m_answers.empty()) return m_scorer.mayChange(r.whole, r.inside, r.blanks);
    std::uint32_t& answer = m_answers[r.inside | r.whole << m_pieces | r.blanks << 2 * m_pieces];
    if (answer >> 1 != m_list)
      answer = m_list << 1 | (m_scorer.mayChange(r.whole, r.inside, r.blanks) ? 1 : 0);
    return answer & 1;
  }
  void listChanged() { ++m_list; }

 private:
  static constexpr std::size_t kMostPieces = 4;
  matcher::QaRecordScorer& m_scorer;
  std::size_t m_pieces;
  std::vector<std::uint32_t> m_answers;  // the list's count of changes plus one, then the answer
  std::uint32_t m_list = 1;
};

}  // namespace

struct QaFileCache::Compiled {
  explicit Compiled(QaLookup l) : lookup(std::move(l)) {}
  const QaLookup lookup;
  std::mutex mutex;
  std::shared_ptr<const Source> wholeText;  // made when first needed

  // Offers the listed records to the scorer in file order, those that a bound from the key words
  // their keywords hold and from their words lets through. The bound is asked a few records ahead
  // while the list stays as it is, and those it lets through are asked for from memory, where they
  // lie far apart: first where each begins, then, a few turns on, its lines. Whenever the list may
  // have changed, the bound is asked again from the next record on.
  void offerInOrder(const std::vector<QaLookup::Listed>& records, std::size_t pieces,
                    matcher::QaRecordScorer& scorer) const {
    BoundMemo bound(scorer, pieces);
    constexpr std::size_t kWaiting = 8;             // records let through ahead, at the most
    constexpr std::size_t kLinesAhead = 3;          // turns ahead that a record's lines are asked for
    constexpr std::size_t kFarthest = 256;          // records asked ahead of the one offered, at the most
    std::array<std::uint32_t, kWaiting> waiting{};  // their places in `records`
    std::size_t first = 0, next = 0;                // the waiting ones, counted from the first ever
    const char* const textEnd = lookup.textPart().data() + lookup.textPart().size();
    const std::size_t n = records.size();
    for (std::size_t asked = 0, offered = 0; asked < n || first < next;) {
      for (; asked < n && next - first < kWaiting && asked < offered + kFarthest; ++asked) {
        const QaLookup::Listed& r = records[asked];
        if (!bound.mayChange(r)) continue;
        lookup.prefetchStart(r.record);
        waiting[next++ % kWaiting] = static_cast<std::uint32_t>(asked);
      }
      if (first == next) {
        offered = asked;
        continue;
      }
      if (first + kLinesAhead < next)
        lookup.prefetchLines(records[waiting[(first + kLinesAhead) % kWaiting]].record);
      offered = waiting[first++ % kWaiting];
      const auto [answerLine, keywordLine] = lookup.recordAt(records[offered].record);
      if (scorer.offer(answerLine, keywordLine, textEnd)) {
        bound.listChanged();
        asked = offered + 1;
        first = next;
      }
      ++offered;
    }
  }

  Answer answer(std::string_view sentence, const std::string& path) {
    // The library reads the sentence as a C string.
    sentence = sentence.substr(0, std::min(sentence.find('\0'), kSentenceLimit));
    if (lookup.regular()) {
      matcher::QaRecordScorer scorer(sentence);
      // Where the keywords list more than a quarter of the records, the whole text part is read as
      // quickly.
      const std::vector<std::string_view> pieces = piecesOf(scorer);
      if (const auto records = lookup.recordsHolding(pieces, lookup.recordCount() / 4)) {
        offerInOrder(*records, pieces.size(), scorer);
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
