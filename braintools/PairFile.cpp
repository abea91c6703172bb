// Reading and writing pair files.
#include "braintools/PairFile.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "braintools/BrainScript.h"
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

// The first field of each record becomes the key and the second the value; `problem` is passed
// straight through, so damage keeps the pairs before it.
std::vector<PairRecord> readPairFile(const std::filesystem::path& file, std::string* problem) {
  std::vector<PairRecord> pairs;
  for (TwoFieldRecord& record : readTwoFieldRecords(file, problem))
    pairs.push_back({std::move(record.first), std::move(record.second)});
  return pairs;
}

void writePairFile(const std::filesystem::path& file, const std::vector<PairRecord>& pairs,
                   PairFileType type) {
  std::string text;
  for (const PairRecord& pair : pairs) {
    if (vel::trim(pair.KeyText).empty()) continue;
    // In a TOPICSEARCHTRUE file every second text is written as "True", so any other value given
    // for such a pair is not kept.
    text += type == PairFileType::TOPICSEARCHTRUE ? PairRecord{pair.KeyText, "True"}.toLine() : pair.toLine();
  }
  vel::writeFileAtomic(file, text);
}

std::vector<std::filesystem::path> substitutionFiles(std::string_view DataPath) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // The canonical form lets a data folder given in another form, such as relative or with "..",
  // compare equal in the test below; a path that cannot be resolved gives no files.
  const fs::path data = fs::weakly_canonical(fs::path(DataPath), ec);
  if (ec) return files;
  std::vector<fs::path> scripts;
  for (const fs::path& folder : {data, data.parent_path()}) {
    try {
      for (const auto& entry : fs::directory_iterator(folder)) {
        // The extension is compared in upper case, so ".bvp" matches in any letter case; an entry
        // whose type cannot be read counts as not a regular file.
        if (vel::toUpper(entry.path().extension().string()) == ".BVP" && entry.is_regular_file(ec))
          scripts.push_back(entry.path());
      }
    } catch (const fs::filesystem_error&) {
      // A folder that cannot be listed holds no script the editor can read.
    }
  }
  // The scripts are sorted by full path, which sets the order of the scripts and so the order of
  // the files found.
  std::sort(scripts.begin(), scripts.end());
  for (const fs::path& script : scripts) {
    try {
      const BrainScriptHeader header = readBrainScriptHeaderFile(script);
      const std::string path = braintools::DataPath(script, header.DataFolder);
      // Only scripts whose data folder resolves to this one contribute their entries.
      if (fs::weakly_canonical(fs::path(path), ec) != data || ec) continue;
      for (const BrainMenuEntry& entry : header.MenuEntries) {
        if (entry.fileType() != BrainFileType::SUBSTITUTION) continue;
        try {
          const fs::path file = dataFilePath(path, entry);
          if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
        } catch (const vel::VelError&) {
          // An entry naming no file of the data folder substitutes nothing.
        }
      }
    } catch (const std::exception&) {
      // A script that cannot be read is passed over.
    }
  }
  return files;
}

std::string substitutedSentence(std::string_view sentence, const std::vector<PairRecord>& pairs) {
  std::string text = vel::toUpper(sentence);
  for (char& c : text) {
    if (c == '\x92') c = '\'';
    if (std::string_view("?!.,;:\"()\t\r\n").find(c) != std::string_view::npos) c = ' ';
  }
  text = " " + vel::trim(text) + " ";
  while (text.find("  ") != std::string::npos) text = vel::replaceAll(text, "  ", " ");
  for (const PairRecord& pair : pairs) {
    if (pair.KeyText.empty()) continue;
    // Keys are used as stored, neither trimmed nor upper-cased, so only upper-case keys can match
    // the upper-cased text; each pair works on the result of the pairs before it.
    text = vel::replaceAll(text, " " + pair.KeyText + " ", " " + vel::trim(pair.ValueText) + " ");
  }
  return vel::trim(text);
}

}  // namespace braintools
