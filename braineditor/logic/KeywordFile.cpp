// A keyword-brain file as its editor pages through it.
#include "braineditor/logic/KeywordFile.h"

#include <cmath>
#include <system_error>

#include "base/ErrorNumbers.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "braintools/Module1.h"

namespace braineditor {

namespace fs = std::filesystem;
using core::KeywordRecord;

namespace {

// The number a text begins with, made whole with halves rounded up and held within 16 bits.
int16_t wholePriority(std::string_view text) {
  // Adding 0.5 before floor rounds halves up, also below zero: 2.5 gives 3 and -2.5 gives -2. A
  // NaN fails the first test and becomes -32768.
  const double value = std::floor(vel::numberValue(text) + 0.5);
  if (!(value >= -32768.0)) return -32768;
  if (value > 32767.0) return 32767;
  return static_cast<int16_t>(value);
}

// A search box in upper case with first and second person switched. The blanks around the text
// stay: " HI " matches the word only, where "HI" would also match inside "THIS".
std::string switchedSearchText(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text is returned unchanged.
  if (first == std::string::npos) return text;
  const size_t last = text.find_last_not_of(' ');
  return text.substr(0, first) + Module1::SwitchPerson(vel::toUpper(text)) + text.substr(last + 1);
}

}  // namespace

KeywordBoxes boxesOf(const KeywordRecord& record) {
  KeywordBoxes boxes;
  // The order here fixes the box indexes recordOf reads back: priority as decimal text in index 6,
  // the text after a repeat in index 7.
  boxes.Text = {record.SearchText,
                record.AdditionalText,
                record.ExcludeText,
                record.Response1,
                record.Response2,
                record.Response3,
                std::to_string(record.Priority),
                record.TextAfterRepeat};
  boxes.Check1 = record.RepeatSentence;
  boxes.Check2 = record.LearnResponse;
  return boxes;
}

std::string normalisePriority(std::string_view text) {
  const int16_t value = wholePriority(text);
  // The clamp comes after wholePriority's 16-bit bounds, so "99999" becomes 32767 and then "4".
  return std::to_string(value < 1 ? 1 : value > 4 ? 4 : value);
}

bool cleanBoxes(KeywordBoxes& boxes) {
  for (size_t i = 0; i < boxes.Text.size(); ++i) {
    // Quotes become apostrophes in all eight boxes, but only the first three (the search boxes)
    // are switched.
    std::string text = vel::replaceAll(boxes.Text[i], "\"", "'");
    if (i < 3) text = switchedSearchText(text);
    boxes.Text[i] = std::move(text);
  }
  size_t total = 0;
  // Only indexes 0 to 6 count toward the limit; the text after a repeat (index 7) is left out. Six
  // boxes of 50 characters and a priority of "4" make 301, within 320.
  for (size_t i = 0; i < 7; ++i) total += boxes.Text[i].size();
  return total <= kKeywordRecordLimit;
}

KeywordRecord recordOf(const KeywordBoxes& boxes) {
  KeywordRecord record;
  record.SearchText = boxes.Text[0];
  record.AdditionalText = boxes.Text[1];
  record.ExcludeText = boxes.Text[2];
  record.Response1 = boxes.Text[3];
  record.Response2 = boxes.Text[4];
  record.Response3 = boxes.Text[5];
  // The priority is not held within 1 to 4 here; only wholePriority's 16-bit bounds apply.
  record.Priority = wholePriority(boxes.Text[6]);
  record.RepeatSentence = boxes.Check1;
  record.LearnResponse = boxes.Check2;
  record.TextAfterRepeat = boxes.Text[7];
  return record;
}

std::string searchPrompt(int32_t RecordNumber) {
  return "Enter a search String.  Vel will find the next match starting from position " +
         std::to_string(RecordNumber);
}

std::string notFoundMessage(std::string_view text, int32_t RecordNumber) {
  return "\"" + std::string(text) + " not found in knowledge database after record " +
         std::to_string(RecordNumber) + ".";
}

void KeywordFile::setPath(fs::path file) {
  m_file = std::move(file);
  // Clearing validity makes the next records() parse the new file even when its size and time
  // equal the old one's.
  m_valid = false;
}

void KeywordFile::remember(std::vector<KeywordRecord> records) {
  std::error_code sizeError, timeError;
  m_size = fs::file_size(m_file, sizeError);
  m_time = fs::last_write_time(m_file, timeError);
  m_records = std::move(records);
  // When either stat fails, the cache is marked stale so the next records() reads the file again.
  m_valid = !sizeError && !timeError;
}

const std::vector<KeywordRecord>& KeywordFile::records() {
  if (m_valid) {
    std::error_code sizeError, timeError;
    const auto size = fs::file_size(m_file, sizeError);
    const auto time = fs::last_write_time(m_file, timeError);
    if (!sizeError && !timeError && size == m_size && time == m_time) return m_records;
    m_valid = false;
  }
  std::vector<KeywordRecord> records = KeywordRecord::readFile(m_file);
  // An empty result throws, so show() never indexes an empty vector.
  if (records.empty()) throw vel::VelError(vel::kErrInputPastEnd, "No record in " + m_file.string());
  remember(std::move(records));
  return m_records;
}

const KeywordRecord& KeywordFile::show(int32_t& RecordNumber) {
  const auto& all = records();
  // The clamped number is written back to the caller: 0 becomes 1, and kKeywordLastRecord with 12
  // records becomes 12.
  if (RecordNumber < 1) RecordNumber = 1;
  if (RecordNumber > static_cast<int32_t>(all.size())) RecordNumber = static_cast<int32_t>(all.size());
  return all[static_cast<size_t>(RecordNumber - 1)];
}

void KeywordFile::write(std::vector<KeywordRecord> records) {
  std::string text;
  for (const auto& record : records) text += record.toLine();
  vel::writeFileAtomic(m_file, text);
  // Re-stating the file after its own write keeps the next records() from reparsing what was just
  // written.
  remember(std::move(records));
}

void KeywordFile::accept(int32_t RecordNumber, const KeywordRecord& record) {
  // The lock covers the whole read, change and rewrite. The records are copied because write()
  // takes them by value and records() returns a reference into the cache.
  vel::FileLock lock(m_file);
  std::vector<KeywordRecord> all = records();
  if (RecordNumber < 1 || RecordNumber > static_cast<int32_t>(all.size())) return;
  all[static_cast<size_t>(RecordNumber - 1)] = record;
  write(std::move(all));
}

bool KeywordFile::remove(int32_t RecordNumber) {
  vel::FileLock lock(m_file);
  std::vector<KeywordRecord> all = records();
  // With one record left, removing it deletes the file. A failed remove is an error only when the
  // file is still there.
  if (all.size() < 2) {
    std::error_code ignored;
    if (!fs::remove(m_file, ignored) && fs::exists(m_file))
      throw vel::VelError(vel::kErrPathFileAccess, "Cannot remove " + m_file.string());
    m_valid = false;
    return false;
  }
  // A number out of range removes nothing, but the file is still rewritten.
  if (RecordNumber >= 1 && RecordNumber <= static_cast<int32_t>(all.size()))
    all.erase(all.begin() + (RecordNumber - 1));
  write(std::move(all));
  return true;
}

void KeywordFile::append() {
  // The record is appended directly to the file. The cache sees the change through the file's new
  // size or time at the next records().
  KeywordRecord().appendToFile(m_file);
}

std::optional<int32_t> KeywordFile::search(int32_t RecordNumber, std::string_view text) {
  const std::vector<KeywordRecord>* all = nullptr;
  try {
    all = &records();
  } catch (const vel::VelError&) {
    return std::nullopt;
  }
  // The 1-based RecordNumber used as a 0-based index starts at the record after it: 3 starts at
  // record 4, which is returned as i + 1. A negative number starts at the first record. The
  // priority is not searched.
  for (size_t i = RecordNumber < 0 ? 0 : static_cast<size_t>(RecordNumber); i < all->size(); ++i) {
    const KeywordRecord& r = (*all)[i];
    for (const std::string* field : {&r.SearchText, &r.AdditionalText, &r.ExcludeText, &r.Response1,
                                     &r.Response2, &r.Response3, &r.TextAfterRepeat})
      if (vel::containsNoCase(*field, text)) return static_cast<int32_t>(i + 1);
  }
  return std::nullopt;
}

}  // namespace braineditor
