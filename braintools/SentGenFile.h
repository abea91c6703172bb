// Sentence-generator files: three lists of sentence parts (beginnings, middles, ends), each
// opened by a marker line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace braintools {

// A list holds at most this many entries (its count is a 16-bit number).
inline constexpr std::size_t kMaxSentGenEntries = 32767;

struct SentGenLists {
  std::vector<std::string> Beginnings;
  std::vector<std::string> Middles;
  std::vector<std::string> Ends;

  // The number of possible sentences: the product of the three counts.
  double combinations() const;
  bool operator==(const SentGenLists&) const = default;
};

// Reads the lists. Every line that begins with "#" is a marker: the first opens the beginnings,
// the second the middles, the third the ends; lines before the first and after a fourth belong
// to no list. Every other line, an empty one too, is an entry. Throws vel::VelError (53 when
// missing) for a file it cannot read, beyond the size limit, with a line beyond the line limit or
// a list beyond 32767 entries; with `problem` given, the last two end the reading at that line,
// the lists keep what came before, and the message (naming the file and line) goes there. With
// `problem` given, lines that a save would lose or move to another list end the reading the same
// way: a line before the first marker, and, in a file of more than three markers, the first marker
// line that is not "#Beggining", "#Middle" or "#End" in its place, or a fourth.
SentGenLists readSentGenFile(const std::filesystem::path& file, std::string* problem = nullptr);

// The file's text: "#Beggining", the beginnings, "#Middle", the middles, "#End", the ends, each
// line ended by CR LF.
std::string sentGenText(const SentGenLists& lists);

// True when the entry reads back as the same entry: it neither begins with "#" (it would be
// taken for a marker) nor holds a line break.
bool isStorableSentGenEntry(std::string_view entry);

// Replaces the file's content with the lists, atomically. Throws vel::VelError 5 naming the first
// entry that is not storable, and then writes nothing.
void writeSentGenFile(const std::filesystem::path& file, const SentGenLists& lists);

}  // namespace braintools
