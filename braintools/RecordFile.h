// Files of two-field records (pair and topic-focus files), read with the keyword records' field
// rules.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace braintools {

// One record of such a file: its two field texts, and its bytes as the file holds them (from the
// end of the record before it, blank lines included, to its own end with its line end; the last
// record also takes what follows it), so that a record nobody changed can be written back as read.
struct TwoFieldRecord {
  std::string first;
  std::string second;
  std::string bytes;
};

// The records of the file. A record the reader cannot take whole (text after a field's closing
// quote, as a doubled quote inside a field leaves; a quoted text running over a line end, as an
// unclosed quote does; the file ending inside it) is damage: the records before it are kept and
// the message names the file and the record's first line. Throws and reports as the pair and
// topic-focus readers say.
std::vector<TwoFieldRecord> readTwoFieldRecords(const std::filesystem::path& file, std::string* problem);

// The first text of `bytes` read as one whole record; nothing when they are no such record.
std::optional<std::string> recordKey(std::string_view bytes);

// Whether `bytes` read as one record gives exactly the two texts.
bool recordReadsAs(std::string_view bytes, std::string_view first, std::string_view second);

// Appends a record's line to the text of the records before it: a line end first when that text
// ends inside a line (a last line without its end, as read), so the record starts a line of its own.
void appendRecordLine(std::string& text, std::string_view line);

}  // namespace braintools
