// Reading and writing topic-focus files.
#include "braintools/TopicFocusFile.h"

#include <charconv>

#include "base/Files.h"
#include "base/Text.h"
#include "braintools/RecordFile.h"
#include "core/RecordFields.h"

namespace braintools {

std::optional<int16_t> TopicFocusRecord::number() const {
  const std::string text = vel::trim(TopicNumber);
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // std::from_chars accepts a leading minus but not a plus, so one plus is stepped over. " +15 "
  // trims to "+15" and gives 15. "+-5" keeps its plus and fails instead of reading as -5, and a
  // lone "+" is left as it is and fails.
  if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-') ++begin;
  int16_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Text after the digits ("15a") or a value outside the 16-bit range ("40000") gives nothing
  // rather than a partial or clipped number.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string TopicFocusRecord::toLine() const {
  return core::quotedField(Keyword) + "," + core::quotedField(TopicNumber) + "\r\n";
}

std::vector<TopicFocusRecord> readTopicFocusFile(const std::filesystem::path& file, std::string* problem) {
  std::vector<TopicFocusRecord> records;
  for (TwoFieldRecord& record : readTwoFieldRecords(file, problem)) {
    // The first field becomes the keyword and the second the topic number, kept as text.
    records.push_back({std::move(record.first), std::move(record.second)});
  }
  return records;
}

void writeTopicFocusFile(const std::filesystem::path& file, const std::vector<TopicFocusRecord>& records) {
  std::string text;
  for (const TopicFocusRecord& record : records) {
    // A record without a keyword is dropped (the placeholder of a new file among them).
    if (!vel::trim(record.Keyword).empty()) text += record.toLine();
  }
  vel::writeFileAtomic(file, text);
}

bool createTopicFocusFile(const std::filesystem::path& file) {
  // The placeholder's keyword is empty, so the first writeTopicFocusFile drops this line.
  return vel::createFileAtomic(file, "\"\",15\r\n");
}

}  // namespace braintools
