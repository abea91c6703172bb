// Reading files of two-field records.
#include "braintools/RecordFile.h"

#include "base/VelError.h"
#include "braintools/DataFile.h"
#include "core/RecordFields.h"

namespace braintools {

std::vector<TwoFieldRecord> readTwoFieldRecords(const std::filesystem::path& file, std::string* problem) {
  const DataFileText read = readDataFileText(file);
  std::vector<TwoFieldRecord> records;
  core::RecordFieldReader reader(read.text);
  std::size_t from = 0;  // where the record's bytes begin: the end of the one before
  while (reader.atRecord()) {
    const std::size_t start = reader.position();
    try {
      std::string first = reader.next();
      std::string second = reader.next();
      if (!reader.tookWhole())
        throw vel::VelError(
            vel::kErrInputPastEnd,
            "A record cannot be read whole (a quote inside a field, text after a field's closing quote, or a "
            "quote not closed on its line)");
      records.push_back(
          {std::move(first), std::move(second), read.text.substr(from, reader.position() - from)});
      from = reader.position();
    } catch (const vel::VelError& e) {
      reportDamage(e.number(), e.description() + " in " + lineOf(reader.lineAt(start), file), problem);
      return records;
    }
  }
  if (!records.empty()) records.back().bytes += read.text.substr(from);
  if (!read.problem.empty()) reportDamage(vel::kErrPathFileAccess, read.problem, problem);
  return records;
}

std::optional<std::string> recordKey(std::string_view bytes) {
  core::RecordFieldReader reader(bytes);
  try {
    if (!reader.atRecord()) return std::nullopt;
    std::string first = reader.next();
    reader.next();
    if (!reader.tookWhole() || reader.atRecord()) return std::nullopt;
    return first;
  } catch (const vel::VelError&) {
    return std::nullopt;
  }
}

bool recordReadsAs(std::string_view bytes, std::string_view first, std::string_view second) {
  core::RecordFieldReader reader(bytes);
  try {
    return reader.atRecord() && reader.next() == first && reader.next() == second && reader.tookWhole() &&
           !reader.atRecord();
  } catch (const vel::VelError&) {
    return false;
  }
}

void appendRecordLine(std::string& text, std::string_view line) {
  if (!text.empty() && text.back() != '\n' && text.back() != '\r' && text.back() != ',') text += "\r\n";
  text += line;
}

}  // namespace braintools
