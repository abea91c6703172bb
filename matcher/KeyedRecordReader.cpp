// Reading the records whose key line holds one of a few texts.
#include "matcher/KeyedRecordReader.h"

#include <algorithm>
#include <cstring>

#include "matcher/FastSearch.h"
#include "matcher/ThreadSpare.h"

namespace matcher {

KeyedRecordReader::KeyedRecordReader(DataFile& file, std::size_t lineCount, std::size_t keyLine,
                                     NeedleScanner& scanner)
    : m_file(file),
      m_scanner(&scanner),
      m_everyRecord(false),
      m_lineCount(lineCount),
      m_keyLine(keyLine),
      m_lineEnds(ThreadSpare<std::vector<std::size_t>>::take()) {}

KeyedRecordReader::KeyedRecordReader(DataFile& file, std::size_t lineCount)
    : m_file(file),
      m_scanner(nullptr),
      m_everyRecord(true),
      m_lineCount(lineCount),
      m_keyLine(0),
      m_lineEnds(ThreadSpare<std::vector<std::size_t>>::take()) {}

// The list of line ends is kept for the thread's next reader, as the file's buffer is.
KeyedRecordReader::~KeyedRecordReader() {
  ThreadSpare<std::vector<std::size_t>>::keep(std::move(m_lineEnds));
}

// Drops the first `consumed` bytes of the region (`consumedLines` lines, whole records) and sets up
// the next region: the whole lines at the front of the window, and at the end of the file all that
// is left. False when nothing is left.
bool KeyedRecordReader::nextRegion(std::size_t consumed, std::size_t consumedLines) {
  m_file.consume(consumed);
  m_recordsBefore += consumedLines / m_lineCount;
  m_region = {};
  m_feedsMarked = false;
  m_endsListed = false;
  m_batchStart = kNoBlock;
  m_lineStart = 0;
  m_lineIndex = 0;
  for (;;) {
    const bool more = m_file.more();
    const std::string_view ahead = m_file.window();
    std::size_t end = ahead.size();
    if (more) {
      const void* feed = memrchr(ahead.data(), '\n', ahead.size());
      end = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - ahead.data()) + 1 : 0;
    }
    if (end > 0) {
      m_region = ahead.substr(0, end);
      m_atEnd = !more;
      return true;
    }
    if (!more) return false;
  }
}

std::size_t KeyedRecordReader::lineStartBefore(std::size_t offset) {
  const std::size_t feed = feeds().previous(0, offset);
  return feed == std::string_view::npos ? 0 : feed + 1;
}

// The region's line feeds, marked when first needed.
const MarkIndex& KeyedRecordReader::feeds() {
  if (!m_feedsMarked) {
    m_feeds.index(m_region);
    m_feedsMarked = true;
  }
  return m_feeds;
}

void KeyedRecordReader::listLineEnds() {
  feeds().offsets(0, m_lineEnds);
  m_lineEnds.insert(m_lineEnds.end(), kMaxLineCount, m_region.size());
  m_endsListed = true;
}

// The line feeds that end the lines of the record at `start` (the region's line `index`), the
// region's size for those missing. While every record is read they are listed for the whole region
// at once; otherwise the few needed are found in the mark index.
const std::size_t* KeyedRecordReader::recordEnds(std::size_t start, std::size_t index, std::size_t* found) {
  if (m_everyRecord) {
    if (!m_endsListed) listLineEnds();
    return m_lineEnds.data() + index;
  }
  feeds().nextMarks(0, start, m_lineCount, found);
  for (std::size_t k = 0; k < m_lineCount; ++k) found[k] = std::min(found[k], m_region.size());
  return found;
}

// Fills `lines` with the record's lines from `start` (the region's line `index`), without their
// line ends, and moves on past them; false, moving on nowhere, when the region does not hold the
// whole record.
bool KeyedRecordReader::takeLines(std::size_t start, std::size_t index, std::string_view* lines) {
  std::size_t found[kMaxLineCount];
  const std::size_t* ends = recordEnds(start, index, found);
  const std::size_t size = m_region.size();
  std::size_t at = start;
  for (std::size_t k = 0; k < m_lineCount; ++k) {
    std::string_view line(m_region.data() + at, ends[k] - at);
    if (ends[k] < size && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines[k] = line;
    at = ends[k] < size ? ends[k] + 1 : size;
  }
  // Only the file's last line may lack its line feed; where another does, the last line is empty.
  if (ends[m_lineCount - 1] == size && (!m_atEnd || lines[m_lineCount - 1].empty())) return false;
  m_lineStart = at;
  return true;
}

void KeyedRecordReader::loadBatch(std::size_t start) {
  const char* end = m_region.data() + m_region.size();
  m_batchStart = start;
  m_batchBlocks = std::min(kBatchBlocks, (m_region.size() - start + 63) / 64);
  m_scanner->candidateMasks(m_region.data() + start, m_batchBlocks, end, m_batchHits, m_batchFeeds);
}

// The region offset of the first occurrence of a text in a key line at or after m_lineStart, with
// m_lineStart and m_lineIndex moved on to that line; npos, with them at the region's end, when none.
std::size_t KeyedRecordReader::nextKeyHit() {
  const char* base = m_region.data();
  const char* end = base + m_region.size();
  std::size_t pos = m_lineStart;
  std::size_t line = m_lineIndex;  // the line that `pos` lies in
  while (pos < m_region.size()) {
    if (m_batchStart == kNoBlock || pos >= m_batchStart + 64 * m_batchBlocks) loadBatch(pos);
    const std::size_t block = (pos - m_batchStart) / 64;
    const std::size_t blockStart = m_batchStart + 64 * block;
    const std::uint64_t from = ~std::uint64_t{0} << (pos - blockStart);
    const std::uint64_t feeds = m_batchFeeds[block] & from;
    for (std::uint64_t hits = m_batchHits[block] & from; hits != 0;) {
      const int bit = __builtin_ctzll(hits);
      const std::size_t hitLine = line + bitCount(feeds & ((std::uint64_t{1} << bit) - 1));
      if (hitLine % m_lineCount != m_keyLine) {
        // Not the key line: the hits up to its line feed are passed over.
        const std::uint64_t after = feeds & (~std::uint64_t{0} << bit);
        const std::uint64_t feed = after & (0 - after);
        hits = after == 0 ? 0 : hits & ~(feed | (feed - 1));
        continue;
      }
      if (m_scanner->occursAt(base + blockStart + static_cast<std::size_t>(bit), end)) {
        m_lineIndex = hitLine;
        m_lineStart = lineStartBefore(blockStart + static_cast<std::size_t>(bit));
        return blockStart + static_cast<std::size_t>(bit);
      }
      hits &= hits - 1;
    }
    line += bitCount(feeds);
    pos = blockStart + 64;
  }
  m_lineStart = m_region.size();
  m_lineIndex = line;
  return std::string_view::npos;
}

bool KeyedRecordReader::next(std::string_view* lines) {
  for (;;) {
    std::size_t start = m_lineStart;  // the record's first line
    std::size_t startIndex = m_lineIndex;
    if (m_everyRecord) {
      if (start < m_region.size() && takeLines(start, startIndex, lines)) {
        m_lineIndex += m_lineCount;
        return true;
      }
    } else if (nextKeyHit() != std::string_view::npos) {
      start = m_lineStart;
      for (std::size_t k = 0; k < m_keyLine; ++k) start = lineStartBefore(start - 1);
      startIndex = m_lineIndex - m_keyLine;
      if (takeLines(start, startIndex, lines)) {
        m_lineIndex += m_lineCount - m_keyLine;
        return true;
      }
    } else {
      // The region's end: its last lines that make no whole record are read again with the next.
      startIndex = m_lineIndex / m_lineCount * m_lineCount;
      start = m_region.size();
      for (std::size_t k = startIndex; k < m_lineIndex; ++k) start = lineStartBefore(start - 1);
    }
    // A record cut short by the end of the file is dropped.
    if (m_atEnd || !nextRegion(start, startIndex)) return false;
  }
}

}  // namespace matcher
