// Question-and-answer files in text form: their lines read and checked, as records or as the text
// part of a compiled file (in chunks at once), written, and told apart from the compiled form.
#include "platform/brain/QaText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "base/Text.h"
#include "matcher/Parts.h"
#include "platform/brain/QaFormat.h"

namespace brain {
namespace qa {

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

std::vector<std::string_view> lineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  LineWalker walker(text);
  for (std::string_view line; walker.next(line);) lines.push_back(line);
  return lines;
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

}  // namespace qa

using namespace qa;

namespace {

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

}  // namespace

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

QaTextCheck checkQaText(std::string_view text, std::string_view fileName) {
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

namespace {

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

// Chunks start at multiples of the bytes of one word of "@" lines.
constexpr std::size_t kChunkAlign = 64;

// A chunk is worth its thread from a megabyte on: checking costs more a byte than the matching
// library's reading, whose parts are larger.
std::size_t chunkCount(std::size_t size) {
  return matcher::PartCount(std::uint64_t{size} * 4);
}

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

}  // namespace

namespace qa {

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

__attribute__((target_clones("popcnt", "default"))) LineEnds countLineEnds(std::string_view chunk) {
  LineEnds ends;
  for (std::size_t base = 0; base < chunk.size(); base += 64) {
    const BlockMasks m = blockMasks(chunk, base);
    ends.count += static_cast<std::size_t>(std::popcount(m.lf | (m.cr & ~m.lfAfter)));
  }
  ends.crAtEnd = !chunk.empty() && chunk.back() == '\r';
  return ends;
}

TextPartRecords textPartRecords(std::string_view text, std::string_view fileName,
                                const std::vector<std::size_t>& bounds, std::vector<LineEnds> ends,
                                const std::function<void()>& alongside,
                                const std::exception_ptr* alongsideFault, const TextFill& fill) {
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

}  // namespace qa
}  // namespace brain
