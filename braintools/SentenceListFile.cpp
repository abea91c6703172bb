// Reading and writing sentence-list files.
#include "braintools/SentenceListFile.h"

#include "base/Files.h"
#include "base/VelError.h"
#include "braintools/DataFile.h"

namespace braintools {

namespace {

// UTF-16 text: its byte-order mark, or a zero byte in its first character's two.
bool isUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'));
}

}  // namespace

std::string readSentenceListFile(const std::filesystem::path& file, std::string* problem) {
  DataFileText read = readDataFileText(file);
  // Its line ends could not be written back in its own encoding.
  if (isUtf16(read.text))
    throw vel::VelError(vel::kErrPathFileAccess,
                        file.string() + " is UTF-16 text; sentence lists are ANSI text (Windows-1252)");
  if (!read.problem.empty()) reportDamage(vel::kErrPathFileAccess, read.problem, problem);
  return std::move(read.text);
}

void writeSentenceListFile(const std::filesystem::path& file, std::string_view text) {
  vel::writeFileAtomic(file, text);
}

}  // namespace braintools
