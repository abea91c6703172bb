// Pair files (TOPICSEARCH, TOPICSEARCHTRUE, TOPICSEARCHFIXED, SUBSTITUTION): one `PairRecord` a
// line, a text to search for and the text it gives, each in double quotes, joined by a comma.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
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
  PairRecord() = default;
  PairRecord(std::string key, std::string value) : KeyText(std::move(key)), ValueText(std::move(value)) {}

  std::string KeyText;
  std::string ValueText;

  // "KeyText","ValueText" and CR LF, a double quote inside a text written as two apostrophes and a
  // line end as a blank, so the line always reads back as one pair.
  std::string toLine() const;
  bool operator==(const PairRecord& other) const = default;
};

// The pairs of a file, two fields a pair, read as keyword-record fields are.
// Throws vel::VelError (53 when missing) for a file it cannot read or beyond the limits, and 62
// for a pair it cannot read whole (see readTwoFieldRecords); with `problem` given, reading keeps
// the pairs before the damage and the message (naming the file and line) goes there.
std::vector<PairRecord> readPairFile(const std::filesystem::path& file, std::string* problem = nullptr);

// Replaces the file's content, atomically: the line of each pair whose key, trimmed, is not empty
// (the key written untrimmed), with "True" as the second text of every pair in a TOPICSEARCHTRUE
// file. Pairs without a key are dropped, whatever their second text.
void writePairFile(const std::filesystem::path& file, const std::vector<PairRecord>& pairs,
                   PairFileType type);

// The SUBSTITUTION files of the brains whose data folder is `DataPath`: the entries of that type
// in every brain script (".bvp") of the data folder and of the folder above it whose data folder
// it is, in script-name and menu order, each file once. Scripts that cannot be read are passed
// over; nothing when none names it.
std::vector<std::filesystem::path> substitutionFiles(std::string_view DataPath);

// A sentence with a brain's substitutions made as the brain makes them before it matches: the
// sentence upper-cased, its punctuation (? ! . , ; : " ( ) and line ends) blanks, one blank
// between words and one at each end; then, pair by pair in order, every " KEY " replaced by
// " VALUE ". The result is trimmed.
std::string substitutedSentence(std::string_view sentence, const std::vector<PairRecord>& pairs);

}  // namespace braintools
