// Reads a data file of records of a fixed number of lines and hands over, in file order, only the
// records whose key line may hold one of the scanner's texts: the others cannot score, so they are
// passed over without being split into lines. It can also hand over every record, where most would
// hold a text anyway. A record cut short by the end of the file is dropped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "matcher/DataFile.h"
#include "matcher/MarkIndex.h"
#include "matcher/NeedleScanner.h"

namespace matcher {

class KeyedRecordReader {
 public:
  // `lineCount` (at most kMaxLineCount) lines a record; `keyLine` is the 0-based index of the
  // line that the texts must occur in.
  KeyedRecordReader(DataFile& file, std::size_t lineCount, std::size_t keyLine, NeedleScanner& scanner);
  // Hands over every record.
  KeyedRecordReader(DataFile& file, std::size_t lineCount);
  ~KeyedRecordReader();
  KeyedRecordReader(const KeyedRecordReader&) = delete;
  KeyedRecordReader& operator=(const KeyedRecordReader&) = delete;

  // Hands over every record from the next call on (true), or again only those whose key line holds
  // a text (false; only with a scanner).
  void setEveryRecord(bool every) { m_everyRecord = every || m_scanner == nullptr; }
  bool everyRecord() const { return m_everyRecord; }
  // The number of records read so far, those passed over included.
  std::size_t recordsRead() const { return m_recordsBefore + m_lineIndex / m_lineCount; }

  // The next record whose key line holds a text: its lines, without line ends, last until the next
  // call. False at the end of the file.
  bool next(std::string_view* lines);

 private:
  bool nextRegion(std::size_t consumed, std::size_t consumedLines);
  std::size_t lineStartBefore(std::size_t offset);
  const MarkIndex& feeds();
  void listLineEnds();
  const std::size_t* recordEnds(std::size_t start, std::size_t index, std::size_t* found);
  bool takeLines(std::size_t start, std::size_t index, std::string_view* lines);
  std::size_t nextKeyHit();
  void loadBatch(std::size_t start);

  DataFile& m_file;
  NeedleScanner* m_scanner;  // nullptr: every record
  bool m_everyRecord;
  std::size_t m_lineCount;
  std::size_t m_keyLine;
  std::string_view m_region;        // whole lines at the front of the file's window, from a record's start
  std::size_t m_lineStart = 0;      // start of the line that the search goes on from
  std::size_t m_lineIndex = 0;      // its index, counted from the region's first line
  std::size_t m_recordsBefore = 0;  // the records in the regions before it
  bool m_atEnd = false;             // the region reaches the end of the file
  static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1) / 2;
  static constexpr std::size_t kMaxLineCount = 4;
  MarkIndex m_feeds{"\n"};  // the region's line feeds, marked when a record is first taken
  bool m_feedsMarked = false;
  // The offsets of the region's line feeds, then kMaxLineCount times its size; listed when every
  // record is read.
  std::vector<std::size_t> m_lineEnds;
  bool m_endsListed = false;
  // The line feeds and the places where a text may begin, a mask for each block of sixty-four
  // bytes from the region offset m_batchStart.
  static constexpr std::size_t kBatchBlocks = 32;
  std::size_t m_batchStart = kNoBlock;
  std::size_t m_batchBlocks = 0;
  std::uint64_t m_batchFeeds[kBatchBlocks] = {};
  std::uint64_t m_batchHits[kBatchBlocks] = {};
};

}  // namespace matcher
