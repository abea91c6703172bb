// Files of two-field records (pair and topic-focus files), read with the keyword records' field
// rules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace braintools {

// One record of such a file: its two field texts.
struct TwoFieldRecord {
  std::string first;
  std::string second;
};

// The records of the file. A record the reader cannot take whole (text after a field's closing
// quote, as a doubled quote inside a field leaves; a quoted text running over a line end, as an
// unclosed quote does; the file ending inside it) is damage: the records before it are kept and
// the message names the file and the record's first line. Throws and reports as the pair and
// topic-focus readers say.
std::vector<TwoFieldRecord> readTwoFieldRecords(const std::filesystem::path& file, std::string* problem);

}  // namespace braintools
