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
  while (reader.atRecord()) {
    // The start is kept so that the message names the record's first line, even when reading the
    // record went past that line.
    const std::size_t start = reader.position();
    try {
      std::string first = reader.next();
      std::string second = reader.next();
      if (!reader.tookWhole())
        throw vel::VelError(
            vel::kErrInputPastEnd,
            "A record cannot be read whole (a quote inside a field, text after a field's closing quote, or a "
            "quote not closed on its line)");
      records.push_back({std::move(first), std::move(second)});
    } catch (const vel::VelError& e) {
      // Without `problem` this throws; with it, the records read so far are returned.
      reportDamage(e.number(), e.description() + " in " + lineOf(reader.lineAt(start), file), problem);
      return records;
    }
  }
  // A cut at an over-long line is reported last, after the records in the text kept before it.
  if (!read.problem.empty()) reportDamage(vel::kErrPathFileAccess, read.problem, problem);
  return records;
}

}  // namespace braintools
