// Files of two-field records (pair and topic-focus files), read with the keyword records' field
// rules.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace braintools {

// The records of the file as pairs of field texts. Throws and reports as the pair and topic-focus
// readers say.
std::vector<std::pair<std::string, std::string>> readTwoFieldRecords(const std::filesystem::path& file,
                                                                     std::string* problem);

}  // namespace braintools
