// A keyword-brain file as its editor pages through it: one keyword record a line, the record shown
// chosen by number, every change written to the file at once.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/KeywordRecord.h"

namespace braineditor {

inline constexpr const char kKeywordCorrupt[] = "Brain file is corrupt";
inline constexpr const char kKeywordTooMuch[] = "There is too much info. Please shorten it";
inline constexpr const char kKeywordSearchTitle[] = "Search knowledge database";
// The most characters the search, response and priority boxes may hold together.
inline constexpr size_t kKeywordRecordLimit = 320;
// The record number that pages to the last record.
inline constexpr int32_t kKeywordLastRecord = 100000000;

// The editor's boxes: Text1 to Text8 (index 0 to 7) and the two check boxes.
struct KeywordBoxes {
  std::array<std::string, 8> Text;
  bool Check1 = false;
  bool Check2 = false;
  bool operator==(const KeywordBoxes&) const = default;
};

// A record as the boxes show it.
KeywordBoxes boxesOf(const core::KeywordRecord& record);

// The priority box after it loses the focus: the box's number made whole (halves round up), then
// held within 1 to 4. "7" gives "4"; "0", "-3", "abc" and "" give "1"; "2.5" gives "3".
std::string normalisePriority(std::string_view text);

// Accept's clean-up of the boxes: every double quote becomes an apostrophe; the three search boxes
// go to upper case with first and second person switched, keeping the blanks around their text. Returns false
// when the search, response and priority boxes then hold more than the record limit together.
bool cleanBoxes(KeywordBoxes& boxes);

// The record the boxes describe; the priority is the number the priority box begins with.
core::KeywordRecord recordOf(const KeywordBoxes& boxes);

// The search prompt and the message when nothing more matches.
std::string searchPrompt(int32_t RecordNumber);
std::string notFoundMessage(std::string_view text, int32_t RecordNumber);

class KeywordFile {
 public:
  explicit KeywordFile(std::filesystem::path file = {}) : m_file(std::move(file)) {}

  void setPath(std::filesystem::path file);

  // Every record of the file. The parsed records are kept while the file's size and modification
  // time stay the same. Throws vel::VelError when the file is missing or unreadable, ends inside a
  // record, holds a field of the wrong kind, or holds no record at all.
  const std::vector<core::KeywordRecord>& records();

  // Brings `RecordNumber` within 1 to the record count and returns that record (throws as records()).
  const core::KeywordRecord& show(int32_t& RecordNumber);
  // Rewrites the file with the record at `RecordNumber` replaced and every other one as read;
  // nothing is written when no record has that number.
  void accept(int32_t RecordNumber, const core::KeywordRecord& record);
  // Removes the record at `RecordNumber`. With fewer than two records the file itself is removed
  // and false returned.
  bool remove(int32_t RecordNumber);
  // Appends the empty record; a missing file is created.
  void append();
  // The first record after `RecordNumber` holding `text` in one of its text fields, in any case.
  // Nothing when none follows or the file cannot be read.
  std::optional<int32_t> search(int32_t RecordNumber, std::string_view text);

 private:
  void write(std::vector<core::KeywordRecord> records);
  void remember(std::vector<core::KeywordRecord> records);

  std::filesystem::path m_file;
  std::vector<core::KeywordRecord> m_records;
  std::uintmax_t m_size = 0;
  std::filesystem::file_time_type m_time;
  bool m_valid = false;
};

}  // namespace braineditor
