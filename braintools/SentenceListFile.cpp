// Reading and writing sentence-list files.
#include "braintools/SentenceListFile.h"

#include "base/Files.h"
#include "base/VelError.h"
#include "braintools/DataFile.h"

namespace braintools {

std::string readSentenceListFile(const std::filesystem::path& file, std::string* problem) {
  DataFileText read = readDataFileText(file);
  if (!read.problem.empty()) reportDamage(vel::kErrPathFileAccess, read.problem, problem);
  return std::move(read.text);
}

void writeSentenceListFile(const std::filesystem::path& file, std::string_view text) {
  vel::writeFileAtomic(file, text);
}

}  // namespace braintools
