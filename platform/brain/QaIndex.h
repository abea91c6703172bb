// Question-and-answer data files in compiled form (a character trie of every keyword with the
// offsets of its records, then the same text as the text form): the index's reader, and the
// readers of a file in either form. The text form, the look-up that answers from a compiled file and
// the compiler have headers of their own, included here for the users of the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/brain/QaCompiler.h"
#include "platform/brain/QaLookup.h"
#include "platform/brain/QaText.h"

namespace brain {

// A compiled file, checked whole when read: the length field, nodes that parse exactly up to it,
// sibling positions that point forward to a node inside the index, record counts of at least one,
// every record offset at the "@" line of a record of the text part, in ascending order, and a text
// part that reads as records. A file that fails any check is damaged and throws QaFileError.
class QaIndex {
 public:
  struct Keyword {
    std::string word;
    std::vector<std::uint32_t> offsets;  // within the text part, ascending
    bool operator==(const Keyword&) const = default;
  };

  static QaIndex read(std::string bytes, std::string_view fileName);

  std::uint32_t indexLength() const { return m_indexLength; }
  // Every record line of the file, each ended by CR LF as written.
  std::string_view textPart() const { return std::string_view(m_bytes).substr(m_indexLength); }
  // The keywords in index order (depth first, siblings ascending) with their records' offsets.
  const std::vector<Keyword>& keywords() const { return m_keywords; }
  // The records of the text part.
  std::vector<QaRecord> records() const;

 private:
  std::string m_bytes;
  std::uint32_t m_indexLength = 0;
  std::vector<Keyword> m_keywords;
};

// What a question-and-answer file holds, whichever its form.
struct QaFileContents {
  std::vector<QaRecord> records;
  bool compiled = false;
};
// Reads the file in either form. Throws vel::VelError 53 for a missing file and QaFileError for
// one over the size limit, a damaged compiled file or text that breaks a limit.
QaFileContents readQaFile(const std::filesystem::path& file);
// The file's index when the file is in compiled form, nothing when it is in text form. Reads no
// more than the first bytes of a text file. Throws as readQaFile.
std::optional<QaIndex> readQaIndex(const std::filesystem::path& file);
// The same for answering from the file.
std::optional<QaLookup> readQaLookup(const std::filesystem::path& file);

}  // namespace brain
