// Reading the records whose key line holds one of a few texts.
#include "matcher/KeyedRecordReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "matcher/FastSearch.h"

namespace matcher {

KeyedRecordReader::KeyedRecordReader(DataFile& file, std::size_t lineCount, std::size_t keyLine,
                                     NeedleScanner& scanner)
    : m_file(file), m_scanner(&scanner), m_everyRecord(false), m_lineCount(lineCount), m_keyLine(keyLine) {}

KeyedRecordReader::KeyedRecordReader(DataFile& file, std::size_t lineCount)
    : m_file(file), m_scanner(nullptr), m_everyRecord(true), m_lineCount(lineCount), m_keyLine(0) {}

// Drops the region handled and sets up the next one: the whole records at the front of the window,
// reading more of the file until there is at least one. False when none is left.
bool KeyedRecordReader::nextRegion() {
  m_file.consume(m_region.size());
  m_region = {};
  m_recordsBefore += m_regionRecords;
  m_regionRecords = 0;
  m_blockStart = kNoBlock;
  m_lineIndex = 0;
  for (;;) {
    const bool more = m_file.more();
    const std::string_view ahead = m_file.window();
    const std::size_t feeds = countByte(ahead.data(), ahead.data() + ahead.size(), '\n');
    const bool openLast = !more && !ahead.empty() && ahead.back() != '\n';  // a last line without LF
    const std::size_t lines = feeds + (openLast ? 1 : 0);
    const std::size_t wholeLines = lines / m_lineCount * m_lineCount;
    std::size_t end = 0;
    if (wholeLines > 0 && wholeLines == lines && openLast) {
      end = ahead.size();
    } else if (wholeLines > 0) {
      // Step back over the line feeds of the lines that do not make a whole record.
      std::size_t at = ahead.size();
      for (std::size_t k = 0; k <= feeds - wholeLines; ++k) {
        at = static_cast<std::size_t>(static_cast<const char*>(memrchr(ahead.data(), '\n', at)) - ahead.data());
      }
      end = at + 1;
    }
    if (end > 0) {
      m_region = ahead.substr(0, end);
      m_lineStart = 0;
      m_lineIndex = 0;
      m_regionRecords = wholeLines / m_lineCount;
      ++m_generation;
      return true;
    }
    if (!more) return false;
  }
}

std::size_t KeyedRecordReader::lineStartBefore(std::size_t offset) const {
  const void* feed = offset == 0 ? nullptr : memrchr(m_region.data(), '\n', offset);
  return feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - m_region.data()) + 1 : 0;
}

// Fills `lines` with the record's lines from `start`, without their line ends.
// The offset of the first line feed in the region at or after `from`; the region's size when none.
// The feeds are kept as a bit mask of sixty-four bytes at a time.
std::size_t KeyedRecordReader::nextFeed(std::size_t from) {
  const std::size_t size = m_region.size();
  if (from < m_blockStart || from - m_blockStart >= 64) {
    m_blockStart = from / 64 * 64;
    m_blockFeeds = feedsOf(m_blockStart);
  }
  for (std::uint64_t feeds = m_blockFeeds & (~std::uint64_t{0} << (from - m_blockStart));;) {
    if (feeds != 0) return m_blockStart + static_cast<std::size_t>(__builtin_ctzll(feeds));
    if (m_blockStart + 64 >= size) return size;
    m_blockStart += 64;
    feeds = m_blockFeeds = feedsOf(m_blockStart);
  }
}

// Bit k set where the region's byte at `start + k` is a line feed.
std::uint64_t KeyedRecordReader::feedsOf(std::size_t start) const {
  const char* at = m_region.data() + start;
  const std::size_t count = std::min<std::size_t>(64, m_region.size() - start);
  std::uint64_t feeds = 0;
#if defined(__SSE2__)
  if (count == 64) {
    const __m128i feed = _mm_set1_epi8('\n');
    for (int k = 0; k < 4; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
      feeds |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)))) << (16 * k);
    }
    return feeds;
  }
#endif
  for (std::size_t k = 0; k < count; ++k) feeds |= static_cast<std::uint64_t>(at[k] == '\n') << k;
  return feeds;
}

void KeyedRecordReader::takeLines(std::size_t start, std::string_view* lines) {
  const char* base = m_region.data();
  const char* end = base + m_region.size();
  std::size_t at = start;
  for (std::size_t k = 0; k < m_lineCount; ++k) {
    const char* feed = nullptr;
    if (m_everyRecord) {
      const std::size_t found = nextFeed(at);
      feed = found < m_region.size() ? base + found : nullptr;
    } else {
      feed = findByte(base + at, end, '\n');
    }
    const std::size_t lineEnd = feed ? static_cast<std::size_t>(feed - base) : m_region.size();
    std::string_view line = m_region.substr(at, lineEnd - at);
    if (feed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines[k] = line;
    at = lineEnd < m_region.size() ? lineEnd + 1 : lineEnd;
  }
  m_lineStart = at;
}

bool KeyedRecordReader::next(std::string_view* lines) {
  if (m_everyRecord) {
    if (m_lineStart >= m_region.size() && !nextRegion()) return false;
    takeLines(m_lineStart, lines);
    m_lineIndex += m_lineCount;
    return true;
  }
  for (;;) {
    const char* base = m_region.data();
    const char* end = base + m_region.size();
    const char* hit = m_region.empty() ? nullptr : m_scanner->firstFrom(base + m_lineStart, end, m_generation);
    if (hit == nullptr) {
      if (!nextRegion()) return false;
      continue;
    }
    const std::size_t feeds = countByte(base + m_lineStart, hit, '\n');
    if (feeds > 0) {
      m_lineIndex += feeds;
      m_lineStart = lineStartBefore(static_cast<std::size_t>(hit - base));
    }
    const std::size_t within = m_lineIndex % m_lineCount;
    if (within != m_keyLine) {  // not the key line: go on from the next line
      const char* feed = findByte(hit, end, '\n');
      m_lineStart = feed ? static_cast<std::size_t>(feed - base) + 1 : m_region.size();
      ++m_lineIndex;
      continue;
    }
    std::size_t start = m_lineStart;
    for (std::size_t k = 0; k < within; ++k) start = lineStartBefore(start - 1);
    takeLines(start, lines);
    m_lineIndex += m_lineCount - within;
    return true;
  }
}

}  // namespace matcher
