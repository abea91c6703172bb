// Question-and-answer files: the text form, the compiled form and the compilation.
#include "platform/brain/QaIndex.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "matcher/Parts.h"

namespace brain {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNodeSize = 7;         // character, next sibling, word flag
constexpr std::size_t kKeywordNodeSize = 9;  // and the record count, before the offsets
constexpr std::uint32_t kNoSibling = 5;      // the position of the first node, nobody's sibling
constexpr std::uint64_t kMaxPosition = 0x7fffffff;

std::string named(std::string_view fileName, std::size_t line, const std::string& what) {
  std::string out(fileName);
  if (line > 0) out += ", line " + std::to_string(line);
  return out + ": " + what;
}

std::string damaged(std::string_view fileName, const std::string& why) {
  return std::string(fileName) + " is a damaged compiled question-and-answer file: " + why;
}

std::string noRecordAt(std::string_view fileName, std::uint32_t offset) {
  return damaged(fileName,
                 "the record offset " + std::to_string(offset) + " names no \"@\" line of the text part");
}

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

std::vector<std::string_view> lineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  LineWalker walker(text);
  for (std::string_view line; walker.next(line);) lines.push_back(line);
  return lines;
}

void checkSize(std::uint64_t size, std::string_view fileName) {
  if (size > kQaFileLimit) {
    throw QaFileError(
        named(fileName, 0, "the file is larger than " + std::to_string(kQaFileLimit >> 20) + " MB"));
  }
}

// The `index`-th line (from 0) of lines read as records: an answer line or a keyword line within
// its limit.
void checkRecordLine(std::string_view line, std::size_t index, std::string_view fileName) {
  const bool answer = index % 2 == 0;
  const std::size_t limit = answer ? kQaAnswerLineLimit : kQaKeywordLineLimit;
  if (line.size() > limit) {
    throw QaFileError(named(fileName, index + 1,
                            std::string(answer ? "the answer line" : "the keyword line") +
                                " is longer than " + std::to_string(limit) + " characters"));
  }
}

void checkRecordCount(std::size_t lines, std::string_view fileName) {
  if (lines % 2 != 0) throw QaFileError(named(fileName, lines, "the last record has no keyword line"));
}

// Lines read as records: pairs of an answer line and a keyword line within their limits.
void checkRecordLines(const std::vector<std::string_view>& lines, std::string_view fileName) {
  for (std::size_t i = 0; i < lines.size(); ++i) checkRecordLine(lines[i], i, fileName);
  checkRecordCount(lines.size(), fileName);
}

std::vector<QaRecord> recordsOf(const std::vector<std::string_view>& lines) {
  std::vector<QaRecord> records;
  records.reserve(lines.size() / 2);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    records.push_back(
        {vel::trim(lines[i].substr(std::min<std::size_t>(1, lines[i].size()))), vel::trim(lines[i + 1])});
  }
  return records;
}

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

std::uint16_t readU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

void* allocateLargeTable(std::size_t bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  void* room = nullptr;
  if (bytes < kHugePage) {
    room = std::malloc(std::max<std::size_t>(bytes, 1));
  } else {
    const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    room = std::aligned_alloc(kHugePage, whole);
    if (room != nullptr) ::madvise(room, whole, MADV_HUGEPAGE);
  }
  if (room == nullptr) throw std::bad_alloc();
  return room;
}

std::vector<QaRecord> readQaText(std::string_view text, std::string_view fileName) {
  checkSize(text.size(), fileName);
  const auto lines = lineViews(text);
  checkRecordLines(lines, fileName);
  return recordsOf(lines);
}

std::string writeQaText(const std::vector<QaRecord>& records) {
  std::string out;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    const std::string where = "record " + std::to_string(i + 1);
    if (r.answer.find_first_of("\r\n") != std::string::npos ||
        r.keywords.find_first_of("\r\n") != std::string::npos) {
      throw QaFileError(where + ": an answer or keyword list holds a line break");
    }
    if (r.answer.size() + 1 > kQaAnswerLineLimit || r.keywords.size() + 1 > kQaKeywordLineLimit) {
      throw QaFileError(where + ": the answer line may hold " + std::to_string(kQaAnswerLineLimit) +
                        " characters and the keyword line " + std::to_string(kQaKeywordLineLimit));
    }
    out += '@';
    out += r.answer;
    out += "\r\n ";
    out += r.keywords;
    out += "\r\n";
  }
  return out;
}

QaForm qaFormOf(std::string_view head, std::uint64_t size, char atLength) {
  if (size < 10 || head.size() < 4) return QaForm::Text;
  const std::uint32_t length = readU32(head, 0);
  if (length >= 4 && length < size && atLength == '@') return QaForm::Compiled;
  if (head[0] == '@') return QaForm::Text;
  for (char c : head.substr(0, 4)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return QaForm::Compiled;
  }
  return QaForm::Text;
}

QaForm qaFormOf(std::string_view bytes) {
  char atLength = 0;
  if (bytes.size() >= 4) {
    const std::uint32_t length = readU32(bytes, 0);
    if (length < bytes.size()) atLength = bytes[length];
  }
  return qaFormOf(bytes.substr(0, 4), bytes.size(), atLength);
}

namespace {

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

// A line found by walkLines: where it begins and where its characters end, whether a CR LF ends it
// and its blanks.
struct FoundLine {
  std::size_t start;
  std::size_t end;
  bool crLf;
  std::size_t blanks;
};

// Which of 64 bytes are CRs, LFs and blanks, and which bytes are followed by an LF; the bytes past
// the text count as none of them.
struct BlockMasks {
  std::uint64_t cr = 0, lf = 0, lfAfter = 0, blank = 0;
};

[[gnu::always_inline]] inline BlockMasks blockMasks(std::string_view text, std::size_t at) {
  BlockMasks m;
  char padded[80];
  const char* bytes = text.data() + at;
  if (text.size() - at < 65) {
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, bytes, text.size() - at);
    bytes = padded;
  }
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i blank = _mm_set1_epi8(' ');
  const auto bits = [](__m128i equal, int k) {
    return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << (16 * k);
  };
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k + 1));
    m.cr |= bits(_mm_cmpeq_epi8(v, cr), k);
    m.lf |= bits(_mm_cmpeq_epi8(v, lf), k);
    m.lfAfter |= bits(_mm_cmpeq_epi8(next, lf), k);
    m.blank |= bits(_mm_cmpeq_epi8(v, blank), k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    m.cr |= std::uint64_t{bytes[i] == '\r'} << i;
    m.lf |= std::uint64_t{bytes[i] == '\n'} << i;
    m.lfAfter |= std::uint64_t{bytes[i + 1] == '\n'} << i;
    m.blank |= std::uint64_t{bytes[i] == ' '} << i;
  }
#endif
  return m;
}

inline std::uint64_t below(std::size_t bit) {
  return bit >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bit) - 1;
}

// Calls onLine with each line that begins in text[from, until), `from` being where a line begins,
// while it gives true. Lines end as LineWalker ends them (CR LF, LF, a lone CR, the text's end);
// they are found sixty-four bytes at a time, and their blanks counted from the blanks before each
// line end.
template <typename OnLine>
[[gnu::always_inline]] inline void walkLines(std::string_view text, std::size_t from, std::size_t until,
                                             OnLine&& onLine) {
  std::size_t start = from;
  std::size_t blanksBefore = 0;   // from the first block's start to this block's
  std::size_t blanksToStart = 0;  // the same to the line's start
  for (std::size_t base = from / 64 * 64; start < until && start < text.size(); base += 64) {
    const BlockMasks m = blockMasks(text, base);
    if (start > base)
      blanksToStart = blanksBefore + static_cast<std::size_t>(std::popcount(m.blank & below(start - base)));
    std::uint64_t ends = (m.lf | (m.cr & ~m.lfAfter)) & ~below(start > base ? start - base : 0);
    for (; ends != 0; ends &= ends - 1) {
      if (start >= until) return;
      const std::size_t e = base + static_cast<std::size_t>(std::countr_zero(ends));
      const bool crLf = e > start && text[e] == '\n' && text[e - 1] == '\r';
      const std::size_t blanksToEnd =
          blanksBefore + static_cast<std::size_t>(std::popcount(m.blank & below(e - base)));
      if (!onLine(FoundLine{start, crLf ? e - 1 : e, crLf, blanksToEnd - blanksToStart})) return;
      start = e + 1;
      blanksToStart = blanksToEnd;
    }
    blanksBefore += static_cast<std::size_t>(std::popcount(m.blank));
    if (base + 64 >= text.size()) break;
  }
  if (start < until && start < text.size())
    onLine(FoundLine{start, text.size(), false, blanksBefore - blanksToStart});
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

// Chunks start at multiples of the bytes of one word of "@" lines.
constexpr std::size_t kChunkAlign = 64;

// A chunk is worth its thread from a megabyte on: checking costs more a byte than the matching
// library's reading, whose parts are larger.
std::size_t chunkCount(std::size_t size) {
  return matcher::PartCount(std::uint64_t{size} * 4);
}

// Runs task(0) to task(count - 1): on the worker threads too when the text part has more than one
// chunk, that is when processors are free; otherwise one after the other on this thread, which
// then waits for no worker that the system keeps from running.
void runTasks(std::size_t chunks, std::size_t count, const std::function<void(std::size_t)>& task) {
  if (chunks > 1) return matcher::RunParts(count, task);
  for (std::size_t i = 0; i < count; ++i) task(i);
}

std::vector<std::size_t> chunkBounds(std::size_t size) {
  const std::size_t count = chunkCount(size);
  std::vector<std::size_t> bounds(count + 1, size);
  for (std::size_t i = 0; i < count; ++i)
    bounds[i] = matcher::PartBegin(size, i, count) / kChunkAlign * kChunkAlign;
  return bounds;
}

// The line ends in a chunk: every LF, and every CR that no LF follows. A CR at the chunk's last
// byte is counted, and `crAtEnd` says so, for the chunk after it to tell.
struct LineEnds {
  std::size_t count = 0;
  bool crAtEnd = false;
};

// Built for processors that count bits in one instruction and for the others.
__attribute__((target_clones("popcnt", "default"))) LineEnds countLineEnds(std::string_view chunk) {
  LineEnds ends;
  for (std::size_t base = 0; base < chunk.size(); base += 64) {
    const BlockMasks m = blockMasks(chunk, base);
    ends.count += static_cast<std::size_t>(std::popcount(m.lf | (m.cr & ~m.lfAfter)));
  }
  ends.crAtEnd = !chunk.empty() && chunk.back() == '\r';
  return ends;
}

// A text part read as it is checked: asked to have the bytes up to a place in (it throws when they
// cannot be read).
using TextFill = std::function<void(std::size_t)>;

// Checks the lines that begin in text[begin, end), the first of which has the number `line` (from
// 0), as textPartRecords does; the first fault goes to `fault`. Gives the number of the line after
// them. A chunk that starts the text part alone adds its records to `records` as they come, and
// may be read as it is checked through `fill`; otherwise their places are there already. Built for
// processors that count bits in one instruction and for the others.
__attribute__((target_clones("popcnt", "default"))) std::size_t checkChunk(
    std::string_view text, std::size_t begin, std::size_t end, std::size_t line, TextPartRecords& records,
    bool& regular, std::optional<QaFileError>& fault, const TextFill& fill = {}) {
  const bool adding = begin == 0 && end == text.size();
  const auto isLineEnd = [&](std::size_t p) {
    return text[p] == '\n' || (text[p] == '\r' && (p + 1 == text.size() || text[p + 1] != '\n'));
  };
  std::size_t first = 0;
  if (begin > 0) {
    std::size_t p = begin - 1;
    while (p < text.size() && !isLineEnd(p)) ++p;
    first = std::min(p + 1, text.size());
    if (p >= begin && p < text.size()) ++line;
  }
  // The "@" lines before each count's bytes, as far as the chunk has come; before the chunk, its
  // lines' records, in a regular text part.
  auto before = static_cast<std::uint32_t>((line + 1) / 2);
  std::size_t counted = begin / 64;  // the next word whose count is to be set
  const auto countTo = [&](std::size_t at) {
    for (; counted <= at / 64 && counted < records.words.size(); ++counted)
      records.words[counted].before = before;
  };
  const auto take = [&](const FoundLine& found) {
    const std::string_view l = text.substr(found.start, found.end - found.start);
    if (l.size() > kQaKeywordLineLimit) {
      try {
        checkRecordLine(l, line, "its text part");
      } catch (const QaFileError& e) {
        fault = e;
        return false;
      }
    }
    if (line % 2 == 0) {
      if (!l.empty() && l[0] == '@') {
        countTo(found.start);
        records.words[found.start >> 6].starts |= std::uint64_t{1} << (found.start & 63);
        ++before;
      } else {
        regular = false;
      }
      if (adding) {
        records.recordStart.push_back(static_cast<std::uint32_t>(found.start));
      } else if (line / 2 < records.recordStart.size()) {
        records.recordStart[line / 2] = static_cast<std::uint32_t>(found.start);
      }
    } else {
      if (l.empty() || l[0] != ' ') regular = false;
      const auto blanks = static_cast<std::uint8_t>(std::min<std::size_t>(found.blanks, 255));
      if (adding) {
        records.blanks.push_back(blanks);
      } else if (line / 2 < records.blanks.size()) {
        records.blanks[line / 2] = blanks;
      }
    }
    if (!found.crLf) regular = false;
    ++line;
    return true;
  };
  if (!fill) {
    walkLines(text, first, end, take);
  } else {
    // A piece at a time, each checked while it is fresh in the cache: the lines whose ends have
    // come in, up to the last, whose line end may still be on its way.
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    for (std::size_t start = first, seen = 0; start < end && seen < text.size();) {
      seen = std::min(text.size(), seen + kPiece);
      fill(seen);
      const bool all = seen == text.size();
      bool faulty = false;
      walkLines(text.substr(0, seen), start, end, [&](const FoundLine& found) {
        if (!all && found.end + 1 >= seen) return false;
        if (!take(found)) return !(faulty = true);
        start = found.end + (found.crLf ? 2 : 1);
        return true;
      });
      if (faulty) break;
    }
  }
  countTo(end - 1);
  return line;
}

// Checks the text part in the chunks of `bounds`, whose line ends are counted in `ends` when they
// are more than one; a single chunk may be read as it is checked, through `fill`. `alongside`, when
// given, runs beside the chunks; when it leaves a failure in `alongsideFault`, that is thrown first.
TextPartRecords textPartRecords(std::string_view text, std::string_view fileName,
                                const std::vector<std::size_t>& bounds, std::vector<LineEnds> ends,
                                const std::function<void()>& alongside = {},
                                const std::exception_ptr* alongsideFault = nullptr,
                                const TextFill& fill = {}) {
  const std::size_t chunks = bounds.size() - 1;
  std::vector<std::size_t> linesBefore(chunks + 1, 0);
  for (std::size_t i = 0; i < chunks; ++i) {
    if (ends[i].crAtEnd && bounds[i + 1] < text.size() && text[bounds[i + 1]] == '\n') --ends[i].count;
    linesBefore[i + 1] = linesBefore[i] + ends[i].count;
  }
  const bool unended = !text.empty() && text.back() != '\r' && text.back() != '\n';
  std::size_t lines = linesBefore[chunks] + (unended ? 1 : 0);
  TextPartRecords records;
  records.words.resize(text.size() / 64 + 1);
  if (chunks > 1) {
    records.recordStart.resize((lines + 1) / 2);
    records.blanks.resize((lines + 1) / 2);
  } else {
    records.recordStart.reserve(text.size() / 64);
    records.blanks.reserve(text.size() / 64);
  }
  std::vector<std::optional<QaFileError>> faults(chunks);
  std::vector<char> regular(chunks, 1);
  // What runs alongside is the longest single task: it is taken first.
  const std::size_t first = alongside ? 1 : 0;
  runTasks(chunks, chunks + first, [&](std::size_t task) {
    if (task < first) return alongside();
    const std::size_t i = task - first;
    bool r = true;
    if (bounds[i] < bounds[i + 1]) {
      const std::size_t after = checkChunk(text, bounds[i], bounds[i + 1], linesBefore[i], records, r,
                                           faults[i], chunks == 1 ? fill : TextFill());
      if (chunks == 1) lines = after;
    }
    regular[i] = r;
  });
  if (alongsideFault && *alongsideFault) std::rethrow_exception(*alongsideFault);
  for (const auto& fault : faults) {
    if (fault) throw QaFileError(damaged(fileName, fault->description()));
  }
  try {
    checkRecordCount(lines, "its text part");
  } catch (const QaFileError& e) {
    throw QaFileError(damaged(fileName, e.description()));
  }
  records.count = lines / 2;
  records.regular = std::find(regular.begin(), regular.end(), 0) == regular.end();
  return records;
}

// The same for a text part in memory, its line ends counted in the same chunks.
TextPartRecords textPartRecords(std::string_view text, std::string_view fileName) {
  const auto bounds = chunkBounds(text.size());
  std::vector<LineEnds> ends(bounds.size() - 1);
  if (ends.size() > 1) {
    matcher::RunParts(ends.size(), [&](std::size_t i) {
      ends[i] = countLineEnds(text.substr(bounds[i], bounds[i + 1] - bounds[i]));
    });
  }
  return textPartRecords(text, fileName, bounds, std::move(ends));
}

// Where a keyword's record offsets first fail to ascend: the first that is not above the one
// before it, `count` when they all ascend.
std::size_t firstUnordered(const std::uint32_t* offsets, std::size_t count) {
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
// does; with `numbering`, each one before it is replaced by its record's number and blanks. The bits of the
// offsets further on are asked for from memory ahead, as the offsets fall anywhere in the text.
// Built for processors that count bits in one instruction and for the others; nothing here throws.
__attribute__((target_clones("popcnt", "default"))) std::size_t numberRecords(std::uint32_t* offsets,
                                                                              std::size_t count,
                                                                              std::size_t textSize,
                                                                              const TextPartRecords& records,
                                                                              bool numbering) noexcept {
  constexpr std::size_t kAhead = 24;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count && offsets[i + kAhead] < textSize)
      __builtin_prefetch(records.words.data() + (offsets[i + kAhead] >> 6));
    const std::uint32_t o = offsets[i];
    if (o >= textSize || !records.startsAt(o)) return i;
    if (numbering) {
      const std::uint32_t record = records.recordAt(o);
      offsets[i] = (record << kBlankBits) | std::min<std::uint32_t>(records.blanks[record], kMostBlanks);
    }
  }
  return count;
}

// Each of a keyword's record offsets names the "@" line of a record, and they ascend; the first
// fault in their order is told, as the look-up's reader tells it.
void checkRecordOffsets(std::vector<std::uint32_t>& offsets, std::size_t textSize,
                        const TextPartRecords& records, std::string_view fileName) {
  const std::size_t unordered = firstUnordered(offsets.data(), offsets.size());
  const std::size_t unnamed = numberRecords(offsets.data(), offsets.size(), textSize, records, false);
  if (unordered <= unnamed && unordered < offsets.size())
    throw QaFileError(damaged(fileName, "the records of a keyword are not in ascending order"));
  if (unnamed < offsets.size()) throw QaFileError(noRecordAt(fileName, offsets[unnamed]));
}

}  // namespace

QaIndex QaIndex::read(std::string bytes, std::string_view fileName) {
  QaIndex index;
  const std::string_view b(bytes);
  std::vector<std::pair<std::size_t, std::size_t>> lists;  // by keyword, where its offsets stand
  const std::uint32_t length =
      walkIndex(b, fileName, [&](std::string_view word, std::size_t at, std::size_t n) {
        index.m_keywords.push_back({std::string(word), {}});
        lists.emplace_back(at, n);
      });
  const std::string_view text = b.substr(length);
  const TextPartRecords records = textPartRecords(text, fileName);
  for (std::size_t k = 0; k < lists.size(); ++k) {
    const auto [at, n] = lists[k];
    auto& offsets = index.m_keywords[k].offsets;
    offsets.reserve(n);
    for (std::size_t i = 0; i < n; ++i) offsets.push_back(readU32(b, at + 4 * i));
    checkRecordOffsets(offsets, text.size(), records, fileName);
  }
  index.m_indexLength = length;
  index.m_bytes = std::move(bytes);
  return index;
}

namespace {

// Keywords are found by the two characters and by the three characters at each place in them: the
// pairs a bucket each, the threes by their hash, few keywords to a bucket, so that few are read
// for a piece.
constexpr std::size_t kPairBuckets = std::size_t{1} << 16;
constexpr std::size_t kPieceBuckets = 2 * kPairBuckets;

// The bucket of the two characters at `at`.
std::size_t pairBucket(const char* at) {
  return static_cast<unsigned char>(at[0]) | (std::size_t{static_cast<unsigned char>(at[1])} << 8);
}

// The bucket of the three characters at `at`.
std::size_t threeBucket(const char* at) {
  const std::uint32_t chars = static_cast<unsigned char>(at[0]) |
                              (std::uint32_t{static_cast<unsigned char>(at[1])} << 8) |
                              (std::uint32_t{static_cast<unsigned char>(at[2])} << 16);
  return kPairBuckets + ((chars * 2654435761u) >> 16);
}

}  // namespace

namespace {

// Reads `size` bytes at `offset` of the open file; false when fewer come.
bool readAt(int fd, char* into, std::size_t size, std::uint64_t offset) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs `task` and keeps what it throws.
template <typename Task>
void keepFailure(std::exception_ptr& failure, Task&& task) {
  try {
    task();
  } catch (...) {
    failure = std::current_exception();
  }
}

}  // namespace

QaLookup QaLookup::read(int fd, std::uint64_t size, std::string_view fileName) {
  checkSize(size, fileName);
  QaLookup lookup;
  lookup.m_size = static_cast<std::size_t>(size);
  lookup.m_bytes.reset(static_cast<char*>(allocateLargeTable(lookup.m_size + 1)));
  char* const data = lookup.m_bytes.get();
  const auto cannotRead = [&] {
    return vel::VelError(vel::kErrPathFileAccess, "Cannot read " + std::string(fileName));
  };
  // The file is read in parts at once, the text part in the chunks it is checked in, whose line
  // ends are counted as they come in.
  std::uint32_t length = 0;
  if (size >= 4) {
    if (!readAt(fd, data, 4, 0)) throw cannotRead();
    length = readU32(std::string_view(data, 4), 0);
  }
  const bool laidOut = length >= 4 && length <= size;
  const std::size_t textSize = laidOut ? lookup.m_size - length : 0;
  const auto bounds = chunkBounds(textSize);
  const std::size_t chunks = bounds.size() - 1;
  const std::size_t headParts =
      laidOut ? std::min(chunks, 1 + length * chunks / std::max<std::size_t>(textSize, 1)) : 1;
  const std::size_t head = laidOut ? length : lookup.m_size;
  std::vector<LineEnds> ends(chunks);
  std::vector<char> complete(headParts + chunks, 1);
  // The nodes are walked, each keyword's place and number of record offsets kept; a fault of the
  // index goes first. An index read in one part is walked as soon as it is in, beside the text
  // part's reading; one read in more, beside the text part's checking.
  const std::string_view b(data, lookup.m_size);
  std::exception_ptr indexFault;
  std::vector<std::uint32_t> listFirst;  // by keyword, its first listing
  std::vector<std::uint32_t> listAt;     // and where its record offsets begin in the file
  LargeTable<std::uint32_t>& listings = lookup.m_listRecords;
  const std::function<void()> walk = [&] {
    keepFailure(indexFault, [&] {
      std::size_t total = 0;
      walkIndex(b, fileName, [&](std::string_view word, std::size_t at, std::size_t n) {
        lookup.m_wordStart.push_back(static_cast<std::uint32_t>(lookup.m_words.size()));
        lookup.m_words += word;
        lookup.m_words += '\n';
        listAt.push_back(static_cast<std::uint32_t>(at));
        listFirst.push_back(static_cast<std::uint32_t>(total));
        total += n;
      });
      lookup.m_wordStart.push_back(static_cast<std::uint32_t>(lookup.m_words.size()));
      listFirst.push_back(static_cast<std::uint32_t>(total));
      listings.resize(total);
    });
  };
  const bool walkWhileReading = laidOut && headParts == 1;
  runTasks(chunks, headParts + chunks, [&](std::size_t i) {
    if (i < headParts) {
      const std::size_t from = matcher::PartBegin(head, i, headParts);
      const std::size_t to = matcher::PartBegin(head, i + 1, headParts);
      complete[i] = readAt(fd, data + from, to - from, from);
      if (walkWhileReading && complete[i]) walk();
      return;
    }
    if (chunks == 1) return;  // read as it is checked
    const std::size_t c = i - headParts;
    char* const at = data + head + bounds[c];
    const std::size_t n = bounds[c + 1] - bounds[c];
    // A piece at a time, its line ends counted while it is fresh in the cache; a CR LF split
    // between two pieces is one line end.
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    for (std::size_t done = 0; done < n && complete[i];) {
      const std::size_t piece = std::min(kPiece, n - done);
      complete[i] = readAt(fd, at + done, piece, head + bounds[c] + done);
      if (!complete[i]) break;
      const LineEnds counted = countLineEnds(std::string_view(at + done, piece));
      if (ends[c].crAtEnd && at[done] == '\n') --ends[c].count;
      ends[c].count += counted.count;
      ends[c].crAtEnd = counted.crAtEnd;
      done += piece;
    }
  });
  std::size_t filled = 0;  // of a text part read as it is checked
  const TextFill fill = [&](std::size_t upTo) {
    if (!readAt(fd, data + head + filled, upTo - filled, head + filled)) throw cannotRead();
    filled = upTo;
  };
  if (std::find(complete.begin(), complete.end(), 0) != complete.end()) throw cannotRead();
  if (!laidOut) walkIndex(b, fileName, [](std::string_view, std::size_t, std::size_t) {});  // throws

  const std::string_view text = b.substr(length);
  TextPartRecords records = textPartRecords(text, fileName, bounds, std::move(ends),
                                            walkWhileReading ? std::function<void()>() : walk, &indexFault,
                                            chunks == 1 ? fill : TextFill());

  // The offsets are taken out, seen to ascend, checked and numbered in parts at once, each part
  // whole keywords; the first fault in the keywords' order is the one told.
  const std::size_t parts = std::max<std::size_t>(1, std::min(chunks, listings.size()));
  std::vector<std::size_t> unnamed(parts, SIZE_MAX);    // by part, its first offset that names no record
  std::vector<std::size_t> unordered(parts, SIZE_MAX);  // and its first below the one before it
  const auto partKeyword = [&](std::size_t p) {
    const auto first = static_cast<std::uint32_t>(matcher::PartBegin(listings.size(), p, parts));
    return static_cast<std::size_t>(std::lower_bound(listFirst.begin(), listFirst.end() - 1, first) -
                                    listFirst.begin());
  };
  runTasks(chunks, parts, [&](std::size_t p) {
    const std::size_t lastKeyword = partKeyword(p + 1);
    for (std::size_t k = partKeyword(p); k < lastKeyword; ++k) {
      const std::size_t n = listFirst[k + 1] - listFirst[k];
      std::uint32_t* const list = listings.data() + listFirst[k];
      const std::size_t at = listAt[k];
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(list, b.data() + at, 4 * n);
      } else {
        for (std::size_t i = 0; i < n; ++i) list[i] = readU32(b, at + 4 * i);
      }
      if (unordered[p] == SIZE_MAX) {
        if (const std::size_t i = firstUnordered(list, n); i < n) unordered[p] = listFirst[k] + i;
      }
    }
    const std::size_t from = listFirst[partKeyword(p)];
    const std::size_t to = listFirst[lastKeyword];
    const std::size_t bad =
        numberRecords(listings.data() + from, to - from, text.size(), records, records.regular);
    if (bad < to - from) unnamed[p] = from + bad;
  });
  const std::size_t firstOutOfOrder = *std::min_element(unordered.begin(), unordered.end());
  const std::size_t firstUnnamed = *std::min_element(unnamed.begin(), unnamed.end());
  if (firstOutOfOrder <= firstUnnamed && firstOutOfOrder != SIZE_MAX)
    throw QaFileError(damaged(fileName, "the records of a keyword are not in ascending order"));
  if (firstUnnamed != SIZE_MAX) throw QaFileError(noRecordAt(fileName, listings[firstUnnamed]));
  if (!records.regular) listings = {};
  lookup.m_listFirst = std::move(listFirst);
  lookup.m_recordCount = records.count;
  lookup.m_regular = records.regular;
  lookup.m_indexLength = length;
  if (records.regular) {
    lookup.m_recordStart = std::move(records.recordStart);
  }
  return lookup;
}

// Every keyword under the bucket of each two characters it holds, once a bucket.
void QaLookup::indexPieces() const {
  const auto keywords = static_cast<std::uint32_t>(m_wordStart.size() - 1);
  std::vector<std::uint32_t> last(kPieceBuckets, keywords);  // the keyword last put in each bucket
  const auto eachPiece = [&](auto&& use) {
    std::fill(last.begin(), last.end(), keywords);
    for (std::uint32_t k = 0; k < keywords; ++k) {
      const std::string_view w = keyword(k);
      for (std::size_t i = 0; i + 2 <= w.size(); ++i) {
        const std::size_t pair = pairBucket(w.data() + i);
        if (last[pair] != k) use(pair, k);
        last[pair] = k;
        if (i + 3 > w.size()) continue;
        const std::size_t three = threeBucket(w.data() + i);
        if (last[three] != k) use(three, k);
        last[three] = k;
      }
    }
  };
  auto& start = m_pieces->bucketStart;
  auto& words = m_pieces->bucketWords;
  start.assign(kPieceBuckets + 1, 0);
  eachPiece([&](std::size_t bucket, std::uint32_t) { ++start[bucket + 1]; });
  for (std::size_t i = 0; i < kPieceBuckets; ++i) start[i + 1] += start[i];
  words.resize(start.back());
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  eachPiece([&](std::size_t bucket, std::uint32_t k) { words[next[bucket]++] = k; });
}

namespace {

// The first place from `from` on where `piece` stands in `text`: sixteen places at a time by its
// first two characters.
std::size_t findPiece(std::string_view text, std::string_view piece, std::size_t from) {
#if defined(__SSE2__)
  if (!piece.empty()) {
    const __m128i first = _mm_set1_epi8(piece[0]);
    const __m128i second = _mm_set1_epi8(piece.size() > 1 ? piece[1] : '\0');
    for (; from + 17 <= text.size(); from += 16) {
      const char* const at = text.data() + from;
      __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), first);
      if (piece.size() > 1) {
        equal = _mm_and_si128(
            equal, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), second));
      }
      for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(equal)); mask != 0; mask &= mask - 1) {
        const std::size_t place = from + static_cast<std::size_t>(std::countr_zero(mask));
        if (text.compare(place, piece.size(), piece) == 0) return place;
      }
    }
  }
#endif
  return text.find(piece, std::min(from, text.size() + 1));
}

}  // namespace

// Pieces looked for without the index of pieces before it is built: about as long as building it
// takes.
constexpr std::size_t kSoughtBeforeIndex = 32;

// Once the index of pieces is built, a piece of two characters is looked for in the keywords of
// its bucket, all of which hold it; a longer one in the keywords of the emptiest bucket of its
// three-character pieces. A shorter one, and any before then, in all the keywords.
template <typename Found>
void QaLookup::keywordsHolding(std::string_view piece, Found&& found) const {
  Pieces& pieces = *m_pieces;
  bool indexed = pieces.ready.load(std::memory_order_acquire);
  if (!indexed && piece.size() >= 2 && pieces.sought.fetch_add(1) + 1 >= kSoughtBeforeIndex) {
    std::call_once(pieces.built, [&] {
      indexPieces();
      pieces.ready.store(true, std::memory_order_release);
    });
    indexed = true;
  }
  if (indexed && piece.size() >= 2) {
    const auto& start = pieces.bucketStart;
    const bool pair = piece.size() == 2;
    std::size_t best = pair ? pairBucket(piece.data()) : threeBucket(piece.data());
    for (std::size_t i = 1; !pair && i + 3 <= piece.size(); ++i) {
      const std::size_t bucket = threeBucket(piece.data() + i);
      if (start[bucket + 1] - start[bucket] < start[best + 1] - start[best]) best = bucket;
    }
    for (std::uint32_t i = start[best]; i < start[best + 1]; ++i) {
      const std::uint32_t k = pieces.bucketWords[i];
      if (pair || keyword(k).find(piece) != std::string_view::npos) found(k);
    }
    return;
  }
  const std::string_view words(m_words);
  for (std::size_t at = findPiece(words, piece, 0); at != std::string_view::npos;
       at = findPiece(words, piece, at + 1)) {
    const auto k = static_cast<std::uint32_t>(
        std::upper_bound(m_wordStart.begin(), m_wordStart.end(), static_cast<std::uint32_t>(at)) -
        m_wordStart.begin() - 1);
    const std::size_t end = m_wordStart[k + 1] - 1;  // the keyword's line feed
    if (at + piece.size() <= end) found(k);
    at = std::max(at, end);
  }
}

namespace {

// Listings packed as the record's number and blanks above a byte that holds the piece's number and, in its
// lowest bit, whether the keyword is the piece itself: sorted as numbers, they are in file order.
constexpr int kListingShift = 8;
constexpr std::uint64_t kWholeBit = 1;

// Sorts listings by their records' numbers, below `records`, in as few passes over them as the
// numbers' bits need, up to eleven bits a pass; a record's blanks go with its number.
void sortByRecord(std::vector<std::uint64_t>& listings, std::size_t records) {
  if (listings.size() < 256) {
    std::sort(listings.begin(), listings.end());
    return;
  }
  constexpr int kMostBits = 11;
  const int bits = std::max(1, static_cast<int>(std::bit_width(records)));
  const int passes = (bits + kMostBits - 1) / kMostBits;
  const int passBits = (bits + passes - 1) / passes;
  const std::size_t buckets = std::size_t{1} << passBits;
  std::vector<std::uint64_t> moved(listings.size());
  std::vector<std::uint32_t> places(buckets);
  constexpr int kFirst = kListingShift + kBlankBits;
  for (int shift = kFirst; shift < kFirst + bits; shift += passBits) {
    std::fill(places.begin(), places.end(), 0);
    for (const std::uint64_t l : listings) ++places[(l >> shift) & (buckets - 1)];
    if (std::find(places.begin(), places.end(), listings.size()) != places.end()) continue;  // one for all
    std::uint32_t sum = 0;
    for (auto& place : places) sum += std::exchange(place, sum);
    for (const std::uint64_t l : listings) moved[places[(l >> shift) & (buckets - 1)]++] = l;
    listings.swap(moved);
  }
  // Within one record the order is of no account; its listings are merged.
}

}  // namespace

// Listings in a cache line, and how many of a keyword's are asked for from memory ahead of their
// reading (the processor follows a longer list by itself).
constexpr std::uint32_t kListingsInLine = 64 / sizeof(std::uint32_t);
constexpr std::uint32_t kListingsAsked = 64 * kListingsInLine;

std::optional<std::vector<QaLookup::Listed>> QaLookup::recordsHolding(
    const std::vector<std::string_view>& pieces, std::size_t limit) const {
  // The keywords found, each with its mark, and then their listings, taken out at once.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> found;
  std::size_t total = 0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::uint64_t bits = std::min<std::uint64_t>(p, 127) << 1;
    bool over = false;
    keywordsHolding(pieces[p], [&](std::uint32_t k) {
      const std::uint32_t first = m_listFirst[k], end = m_listFirst[k + 1];
      if (over || total + (end - first) > limit) {
        over = true;
        return;
      }
      total += end - first;
      found.emplace_back(k, bits | (keyword(k).size() == pieces[p].size() ? kWholeBit : 0));
      // The listings are asked for from memory while the other keywords are looked for.
      for (std::uint32_t i = first; i < end && i < first + kListingsAsked; i += kListingsInLine)
        __builtin_prefetch(m_listRecords.data() + i);
    });
    if (over) return std::nullopt;
  }
  std::vector<std::uint64_t> listings(total);
  std::uint64_t* out = listings.data();
  for (const auto& [k, mark] : found) {
    for (std::uint32_t i = m_listFirst[k]; i < m_listFirst[k + 1]; ++i)
      *out++ = (std::uint64_t{m_listRecords[i]} << kListingShift) | mark;
  }
  sortByRecord(listings, m_recordCount);
  std::vector<Listed> records;
  records.reserve(listings.size());
  for (const std::uint64_t l : listings) {
    const auto record = static_cast<std::uint32_t>(l >> (kListingShift + kBlankBits));
    if (records.empty() || records.back().record != record)
      records.push_back({record, static_cast<std::uint32_t>((l >> kListingShift) & kMostBlanks), 0, 0});
    const std::size_t piece = (l & 0xff) >> 1;
    if (piece >= 64) continue;
    records.back().inside |= std::uint64_t{1} << piece;
    if (l & kWholeBit) records.back().whole |= std::uint64_t{1} << piece;
  }
  return records;
}

std::pair<std::string_view, std::string_view> QaLookup::recordAt(std::uint32_t record) const {
  // Each line is ended by CR LF, and no other line feed or carriage return stands in it: the
  // keyword line follows the first line feed, and ends at the next.
  const std::string_view text = textPart();
  const std::size_t start = m_recordStart[record];
  const std::size_t keywords = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', keywords);
  return {text.substr(start, keywords - 2 - start), text.substr(keywords, end - 1 - keywords)};
}

void QaLookup::prefetchLines(std::uint32_t record) const {
  // An answer of a sentence or two and its keywords: three cache lines.
  const char* const start = textPart().data() + m_recordStart[record];
  const char* const end = m_bytes.get() + m_size;
  for (const char* at = start; at < end && at < start + 192; at += 64) __builtin_prefetch(at);
}

std::size_t QaLookup::memorySize() const {
  return sizeof *this + m_size + m_words.capacity() +
         sizeof(std::uint32_t) * (m_wordStart.capacity() + m_listFirst.capacity() + m_listRecords.capacity() +
                                  m_recordStart.capacity() + kPieceBuckets + 1 + 2 * m_words.size());
}

std::vector<QaRecord> QaIndex::records() const {
  return recordsOf(lineViews(textPart()));
}

namespace {

// The first bytes of a file and its form, without reading a text file whole.
QaForm formOfFile(const fs::path& file, std::uint64_t& size) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) throw vel::VelError(vel::kErrFileNotFound, "File not found: " + file.string());
    throw vel::VelError(vel::kErrPathFileAccess, "Cannot open " + file.string());
  }
  char head[4] = {};
  char atLength = 0;
  std::error_code ec;
  size = fs::file_size(file, ec);
  const ssize_t got = ec ? -1 : ::pread(fd, head, sizeof head, 0);
  if (got == 4) {
    const std::uint32_t length = readU32(std::string_view(head, 4), 0);
    if (length < size && ::pread(fd, &atLength, 1, length) != 1) atLength = 0;
  }
  ::close(fd);
  if (got < 0) throw vel::VelError(vel::kErrPathFileAccess, "Cannot read " + file.string());
  return qaFormOf(std::string_view(head, static_cast<std::size_t>(got)), size, atLength);
}

std::string readChecked(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (!ec) checkSize(size, file.string());
  std::string bytes = vel::readWholeFile(file);
  checkSize(bytes.size(), file.string());
  return bytes;
}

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

template <typename Index>
std::optional<Index> readCompiled(const fs::path& file) {
  std::uint64_t size = 0;
  if (formOfFile(file, size) == QaForm::Text) return std::nullopt;
  return indexOf<Index>(readChecked(file), file.string());
}

}  // namespace

std::optional<QaIndex> readQaIndex(const fs::path& file) {
  return readCompiled<QaIndex>(file);
}

std::optional<QaLookup> readQaLookup(const fs::path& file) {
  std::uint64_t size = 0;
  if (formOfFile(file, size) == QaForm::Text) return std::nullopt;
  checkSize(size, file.string());
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) throw vel::VelError(vel::kErrFileNotFound, "File not found: " + file.string());
    throw vel::VelError(vel::kErrPathFileAccess, "Cannot open " + file.string());
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  try {
    return QaLookup::read(fd, size, file.string());
  } catch (const QaFileError&) {
    // A file that begins with "@" and fails as compiled is a text file.
    char first = 0;
    if (::pread(fd, &first, 1, 0) == 1 && first == '@') return std::nullopt;
    throw;
  }
}

QaFileContents readQaFile(const fs::path& file) {
  const std::string bytes = readChecked(file);
  if (qaFormOf(bytes) == QaForm::Compiled) {
    if (auto index = indexOf(bytes, file.string())) return {index->records(), true};
  }
  return {readQaText(bytes, file.string()), false};
}

// ---------------------------------------------------------------------------------------------
// The compilation

namespace {

constexpr const char* kExtracting = "Current Step: Extracting Questions";
constexpr const char* kIndexingAnswers = "Current Step: Indexing Answers";
constexpr const char* kFindingWords = "Finding unique words";
constexpr const char* kSorting = "Sorting word list";
constexpr const char* kIndexingWords = "Current Step: Indexing Word List";
constexpr const char* kSaving = "Current Step: Saving Results";

struct Cancelled {};

// Reports progress when it changes and stops the compilation when it is cancelled.
class Progress {
 public:
  explicit Progress(const QaCompileControl& control) : m_control(control) {}
  void set(int overall, int step, const char* label) {
    if (m_control.cancel && m_control.cancel->load(std::memory_order_relaxed)) throw Cancelled{};
    if (overall == m_state.overall && step == m_state.step && label == m_state.label.data()) return;
    m_state = {overall, step, label};
    if (m_control.progress) m_control.progress(m_state);
  }
  // The end: reported whatever the cancel flag says, since nothing is left to stop.
  void finish() {
    m_state = {10, 100, kSaving};
    if (m_control.progress) m_control.progress(m_state);
  }
  void step(std::size_t done, std::size_t total) {
    set(m_state.overall, total ? static_cast<int>(done * 100 / total) : 100, m_state.label.data());
  }

 private:
  const QaCompileControl& m_control;
  QaCompileProgress m_state{-1, -1, {}};
};

// The distinct keywords in order of first appearance, numbered from 0, their bytes one after the
// other in one store, looked up through an open table. Each slot holds a keyword's first eight
// bytes, its size and part of its hash beside its number, so that a probe settles a short keyword
// without leaving the table. A word's slot is asked for from memory when the word is found
// (probe), and looked at later (findOrAdd), so that the words of a line are fetched together.
class WordTable {
 public:
  // A word to look up, with what the table compares.
  struct Probe {
    const char* word;
    std::uint32_t size;
    std::uint32_t check;  // the hash's upper bits and the size
    std::uint64_t head;
    std::uint64_t hash;
  };

  WordTable() : m_at{0}, m_slots(kFirstSlots) {}

  // The probe of the `size` bytes at `word`, inside a text that ends at `limit`; the word's first
  // slot is asked for from memory.
  Probe probe(const char* word, std::size_t size, const char* limit) const {
    const std::uint64_t head = load(word, std::min<std::size_t>(size, 8), limit);
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ULL;
    std::uint64_t h = (head ^ size) * kMix;
    for (std::size_t i = 8; i < size; i += 8) {
      h ^= h >> 32;
      h = (h ^ load(word + i, std::min<std::size_t>(size - i, 8), limit)) * kMix;
    }
    h ^= h >> 29;
    __builtin_prefetch(&m_slots[h & m_mask]);
    return {word, static_cast<std::uint32_t>(size),
            static_cast<std::uint32_t>((h >> 32) & 0xffff0000) | static_cast<std::uint32_t>(size), head, h};
  }

  // The number of the probed word, which is added when it is new.
  std::uint32_t findOrAdd(const Probe& p) {
    for (std::size_t i = p.hash & m_mask;; i = (i + 1) & m_mask) {
      Slot& slot = m_slots[i];
      if (slot.number == 0) {
        const auto number = static_cast<std::uint32_t>(size());
        slot = {p.head, p.check, number + 1};
        m_store.append(p.word, p.size);
        m_at.push_back(static_cast<std::uint32_t>(m_store.size()));
        if (size() > m_growAt) grow();
        return number;
      }
      if (slot.check == p.check && slot.head == p.head &&
          (p.size <= 8 ||
           std::memcmp(m_store.data() + m_at[slot.number - 1] + 8, p.word + 8, p.size - 8) == 0)) {
        return slot.number - 1;
      }
    }
  }

  std::size_t size() const { return m_at.size() - 1; }
  std::string_view word(std::uint32_t number) const {
    return {m_store.data() + m_at[number], m_at[number + 1] - m_at[number]};
  }

 private:
  struct Slot {
    std::uint64_t head = 0;
    std::uint32_t check = 0;
    std::uint32_t number = 0;  // the keyword's number plus one, 0 for a free slot
  };
  static constexpr std::size_t kFirstSlots = 1024;

  // `n` (at most eight) bytes from `at`, the first in the lowest byte, zeros above them. Eight
  // bytes are read at once where the text goes on that far.
  static std::uint64_t load(const char* at, std::size_t n, const char* limit) {
    std::uint64_t v = 0;
    if (limit - at >= 8) {
      std::memcpy(&v, at, 8);
      if constexpr (std::endian::native == std::endian::little) {
        return n == 8 ? v : v & ((std::uint64_t{1} << (8 * n)) - 1);
      }
      v = 0;
    }
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    return v;
  }

  // Twice the slots, once three quarters are taken.
  void grow() {
    std::vector<Slot> old(2 * m_slots.size());
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    m_growAt = m_slots.size() / 4 * 3;
    const char* const limit = m_store.data() + m_store.size();
    for (const Slot& slot : old) {
      if (slot.number == 0) continue;
      const std::string_view w = word(slot.number - 1);
      std::size_t i = probe(w.data(), w.size(), limit).hash & m_mask;
      while (m_slots[i].number != 0) i = (i + 1) & m_mask;
      m_slots[i] = slot;
    }
  }

  std::string m_store;
  std::vector<std::uint32_t> m_at;  // where each keyword begins in the store, then the store's end
  std::vector<Slot> m_slots;
  std::size_t m_mask = kFirstSlots - 1;
  std::size_t m_growAt = kFirstSlots / 4 * 3;
};

// How many records list a keyword, and the last record that did (counted from 1), so that a
// record lists it once.
struct WordCount {
  std::uint32_t lastRecord = 0;
  std::uint32_t records = 0;
};

// A keyword listed by a record: the keyword's number and the record's offset in the text part.
struct Listing {
  std::uint32_t word;
  std::uint32_t offset;
};

// What one pass over a text gives: its keywords and their counts, every listing of a keyword by a
// record in the order of the records, and the size of the text part (every line ended by CR LF).
struct Scan {
  WordTable words;
  std::vector<WordCount> counts;
  std::vector<Listing> listings;
  std::uint64_t textSize = 0;
};

QaTextCheck checkQaTextAt(std::string_view text, std::string_view fileName);

// Throws the error of a text that is no set of whole records: the first record that is not whole,
// named at the line where it goes wrong, as the editor names it.
[[noreturn]] void throwRecordFault(std::string_view text, std::string_view fileName) {
  QaTextCheck check = checkQaTextAt(text, fileName);
  if (!check.problem.empty()) throw QaFileError(std::move(check.problem));
  throw QaFileError(named(fileName, 0, "the file holds no complete record"));
}

// The next record's two lines, as the compiler takes them: false at the text's end, else whether
// they make a whole record (an "@" answer line and a keyword line, each within its limit).
enum class RecordLines { End, Whole, Damaged };
RecordLines nextRecord(LineWalker& walker, std::string_view& answer, std::string_view& keywords) {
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

}  // namespace

QaTextCheck checkQaText(std::string_view text, std::string_view fileName) {
  return checkQaTextAt(text, fileName);
}

namespace {

QaTextCheck checkQaTextAt(std::string_view text, std::string_view fileName) {
  QaTextCheck check;
  LineWalker walker(text);
  std::string_view answer, keywords;
  for (RecordLines read; (read = nextRecord(walker, answer, keywords)) != RecordLines::End;) {
    if (read == RecordLines::Whole) {
      ++check.wholeRecords;
      check.wholeBytes = walker.position();
      continue;
    }
    const std::size_t line = 2 * check.wholeRecords + 1;
    if (answer.empty() || answer[0] != '@') {
      check.problem = named(fileName, line, "a record does not begin with an \"@\" line");
    } else if (answer.size() > kQaAnswerLineLimit) {
      check.problem =
          named(fileName, line,
                "the answer line is longer than " + std::to_string(kQaAnswerLineLimit) + " characters");
    } else if (keywords.data() == nullptr) {
      check.problem = named(fileName, line, "the last record has no keyword line");
    } else if (keywords.starts_with('@')) {
      check.problem = named(fileName, line + 1,
                            "the record has no keyword line: an answer line (\"@\") stands in its place");
    } else {
      check.problem =
          named(fileName, line + 1,
                "the keyword line is longer than " + std::to_string(kQaKeywordLineLimit) + " characters");
    }
    break;
  }
  return check;
}

// Reads the records and their keywords in one pass. A keyword line's words run from its first
// blank on, one blank apart; two blanks in a row give no empty word.
Scan scanRecords(std::string_view text, std::string_view fileName, Progress& progress) {
  Scan scan;
  scan.listings.reserve(text.size() / 16);
  const char* const limit = text.data() + text.size();
  LineWalker walker(text);
  std::uint32_t record = 0;
  std::string_view answer, keywords;
  for (RecordLines read; (read = nextRecord(walker, answer, keywords)) != RecordLines::End;) {
    if (read == RecordLines::Damaged) throwRecordFault(text, fileName);
    if (record % 256 == 0) progress.step(walker.position(), text.size());
    const auto offset = static_cast<std::uint32_t>(scan.textSize);
    scan.textSize += answer.size() + keywords.size() + 4;
    ++record;
    if (scan.textSize > kMaxPosition)
      throw QaFileError(named(fileName, 2 * std::size_t{record}, "the file is too large to compile"));
    const char* at = keywords.data();
    const char* const end = at + keywords.size();
    while (at < end && *at != ' ') ++at;
    while (at < end) {
      // The next words of the line, asked for from the table together before any is looked at.
      WordTable::Probe batch[16];
      std::size_t found = 0;
      while (at < end && found < std::size(batch)) {
        const char* const start = ++at;
        while (at < end && *at != ' ') ++at;
        if (at != start)
          batch[found++] = scan.words.probe(start, static_cast<std::size_t>(at - start), limit);
      }
      for (std::size_t i = 0; i < found; ++i) {
        const std::uint32_t number = scan.words.findOrAdd(batch[i]);
        if (number == scan.counts.size()) scan.counts.emplace_back();
        WordCount& count = scan.counts[number];
        if (count.lastRecord == record) continue;
        count.lastRecord = record;
        ++count.records;
        scan.listings.push_back({number, offset});
      }
    }
  }
  if (record == 0) throwRecordFault(text, fileName);
  return scan;
}

// Each byte's place in the order of the characters' codes (the code page's letters above 0x7f
// stand far apart in it).
struct CodeRanks {
  unsigned char rank[256];
  CodeRanks() {
    std::vector<int> bytes(256);
    for (int b = 0; b < 256; ++b) bytes[b] = b;
    std::stable_sort(bytes.begin(), bytes.end(), [](int a, int b) {
      return vel::cp1252CodeUnit(static_cast<char>(a)) < vel::cp1252CodeUnit(static_cast<char>(b));
    });
    for (int i = 0; i < 256; ++i) rank[bytes[i]] = static_cast<unsigned char>(i);
  }
};

// The keywords' numbers sorted by character code, every keyword after its own beginnings. Each
// keyword gets a key of the places of its first eight characters; the keys are sorted a byte at a
// time, and only keywords of the same key are compared whole.
std::vector<std::uint32_t> sortByCharacterCode(const WordTable& words) {
  static const CodeRanks codes;
  struct Keyed {
    std::uint64_t key;
    std::uint32_t number;
  };
  const std::size_t n = words.size();
  std::vector<Keyed> keyed(n);
  std::vector<std::array<std::uint32_t, 256>> counts(8);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint64_t key = 0;
    const std::string_view w = words.word(i);
    for (std::size_t k = 0; k < 8; ++k)
      key = (key << 8) | (k < w.size() ? codes.rank[static_cast<unsigned char>(w[k])] : 0);
    keyed[i] = {key, i};
    for (std::size_t b = 0; b < 8; ++b) ++counts[b][(key >> (8 * b)) & 0xff];
  }
  std::vector<Keyed> moved(n);
  for (std::size_t b = 0; b < 8; ++b) {
    auto& places = counts[b];
    if (std::find(places.begin(), places.end(), n) != places.end()) continue;  // one byte for all
    std::uint32_t sum = 0;
    for (auto& place : places) sum += std::exchange(place, sum);
    for (const Keyed& k : keyed) moved[places[(k.key >> (8 * b)) & 0xff]++] = k;
    keyed.swap(moved);
  }
  for (auto run = keyed.begin(); run != keyed.end();) {
    auto runEnd = std::find_if(run, keyed.end(), [&](const Keyed& k) { return k.key != run->key; });
    if (runEnd - run > 1) {
      std::sort(run, runEnd, [&](const Keyed& a, const Keyed& b) {
        return vel::compareBinary(words.word(a.number), words.word(b.number)) < 0;
      });
    }
    run = runEnd;
  }
  std::vector<std::uint32_t> sorted(n);
  for (std::size_t i = 0; i < n; ++i) sorted[i] = keyed[i].number;
  return sorted;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// Numbers stored little-endian, in one move where the machine is little-endian itself.
template <typename Number>
void storeLittleEndian(char* at, Number v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &v, sizeof v);
  } else {
    for (std::size_t i = 0; i < sizeof v; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  }
}

void storeU32(char* at, std::uint32_t v) {
  storeLittleEndian(at, v);
}

void storeU16(char* at, std::uint16_t v) {
  storeLittleEndian(at, v);
}

// The index's nodes in depth-first order. The keywords arrive sorted with every keyword after its
// own beginnings, so the nodes already written that a keyword shares are those of its common
// beginning with the keyword before it, and the nodes that can still get a next sibling are the
// ones on that keyword's path: a new node at depth d is the next sibling of the path's node at
// depth d, and closes every deeper one.
class NodeWriter {
 public:
  NodeWriter(Scan& scan, std::vector<std::uint32_t> sorted) : m_scan(scan), m_sorted(std::move(sorted)) {
    m_shared.resize(m_sorted.size());
    std::string_view previous;
    for (std::size_t i = 0; i < m_sorted.size(); ++i) {
      const std::string_view word = m_scan.words.word(m_sorted[i]);
      m_shared[i] = static_cast<std::uint32_t>(std::min(commonPrefix(previous, word), word.size() - 1));
      m_indexLength += kNodeSize * (word.size() - m_shared[i]) + (kKeywordNodeSize - kNodeSize) +
                       4 * std::uint64_t{m_scan.counts[m_sorted[i]].records};
      previous = word;
    }
  }

  // The index's length: the length field and the nodes.
  std::uint64_t indexLength() const { return m_indexLength; }

  // Writes the index over the first indexLength() bytes of `out`.
  void write(char* out, Progress& progress) {
    storeU32(out, static_cast<std::uint32_t>(m_indexLength));
    std::vector<std::size_t> next(m_sorted.size());  // by keyword, where its next record offset goes
    std::vector<std::size_t> path;                   // offsets of the nodes of the last keyword, by depth
    std::size_t at = 4;
    for (std::size_t i = 0; i < m_sorted.size(); ++i) {
      progress.step(i + 1, m_sorted.size());
      const std::uint32_t number = m_sorted[i];
      const std::string_view word = m_scan.words.word(number);
      const std::size_t shared = m_shared[i];
      if (path.size() > shared) storeU32(out + path[shared] + 1, static_cast<std::uint32_t>(at + 1));
      path.resize(shared);
      for (std::size_t d = shared; d < word.size(); ++d) {
        path.push_back(at);
        out[at] = word[d];
        storeU32(out + at + 1, kNoSibling);
        storeU16(out + at + 5, d + 1 == word.size() ? 1 : 0);
        at += kNodeSize;
      }
      const std::uint32_t records = m_scan.counts[number].records;
      storeU16(out + at, static_cast<std::uint16_t>(records + 1));
      next[number] = at + 2;
      at += 2 + 4 * std::size_t{records};
    }
    for (const Listing& l : m_scan.listings) {
      storeU32(out + next[l.word], l.offset);
      next[l.word] += 4;
    }
  }

 private:
  Scan& m_scan;
  std::vector<std::uint32_t> m_sorted;
  std::vector<std::uint32_t> m_shared;  // by sorted place, the nodes shared with the keyword before
  std::uint64_t m_indexLength = 4;
};

// A compiled file as its index and its text part; the text part is the source's own bytes when
// every line of it ends with CR LF (`text` stays empty), and written out anew otherwise. With
// `whole`, the text part follows the index in `index`.
struct CompiledParts {
  std::string index;
  std::string text;
};

CompiledParts compileParts(std::string_view text, std::string_view fileName, Progress& progress, bool whole) {
  progress.set(0, 0, kExtracting);
  checkSize(text.size(), fileName);
  // One pass reads the records, their offsets and their keywords; its progress is shown as the
  // finding of the keywords, the longest of the steps.
  progress.set(1, 0, kExtracting);
  progress.set(1, 0, kIndexingAnswers);
  progress.set(2, 0, kFindingWords);
  Scan scan = scanRecords(text, fileName, progress);
  for (std::uint32_t i = 0; i < scan.counts.size(); ++i) {
    if (scan.counts[i].records > kQaRecordsPerKeyword) {
      throw QaFileError(named(fileName, 0,
                              "the keyword " + std::string(scan.words.word(i)) + " is listed by " +
                                  std::to_string(scan.counts[i].records) +
                                  " records; a compiled file holds at most " +
                                  std::to_string(kQaRecordsPerKeyword) + " a keyword"));
    }
  }
  progress.set(5, 100, kFindingWords);
  progress.set(5, 100, kSorting);
  NodeWriter nodes(scan, sortByCharacterCode(scan.words));
  progress.set(6, 0, kIndexingWords);
  if (nodes.indexLength() + scan.textSize > kMaxPosition)
    throw QaFileError(named(fileName, 0, "the file is too large to compile"));
  CompiledParts parts;
  if (whole) parts.index.reserve(nodes.indexLength() + scan.textSize);
  parts.index.resize(nodes.indexLength());
  nodes.write(parts.index.data(), progress);
  progress.set(9, 0, kIndexingWords);
  progress.set(9, 0, kSaving);
  std::string& out = whole ? parts.index : parts.text;
  if (scan.textSize != text.size()) {
    out.reserve(out.size() + scan.textSize);
    LineWalker walker(text);
    for (std::string_view line; walker.next(line);) {
      out += line;
      out += "\r\n";
    }
  } else if (whole) {
    out += text;
  }
  return parts;
}

}  // namespace

std::optional<std::string> compileQaText(std::string_view text, std::string_view fileName,
                                         const QaCompileControl& control) {
  Progress progress(control);
  try {
    auto parts = compileParts(text, fileName, progress, true);
    progress.finish();
    return std::move(parts.index);
  } catch (const Cancelled&) {
    return std::nullopt;
  }
}

QaCompileResult compileQaFile(const fs::path& file, const QaCompileControl& control) {
  // Held through the rewrite, so a record appended meanwhile by a learning brain is never lost.
  vel::FileLock lock(file);
  const std::string text = readChecked(file);
  if (qaFormOf(text) == QaForm::Compiled && indexOf(text, file.string())) {
    throw QaFileError(file.string() + " is compiled already");
  }
  Progress progress(control);
  try {
    const auto parts = compileParts(text, file.string(), progress, false);
    progress.set(9, 0, kSaving);  // a last look at the cancel flag
    if (control.commit && !control.commit()) return QaCompileResult::Cancelled;
    vel::writeFileAtomic(file, {parts.index, parts.text.empty() ? std::string_view(text) : parts.text});
  } catch (const Cancelled&) {
    return QaCompileResult::Cancelled;
  }
  progress.finish();
  return QaCompileResult::Compiled;
}

}  // namespace brain
