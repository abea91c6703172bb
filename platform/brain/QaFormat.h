// What the readers of question-and-answer files and their compiler share, private to this folder:
// the compiled form's layout and its walk, the line walkers, the checks of a text part and the
// messages of a damaged file.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/brain/QaIndex.h"

namespace brain::qa {

constexpr std::size_t kNodeSize = 7;         // character, next sibling, word flag
constexpr std::size_t kKeywordNodeSize = 9;  // and the record count, before the offsets
constexpr std::uint32_t kNoSibling = 5;      // the position of the first node, nobody's sibling
constexpr std::uint64_t kMaxPosition = 0x7fffffff;

// The message of a fault at a line of the file (none when `line` is 0).
std::string named(std::string_view fileName, std::size_t line, const std::string& what);
// The message of a damaged compiled file.
std::string damaged(std::string_view fileName, const std::string& why);
std::string noRecordAt(std::string_view fileName, std::uint32_t offset);

// Walks the lines of a text as views into it; CR LF, LF and a lone CR each end a line, and a final
// line end adds no empty line. Each line's end is found in one look for either byte, sixteen bytes
// at a time where the machine has the instructions for it.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text) : m_text(text) {}

  bool next(std::string_view& line) {
    if (m_at >= m_text.size()) return false;
    const std::size_t end = lineEnd(m_at);
    line = m_text.substr(m_at, end - m_at);
    const bool pair = end + 1 < m_text.size() && m_text[end] == '\r' && m_text[end + 1] == '\n';
    m_at = end + (pair ? 2 : 1);
    return true;
  }
  // Where the next line begins (the text's size after the last line).
  std::size_t position() const { return std::min(m_at, m_text.size()); }

 private:
  // The first CR or LF at or after `from`, or the text's size.
  std::size_t lineEnd(std::size_t from) const {
    const char* const data = m_text.data();
    std::size_t at = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; m_text.size() - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
      if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (at < m_text.size() && data[at] != '\r' && data[at] != '\n') ++at;
    return at;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

// The next record's two lines, as the compiler takes them: false at the text's end, else whether
// they make a whole record (an "@" answer line and a keyword line, each within its limit).
enum class RecordLines { End, Whole, Damaged };
inline RecordLines nextRecord(LineWalker& walker, std::string_view& answer, std::string_view& keywords) {
  if (!walker.next(answer)) return RecordLines::End;
  keywords = {};
  // A keyword line is never an answer line: one beginning with "@" means the record's own keyword
  // line is missing.
  if (answer.empty() || answer[0] != '@' || answer.size() > kQaAnswerLineLimit || !walker.next(keywords) ||
      keywords.size() > kQaKeywordLineLimit || keywords.starts_with('@')) {
    return RecordLines::Damaged;
  }
  return RecordLines::Whole;
}

// Every line of a text, as LineWalker walks them.
std::vector<std::string_view> lineViews(std::string_view text);
// Lines read as records (an answer line and a keyword line each), trimmed, the "@" left out.
std::vector<QaRecord> recordsOf(const std::vector<std::string_view>& lines);

inline void checkSize(std::uint64_t size, std::string_view fileName) {
  if (size > kQaFileLimit) {
    throw QaFileError(
        named(fileName, 0, "the file is larger than " + std::to_string(kQaFileLimit >> 20) + " MB"));
  }
}

inline std::uint32_t readU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

inline std::uint16_t readU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Walks the nodes from the first to the index length, giving each its depth from the sibling
// positions: a node that some node on the current path names as its next sibling takes that
// node's place; any other node is the first child of the last one. The pending sibling positions
// along the path shrink with depth, so the nearest one is the only one a node can meet. Each
// keyword goes to `onKeyword` with its characters (good until the next call), the byte at which
// its record offsets begin and their number. Gives the index length.
template <typename OnKeyword>
std::uint32_t walkIndex(std::string_view b, std::string_view fileName, OnKeyword&& onKeyword) {
  checkSize(b.size(), fileName);
  if (b.size() < 4) throw QaFileError(damaged(fileName, "it is shorter than its length field"));
  const std::uint32_t length = readU32(b, 0);
  if (length < 4 || length > b.size()) {
    throw QaFileError(damaged(fileName, "its index length " + std::to_string(length) +
                                            " does not fit a file of " + std::to_string(b.size()) +
                                            " bytes"));
  }
  std::vector<std::uint32_t> siblings;  // by depth along the path: the next sibling's offset, 0 for none
  std::string word;                     // the path's characters
  std::vector<std::size_t> pending;     // depths of the nodes on the path with a sibling still ahead
  std::size_t at = 4;
  while (at < length) {
    const auto where = [&] { return "the node at byte " + std::to_string(at); };
    if (at + kNodeSize > length) throw QaFileError(damaged(fileName, where() + " runs past the index"));
    const char ch = b[at];
    const std::uint32_t siblingField = readU32(b, at + 1);
    const std::uint16_t flag = readU16(b, at + 5);
    if (flag > 1)
      throw QaFileError(damaged(fileName, where() + " has a word flag of " + std::to_string(flag)));
    std::size_t size = kNodeSize;
    std::uint16_t count = 0;
    if (flag == 1) {
      if (at + kKeywordNodeSize > length)
        throw QaFileError(damaged(fileName, where() + " runs past the index"));
      count = readU16(b, at + 7);
      if (count < 1 || count > kQaRecordsPerKeyword + 1) {
        throw QaFileError(damaged(fileName, where() + " has a record count of " + std::to_string(count)));
      }
      size = kKeywordNodeSize + 4 * std::size_t{count - 1u};
      if (at + size > length) throw QaFileError(damaged(fileName, where() + " runs past the index"));
    }
    std::uint32_t sibling = 0;
    if (siblingField != kNoSibling) {
      if (siblingField == 0 || siblingField - 1 <= at || siblingField - 1 >= length) {
        throw QaFileError(damaged(fileName, where() + " names a next sibling outside the index"));
      }
      sibling = siblingField - 1;
    }
    // Where the node stands on the path.
    if (!pending.empty() && siblings[pending.back()] < at) {
      throw QaFileError(damaged(fileName, "a next sibling does not name the start of a node"));
    }
    if (!pending.empty() && siblings[pending.back()] == at) {
      siblings.resize(pending.back());
      word.resize(pending.back());
      pending.pop_back();
    }
    if (sibling != 0) {
      if (!pending.empty() && sibling >= siblings[pending.back()]) {
        throw QaFileError(damaged(fileName, where() + " names a next sibling beyond its parent's"));
      }
      pending.push_back(siblings.size());
    }
    siblings.push_back(sibling);
    word += ch;
    if (word.size() > kQaKeywordLineLimit) {
      throw QaFileError(damaged(fileName, where() + " lies deeper than any keyword"));
    }
    if (flag == 1) onKeyword(std::string_view(word), at + kKeywordNodeSize, std::size_t{count - 1u});
    at += size;
  }
  if (!pending.empty())
    throw QaFileError(damaged(fileName, "a next sibling does not name the start of a node"));
  return length;
}

inline std::uint64_t below(std::size_t bit) {
  return bit >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bit) - 1;
}

// The "@" lines that start records in a compiled file's text part, checked to read as records, one
// bit a byte, with the number of such lines before each 64 bytes beside their bits. `regular` when
// every line ends with CR LF, every answer line begins with "@" and every keyword line with a
// blank, as the compiler writes them; then a record's number is the number of "@" lines before it,
// and each record's start and the blanks of its keyword line (no more than 255 counted) are kept.
struct TextPartRecords {
  struct Word {
    std::uint64_t starts = 0;
    std::uint32_t before = 0;
  };
  LargeTable<Word> words;
  LargeTable<std::uint32_t> recordStart;
  std::vector<std::uint8_t> blanks;
  std::size_t count = 0;
  bool regular = true;

  bool startsAt(std::uint32_t offset) const { return (words[offset >> 6].starts >> (offset & 63)) & 1; }
  // Of a line that startsAt.
  std::uint32_t recordAt(std::uint32_t offset) const {
    const Word& w = words[offset >> 6];
    return w.before + static_cast<std::uint32_t>(std::popcount(w.starts & below(offset & 63)));
  }
};

// Runs task(0) to task(count - 1): on the worker threads too when the text part has more than one
// chunk, that is when processors are free; otherwise one after the other on this thread, which
// then waits for no worker that the system keeps from running.
void runTasks(std::size_t chunks, std::size_t count, const std::function<void(std::size_t)>& task);
// Where the chunks a text part of `size` bytes is checked in begin, then its size.
std::vector<std::size_t> chunkBounds(std::size_t size);

// The line ends in a chunk: every LF, and every CR that no LF follows. A CR at the chunk's last
// byte is counted, and `crAtEnd` says so, for the chunk after it to tell.
struct LineEnds {
  std::size_t count = 0;
  bool crAtEnd = false;
};

// Counts them. Built for processors that count bits in one instruction and for the others.
__attribute__((target_clones("popcnt", "default"))) LineEnds countLineEnds(std::string_view chunk);

// A text part read as it is checked: asked to have the bytes up to a place in (it throws when they
// cannot be read).
using TextFill = std::function<void(std::size_t)>;

// Checks the text part in the chunks of `bounds`, whose line ends are counted in `ends` when they
// are more than one; a single chunk may be read as it is checked, through `fill`. `alongside`, when
// given, runs beside the chunks; when it leaves a failure in `alongsideFault`, that is thrown first.
TextPartRecords textPartRecords(std::string_view text, std::string_view fileName,
                                const std::vector<std::size_t>& bounds, std::vector<LineEnds> ends,
                                const std::function<void()>& alongside = {},
                                const std::exception_ptr* alongsideFault = nullptr,
                                const TextFill& fill = {});
// The same for a text part in memory, its line ends counted in the same chunks.
TextPartRecords textPartRecords(std::string_view text, std::string_view fileName);

// Where a keyword's record offsets first fail to ascend: the first that is not above the one
// before it, `count` when they all ascend.
inline std::size_t firstUnordered(const std::uint32_t* offsets, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    if (offsets[i] <= offsets[i - 1]) return i;
  }
  return count;
}

// A record listed by a keyword is kept as its number above the blanks of its keyword line, no
// more than 15 counted: a bound on a line's score falls as its words grow beyond five.
constexpr int kBlankBits = 4;
constexpr std::uint32_t kMostBlanks = (1u << kBlankBits) - 1;
// A regular record takes six bytes at the least, so the numbers fit beside the blanks.
static_assert(kQaFileLimit / 6 < (std::uint64_t{1} << (32 - kBlankBits)));

// The first of `count` record offsets that names no "@" line of the text part, `count` when each
// does; with `numbering`, each one before it is replaced by its record's number and blanks. Built
// for processors that count bits in one instruction and for the others; nothing here throws.
__attribute__((target_clones("popcnt", "default"))) std::size_t numberRecords(std::uint32_t* offsets,
                                                                              std::size_t count,
                                                                              std::size_t textSize,
                                                                              const TextPartRecords& records,
                                                                              bool numbering) noexcept;

// A file's bytes, checked against the size limit before and after they are read.
std::string readChecked(const std::filesystem::path& file);

// The index (or look-up) of compiled bytes, or nothing when they turn out to be text: a file that
// begins with "@" and fails as compiled is a text file.
template <typename Index = QaIndex>
std::optional<Index> indexOf(std::string bytes, std::string_view fileName) {
  const bool text = !bytes.empty() && bytes[0] == '@';
  try {
    return Index::read(std::move(bytes), fileName);
  } catch (const QaFileError&) {
    if (text) return std::nullopt;
    throw;
  }
}

}  // namespace brain::qa
