// The reader of compiled question-and-answer files: the index walked and checked, every record
// offset at an "@" line of the text part.
#include "platform/brain/QaIndex.h"

#include <algorithm>
#include <utility>

#include "platform/brain/QaFormat.h"

namespace brain {
namespace qa {

// The first of `count` record offsets that names no "@" line of the text part, `count` when each
// does; with `numbering`, each one before it is replaced by its record's number and blanks. The bits of the
// offsets further on are asked for from memory ahead, as the offsets fall anywhere in the text.
// Built for processors that count bits in one instruction and for the others; nothing here throws.
__attribute__((target_clones("popcnt", "default"))) std::size_t numberRecords(std::uint32_t* offsets,
                                                                              std::size_t count,
                                                                              std::size_t textSize,
                                                                              const TextPartRecords& records,
                                                                              bool numbering) noexcept {
  constexpr std::size_t kAhead = 24;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count && offsets[i + kAhead] < textSize)
      __builtin_prefetch(records.words.data() + (offsets[i + kAhead] >> 6));
    const std::uint32_t o = offsets[i];
    if (o >= textSize || !records.startsAt(o)) return i;
    if (numbering) {
      const std::uint32_t record = records.recordAt(o);
      offsets[i] = (record << kBlankBits) | std::min<std::uint32_t>(records.blanks[record], kMostBlanks);
    }
  }
  return count;
}

}  // namespace qa

using namespace qa;

namespace {

// Each of a keyword's record offsets names the "@" line of a record, and they ascend; the first
// fault in their order is told, as the look-up's reader tells it.
void checkRecordOffsets(std::vector<std::uint32_t>& offsets, std::size_t textSize,
                        const TextPartRecords& records, std::string_view fileName) {
  const std::size_t unordered = firstUnordered(offsets.data(), offsets.size());
  const std::size_t unnamed = numberRecords(offsets.data(), offsets.size(), textSize, records, false);
  if (unordered <= unnamed && unordered < offsets.size())
    throw QaFileError(damaged(fileName, "the records of a keyword are not in ascending order"));
  if (unnamed < offsets.size()) throw QaFileError(noRecordAt(fileName, offsets[unnamed]));
}

}  // namespace

QaIndex QaIndex::read(std::string bytes, std::string_view fileName) {
  QaIndex index;
  const std::string_view b(bytes);
  std::vector<std::pair<std::size_t, std::size_t>> lists;  // by keyword, where its offsets stand
  const std::uint32_t length =
      walkIndex(b, fileName, [&](std::string_view word, std::size_t at, std::size_t n) {
        index.m_keywords.push_back({std::string(word), {}});
        lists.emplace_back(at, n);
      });
  const std::string_view text = b.substr(length);
  const TextPartRecords records = textPartRecords(text, fileName);
  for (std::size_t k = 0; k < lists.size(); ++k) {
    const auto [at, n] = lists[k];
    auto& offsets = index.m_keywords[k].offsets;
    offsets.reserve(n);
    for (std::size_t i = 0; i < n; ++i) offsets.push_back(readU32(b, at + 4 * i));
    checkRecordOffsets(offsets, text.size(), records, fileName);
  }
  index.m_indexLength = length;
  index.m_bytes = std::move(bytes);
  return index;
}

std::vector<QaRecord> QaIndex::records() const {
  return recordsOf(lineViews(textPart()));
}

}  // namespace brain
