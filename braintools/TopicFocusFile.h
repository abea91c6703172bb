// Topic-focus files: one `TopicFocusRecord` a line, a search keyword and the number of its topic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace braintools {

struct TopicFocusRecord {
  TopicFocusRecord() = default;
  TopicFocusRecord(std::string keyword, std::string number)
      : Keyword(std::move(keyword)), TopicNumber(std::move(number)) {}

  std::string Keyword;
  // The topic number as the file holds it.
  std::string TopicNumber;

  // The number's value when it is a whole number of the 16-bit range; nothing otherwise.
  std::optional<int16_t> number() const;
  // "Keyword","TopicNumber" and CR LF, both quoted (quotes and line ends inside made safe).
  std::string toLine() const;
  bool operator==(const TopicFocusRecord& other) const = default;
};

// The records of a file, read as keyword-record fields are. Throws
// vel::VelError (53 when missing) for a file it cannot read or beyond the limits, and 62 for a
// record it cannot read whole (see readTwoFieldRecords); with `problem` given, reading keeps the records
// before the damage and the message (naming the file and line) goes there.
std::vector<TopicFocusRecord> readTopicFocusFile(const std::filesystem::path& file,
                                                 std::string* problem = nullptr);

// Replaces the file's content, atomically: the line of each record whose keyword, trimmed, is not
// empty; the others are dropped.
void writeTopicFocusFile(const std::filesystem::path& file, const std::vector<TopicFocusRecord>& records);

// Creates a missing file with its one placeholder line: an empty keyword in quotes and the bare
// number 15. False, and the file untouched, when it exists.
bool createTopicFocusFile(const std::filesystem::path& file);

}  // namespace braintools
