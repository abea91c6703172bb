// The phone book file "userphone.dat" as its editor pages through it: one keyword record a line,
// reopened for every operation so that numbers learned meanwhile are seen at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/KeywordRecord.h"

namespace organizer {

// The boxes of the editor as they stand when a record is shown or accepted.
struct PhoneEntry {
  std::string name;    // Text1
  std::string number;  // Text2
  std::string phrase;  // Text3
  std::string kind;    // Combo1: "Unknown", "Home", "Office" or "Mobile"
  bool operator==(const PhoneEntry&) const = default;
};

// The name box after it loses the focus: upper case.
std::string cleanPhoneName(const std::string& text);
// The number box after it loses the focus: the digits 0 to 9 only, in their order.
std::string cleanPhoneNumber(const std::string& text);
// What a record's kind field shows in the kind box, and what the box stores: "" for "Unknown",
// otherwise the kind in lower case, as the learning skill writes it.
std::string kindShown(const std::string& field);
std::string kindStored(const std::string& shown);

// The record index after the clamp of every showing: first 1 at least, then at most `count`.
int32_t clampRecordIndex(int32_t index, size_t count);

class PhoneBook {
 public:
  // `file` is the full path of "userphone.dat".
  explicit PhoneBook(std::filesystem::path file) : m_file(std::move(file)) {}

  // Clamps `index` to 1..record count and returns the record at that place, writing the template
  // record first when the file is missing or holds no record. Throws vel::VelError when the file
  // cannot be read or holds a damaged record.
  PhoneEntry show(int32_t& index) const;
  // Every record as the boxes show it, in file order (the template record alone when the file is
  // missing or holds none). Throws as show() does.
  std::vector<PhoneEntry> entries() const;
  // Rewrites the record at `index` with the edited boxes (fixed values in the other fields);
  // every other record is written back as read.
  void accept(int32_t index, const PhoneEntry& edited) const;
  // Removes the record at `index`. With fewer than two records the file itself is removed and
  // false returned (the editor closes then).
  bool remove(int32_t index) const;
  // Appends the record "New" with empty fields.
  void append() const;

 private:
  std::vector<core::KeywordRecord> readRecords() const;

  std::filesystem::path m_file;
};

}  // namespace organizer
