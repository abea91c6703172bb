// Reading and writing pair files.
#include "braintools/PairFile.h"

#include "base/Files.h"
#include "base/Text.h"
#include "braintools/RecordFile.h"
#include "core/RecordFields.h"

namespace braintools {

PairFileType pairFileType(int FileType) {
  switch (FileType) {
    case 1:
      return PairFileType::TOPICSEARCHTRUE;
    case 2:
      return PairFileType::SUBSTITUTION;
    case 3:
      return PairFileType::TOPICSEARCHFIXED;
    default:
      return PairFileType::TOPICSEARCH;
  }
}

std::string PairRecord::toLine() const {
  return core::quotedField(KeyText) + "," + core::quotedField(ValueText) + "\r\n";
}

std::vector<PairRecord> readPairFile(const std::filesystem::path& file, std::string* problem) {
  std::vector<PairRecord> pairs;
  for (auto& [key, value] : readTwoFieldRecords(file, problem))
    pairs.push_back({std::move(key), std::move(value)});
  return pairs;
}

void writePairFile(const std::filesystem::path& file, const std::vector<PairRecord>& pairs,
                   PairFileType type) {
  std::string text;
  for (const PairRecord& pair : pairs) {
    if (vel::trim(pair.KeyText).empty()) continue;
    text += type == PairFileType::TOPICSEARCHTRUE ? PairRecord{pair.KeyText, "True"}.toLine() : pair.toLine();
  }
  vel::writeFileAtomic(file, text);
}

}  // namespace braintools
