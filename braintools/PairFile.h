// Pair files (TOPICSEARCH, TOPICSEARCHTRUE, TOPICSEARCHFIXED, SUBSTITUTION): one `PairRecord` a
// line, a text to search for and the text it gives, each in double quotes, joined by a comma.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace braintools {

// The four kinds, numbered as the grid editor receives them.
enum class PairFileType : int16_t {
  TOPICSEARCH = 0,
  TOPICSEARCHTRUE = 1,  // the second text is always "True"
  SUBSTITUTION = 2,
  TOPICSEARCHFIXED = 3,  // rows are fixed: only the second texts change
};

// The kind of a number; any number but 1, 2 and 3 is TOPICSEARCH.
PairFileType pairFileType(int FileType);

struct PairRecord {
  std::string KeyText;
  std::string ValueText;

  // "KeyText","ValueText" and CR LF; a double quote inside a text is written as two apostrophes
  // and a line end as a blank, so the line always reads back as one pair.
  std::string toLine() const;
  bool operator==(const PairRecord&) const = default;
};

// The pairs of a file, two fields a pair, read as keyword-record fields are. Throws vel::VelError
// (53 when missing) for a file it cannot read or beyond the limits, and 62 when the file ends
// inside a pair; with `problem` given, reading keeps the pairs before the damage and the message
// (naming the file and line) goes there.
std::vector<PairRecord> readPairFile(const std::filesystem::path& file, std::string* problem = nullptr);

// Replaces the file's content, atomically: one line for each pair whose key text, trimmed, is not
// empty (the key written untrimmed), with "True" as the second text in a TOPICSEARCHTRUE file.
void writePairFile(const std::filesystem::path& file, const std::vector<PairRecord>& pairs,
                   PairFileType type);

}  // namespace braintools
