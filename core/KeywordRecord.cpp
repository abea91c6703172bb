// Reading and writing keyword records.
#include "core/KeywordRecord.h"

#include <cmath>
#include <limits>

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "core/RecordFields.h"

namespace core {

namespace {

const char* flagField(bool value) {
  return value ? "#TRUE#" : "#FALSE#";
}

// An empty field gives 0, not the record's default of 1. The text needs a digit and only number
// characters, so "-" or "1x" throws 13. Halves round to even ("2.5" gives 2, "3.5" gives 4). The
// range is checked before narrowing, so "40000" throws 6.
int16_t priorityValue(const std::string& field) {
  std::string text = vel::trim(field);
  if (text.empty()) return 0;
  size_t digits = text.find_first_of("0123456789");
  bool numeric =
      digits != std::string::npos && text.find_first_not_of("+-.eE0123456789") == std::string::npos;
  if (!numeric) throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch: priority " + text);
  int64_t value = vel::roundHalfEven(vel::numberValue(text));
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw vel::VelError(vel::kErrOverflow, "Overflow: priority " + text);
  }
  return static_cast<int16_t>(value);
}

// Accepts #TRUE#, TRUE, #FALSE# and FALSE in any case after trimming. Anything else, empty
// included, throws 13; toLine's #TRUE# and #FALSE# always read back.
bool flagValue(const std::string& field) {
  std::string text = vel::toUpper(vel::trim(field));
  if (text == "#TRUE#" || text == "TRUE") return true;
  if (text == "#FALSE#" || text == "FALSE") return false;
  throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch: flag " + field);
}

// Fields are read in the order toLine writes them. An error from the reader or a converter is left
// for parseAll to handle.
KeywordRecord readRecord(RecordFieldReader& reader) {
  KeywordRecord r;
  r.SearchText = reader.next();
  r.AdditionalText = reader.next();
  r.ExcludeText = reader.next();
  r.Response1 = reader.next();
  r.Response2 = reader.next();
  r.Response3 = reader.next();
  r.Priority = priorityValue(reader.next());
  r.RepeatSentence = flagValue(reader.next());
  r.LearnResponse = flagValue(reader.next());
  r.TextAfterRepeat = reader.next();
  return r;
}

}  // namespace

std::string KeywordRecord::toLine() const {
  return quotedField(SearchText) + "," + quotedField(AdditionalText) + "," + quotedField(ExcludeText) + "," +
         quotedField(Response1) + "," + quotedField(Response2) + "," + quotedField(Response3) + "," +
         std::to_string(Priority) + "," + flagField(RepeatSentence) + "," + flagField(LearnResponse) + "," +
         quotedField(TextAfterRepeat) + "\r\n";
}

std::vector<KeywordRecord> KeywordRecord::parseAll(std::string_view text, std::vector<std::string>* damaged) {
  std::vector<KeywordRecord> records;
  RecordFieldReader reader(text);
  while (reader.atRecord()) {
    // The start is taken before reading, so a damaged record can be skipped from the line it began
    // on.
    const size_t start = reader.position();
    try {
      records.push_back(readRecord(reader));
    } catch (const vel::VelError& e) {
      // The record number is one more than the count of records kept so far.
      const std::string what = e.description() + " in record " + std::to_string(records.size() + 1);
      // Without a damaged list, the first bad record ends the parse with the same error number.
      if (!damaged) throw vel::VelError(e.number(), what);
      damaged->push_back(what + " (skipped)");
      reader.resumeAfterLine(start);
    }
  }
  return records;
}

std::vector<KeywordRecord> KeywordRecord::readFile(const std::filesystem::path& file,
                                                   std::vector<std::string>* damaged) {
  // Errors from reading the file arise before the try, so they keep their own message.
  std::string text = vel::readWholeFile(file);
  try {
    auto records = parseAll(text, damaged);
    // Once parsing is done, each note in the list gets the file name.
    if (damaged)
      for (auto& note : *damaged) note += " of " + file.string();
    return records;
  } catch (const vel::VelError& e) {
    throw vel::VelError(e.number(), e.description() + " of " + file.string());
  }
}

void KeywordRecord::writeFile(const std::filesystem::path& file, const std::vector<KeywordRecord>& records) {
  std::string text;
  for (const auto& record : records) text += record.toLine();
  // The whole text is built first, then the file is replaced in one atomic step.
  vel::writeFileAtomic(file, text);
}

void KeywordRecord::appendToFile(const std::filesystem::path& file) const {
  vel::appendRecords(file, toLine());
}

}  // namespace core
