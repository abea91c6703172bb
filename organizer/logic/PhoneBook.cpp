// The phone book file as its editor pages through it.
#include "organizer/logic/PhoneBook.h"

#include <algorithm>
#include <system_error>

#include "base/Files.h"
#include "base/Text.h"
#include "core/PhoneBookFile.h"

namespace organizer {

using core::KeywordRecord;

namespace {

// This is the same mapping entries() reads back: name as SearchText, kind as AdditionalText,
// phrase as Response1 and number as Response2. Priority is always 2.
KeywordRecord phoneRecord(std::string name, std::string kind, std::string phrase, std::string number) {
  KeywordRecord record;
  record.SearchText = std::move(name);
  record.AdditionalText = std::move(kind);
  record.Response1 = std::move(phrase);
  record.Response2 = std::move(number);
  record.Priority = 2;
  return record;
}

}  // namespace

std::string cleanPhoneName(const std::string& text) {
  return vel::toUpper(text);
}

// "(555) 123-4567" gives "5551234567", and "+44" gives "44".
std::string cleanPhoneNumber(const std::string& text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
               [](char c) { return c >= '0' && c <= '9'; });
  return digits;
}

// "  HOME " shows as "Home", while a blank field shows as "Unknown".
std::string kindShown(const std::string& field) {
  const std::string kind = vel::trim(field);
  if (kind.empty()) return "Unknown";
  std::string shown = vel::toLower(kind);
  shown[0] = vel::upperChar(shown[0]);
  return shown;
}

// "unknown" in any case is stored as "", and "Office" as "office".
std::string kindStored(const std::string& shown) {
  return vel::equalsNoCase(vel::trim(shown), "Unknown") ? std::string() : vel::toLower(vel::trim(shown));
}

std::vector<KeywordRecord> PhoneBook::readRecords() const {
  return core::readUserPhone(m_file);
}

// The clamped index is written back through the reference, so the caller's index follows the
// clamp.
PhoneEntry PhoneBook::show(int32_t& index) const {
  std::vector<PhoneEntry> all = entries();
  index = clampRecordIndex(index, all.size());
  return std::move(all[static_cast<size_t>(index - 1)]);
}

std::vector<PhoneEntry> PhoneBook::entries() const {
  std::vector<PhoneEntry> all;
  for (const KeywordRecord& r : readRecords())
    all.push_back({r.SearchText, r.Response2, r.Response1, kindShown(r.AdditionalText)});
  return all;
}

// The lower bound is applied first: index 7 with 3 records gives 3, -2 gives 1, and a count of 0
// gives 0.
int32_t clampRecordIndex(int32_t index, size_t count) {
  if (index < 1) index = 1;
  if (index > static_cast<int32_t>(count)) index = static_cast<int32_t>(count);
  return index;
}

void PhoneBook::accept(int32_t index, const PhoneEntry& edited) const {
  // The lock covers the whole read, change and rewrite; an out-of-range index leaves the file
  // untouched.
  vel::FileLock lock(m_file);
  std::vector<KeywordRecord> records = readRecords();
  if (index < 1 || index > static_cast<int32_t>(records.size())) return;
  records[static_cast<size_t>(index - 1)] =
      phoneRecord(edited.name, kindStored(edited.kind), edited.phrase, edited.number);
  KeywordRecord::writeFile(m_file, records);
}

bool PhoneBook::remove(int32_t index) const {
  vel::FileLock lock(m_file);
  std::vector<KeywordRecord> records = readRecords();
  // With fewer than two records the file is deleted whatever the index. With more, an out-of-range
  // index still rewrites the file unchanged and returns true.
  if (records.size() < 2) {
    std::filesystem::remove(m_file);
    return false;
  }
  if (index >= 1 && index <= static_cast<int32_t>(records.size()))
    records.erase(records.begin() + (index - 1));
  KeywordRecord::writeFile(m_file, records);
  return true;
}

void PhoneBook::append() const {
  // Appends without the lock and without reading the existing records.
  phoneRecord("New", "", "", "").appendToFile(m_file);
}

}  // namespace organizer
