// Reading the brain's data files within their limits.
#include "braintools/DataFile.h"

#include "base/Files.h"
#include "base/VelError.h"

namespace braintools {

DataFileText readDataFileText(const std::filesystem::path& file) {
  std::error_code ec;
  // On failure file_size sets the error code and returns the largest value, so the limit is
  // applied only when there is no error; a file it cannot size goes on to the read below.
  if (std::filesystem::file_size(file, ec) > kMaxDataFileBytes && !ec) {
    throw vel::VelError(vel::kErrPathFileAccess, "The data file " + file.string() + " is too large");
  }
  DataFileText out{vel::readWholeFile(file), {}};
  std::size_t start = 0;
  // Lines are counted from 1; a CR, an LF or the pair CR LF each end one line.
  for (int line = 1; start < out.text.size(); ++line) {
    std::size_t end = out.text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = out.text.size();
    if (end - start > kMaxDataLineBytes) {
      out.problem = "The line is too long in " + lineOf(line, file);
      out.text.resize(start);
      break;
    }
    start = end + 1;
    if (end + 1 < out.text.size() && out.text[end] == '\r' && out.text[end + 1] == '\n') ++start;
  }
  return out;
}

void reportDamage(int number, const std::string& message, std::string* problem) {
  if (!problem) throw vel::VelError(number, message);
  *problem = message;
}

std::string lineOf(int line, const std::filesystem::path& file) {
  return "line " + std::to_string(line) + " of " + file.string();
}

}  // namespace braintools
