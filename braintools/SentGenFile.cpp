// Reading and writing sentence-generator files.
#include "braintools/SentGenFile.h"

#include <algorithm>
#include <array>

#include "base/Files.h"
#include "base/VelError.h"
#include "braintools/DataFile.h"

namespace braintools {

namespace {

// The markers as the files spell them: each "#" line is compared with them exactly when there are
// more than three, and sentGenText writes them.
constexpr std::array<const char*, 3> kMarkers = {"#Beggining", "#Middle", "#End"};

}  // namespace

// The count is taken in double so that the product of three large list sizes does not overflow;
// lists of 10, 20 and 30 give 6000.
double SentGenLists::combinations() const {
  return static_cast<double>(Beginnings.size()) * static_cast<double>(Middles.size()) *
         static_cast<double>(Ends.size());
}

SentGenLists readSentGenFile(const std::filesystem::path& file, std::string* problem) {
  const DataFileText read = readDataFileText(file);
  SentGenLists lists;
  std::array<std::vector<std::string>*, 3> sections = {&lists.Beginnings, &lists.Middles, &lists.Ends};
  // The section is 0 before the first marker; 1 to 3 select Beginnings, Middles and Ends.
  int section = 0;
  int line = 0;
  std::vector<std::string> lines = vel::splitLines(read.text);
  // More than three marker lines: one is an entry that begins with "#" or a fourth marker, and
  // the lists would shift from there. Where that is cannot be known for sure, so the first "#"
  // line that is not this editor's marker for its place is taken as the damage.
  const bool extraMarkers =
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with('#'); }) > 3;
  for (std::string& text : lines) {
    ++line;
    // This check runs only with `problem`; without it, such lines are dropped by the section test
    // below.
    if (problem && section == 0 && !text.starts_with('#')) {
      *problem = "A line before the first marker, which belongs to no list, in " + lineOf(line, file);
      return lists;
    }
    if (text.starts_with('#')) {
      // Each "#" line must be the marker for its place: with "#Beggining", "#Middle", "#x", "#End"
      // the third line fails, because the marker after "#Middle" must be "#End".
      if (problem && extraMarkers && (section >= 3 || text != kMarkers[static_cast<std::size_t>(section)])) {
        *problem =
            "A \"#\" line that would shift the lists (an entry beginning with \"#\" or a fourth "
            "marker) in " +
            lineOf(line, file);
        return lists;
      }
      // Without the check, a "#" line simply opens the next list, and lines after a fourth marker
      // are dropped.
      ++section;
      continue;
    }
    if (section < 1 || section > 3) continue;
    std::vector<std::string>& list = *sections[static_cast<std::size_t>(section - 1)];
    // Without `problem`, reportDamage throws; with it, the entries before this one are kept.
    if (list.size() >= kMaxSentGenEntries) {
      reportDamage(vel::kErrOverflow, "Too many entries in one list in " + lineOf(line, file), problem);
      return lists;
    }
    list.push_back(std::move(text));
  }
  if (!read.problem.empty()) reportDamage(vel::kErrPathFileAccess, read.problem, problem);
  return lists;
}

std::string sentGenText(const SentGenLists& lists) {
  std::string out;
  const std::array<const std::vector<std::string>*, 3> sections = {&lists.Beginnings, &lists.Middles,
                                                                   &lists.Ends};
  // All three markers are written even for empty lists, so the file reads back with its lists in
  // place.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    out += kMarkers[i];
    out += "\r\n";
    for (const std::string& entry : *sections[i]) out += entry + "\r\n";
  }
  return out;
}

bool isStorableSentGenEntry(std::string_view entry) {
  return !entry.starts_with('#') && entry.find_first_of("\r\n") == std::string_view::npos;
}

void writeSentGenFile(const std::filesystem::path& file, const SentGenLists& lists) {
  for (const auto* list : {&lists.Beginnings, &lists.Middles, &lists.Ends}) {
    for (const std::string& entry : *list) {
      // Every entry is checked before anything is written, so a refused entry leaves the file as
      // it was.
      if (!isStorableSentGenEntry(entry)) {
        throw vel::VelError(vel::kErrInvalidCall,
                            "The entry \"" + entry + "\" cannot be stored in " + file.string() +
                                ": an entry may not begin with \"#\" or hold a line break");
      }
    }
  }
  vel::writeFileAtomic(file, sentGenText(lists));
}

}  // namespace braintools
