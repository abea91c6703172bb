// Marks where any of a few texts may begin in a read buffer, sixty-four positions a mask. Up to
// kCombined texts are looked for in one pass: sixteen positions at a time, a position is marked when
// a text's first and last bytes are both in place there; with AVX2, thirty-two at a time, when its
// first three bytes are each one that some text has at that place. With more texts each one's
// occurrences are searched for in turn and only they are marked. With AVX2 it also tells which
// groups of the texts may occur in a line.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace matcher {

// Whether a quick test that lets lines be passed over is worth making: it is made while it passes
// over enough of the lines it is made for (at least `needed` in each window of kWindow, the more
// the more the test costs); once it has not for a while, it is left out for a stretch of lines and
// then tried again. (With many texts to look for, nearly every line may hold one, and the test only
// adds its own cost.)
class QuickTestGate {
 public:
  static constexpr std::size_t kWindow = 512;
  explicit QuickTestGate(std::size_t needed = kWindow / 8) : m_needed(needed) {}
  bool tryNow() {
    if (m_resting == 0) return true;
    --m_resting;
    return false;
  }
  void record(bool passedOver) {
    ++m_tried;
    m_passedOver += passedOver;
    if (m_tried < kWindow) return;
    if (m_passedOver < m_needed) m_resting = kRest;
    m_tried = 0;
    m_passedOver = 0;
  }

 private:
  static constexpr std::size_t kRest = 8192;
  std::size_t m_needed;
  std::size_t m_tried = 0;
  std::size_t m_passedOver = 0;
  std::size_t m_resting = 0;
};

class GroupCount;

class NeedleScanner {
 public:
  static constexpr std::size_t kCombined = 16;
  static constexpr std::size_t kBlock = 64;

  // Empty texts are left out (they never occur).
  explicit NeedleScanner(const std::vector<std::string>& needles);
  // The scanner keeps where its own tables for lines are.
  NeedleScanner(const NeedleScanner&) = delete;
  NeedleScanner& operator=(const NeedleScanner&) = delete;

  // Fills `masks[k]` for the `blocks` blocks of kBlock bytes from `at`: bit j set where a text may
  // begin at at + kBlock * k + j. Every place where a text occurs and ends by `dataEnd` is marked;
  // nothing at or past `dataEnd` is marked and no byte from `dataEnd` on is read. `feeds[k]` marks
  // the line feeds in the same way, found in the same pass.
  void candidateMasks(const char* at, std::size_t blocks, const char* dataEnd, std::uint64_t* masks,
                      std::uint64_t* feeds) const;

  // True when one of the texts occurs at `at` and ends by `dataEnd`.
  bool occursAt(const char* at, const char* dataEnd) const;

  // What the tables for lines show of a line. Up to kFewTexts texts: both halves of the first three
  // bytes of each text, in eight groups (a text of its own where there are no more than eight).
  // More: the low halves of the first kLinePlaces bytes of each text, in eight groups of texts for
  // every kTextsPerGroupSet texts (up to kMaxGroupSets times eight); with few texts these let far
  // more lines through. A text can begin only at a place that they allow.
  static constexpr std::size_t kFewTexts = kCombined;
  static constexpr std::size_t kTextsPerGroupSet = 32;
  static constexpr std::size_t kMaxGroupSets = 8;
  struct LineGroups {
    std::uint64_t any = ~std::uint64_t{0};  // the groups of texts (bits as in groupOf) that may occur in it
    bool known = false;                     // false: every group, and no counts
    std::size_t blanks = 0;                 // the blanks in the line
    std::size_t starts = 0;                 // the places in the line where a text may begin
    std::size_t wordStarts = 0;             // of them, those at the line's start or after a blank
  };
  // Unknown where the processor lacks AVX2 or fewer than kGroupReach bytes after the line may be read.
  // Without `places` the places are not looked at, and every place of the line counts (as one
  // where a text may begin, at a word's start).
  LineGroups groupsIn(std::string_view line, const char* readableEnd, bool places = true) const {
    const GroupScan scan = m_groupScans[places];
    const char* end = line.data() + line.size();
    if (scan == nullptr || readableEnd == nullptr ||
        readableEnd - end < static_cast<std::ptrdiff_t>(kGroupReach))
      return {};
    return scan(line.data(), line.size(), m_scanTables);
  }
  static constexpr std::size_t kGroupReach = 35;
  // The most texts that occur at one place (each the beginning of the next longer one).
  std::size_t textsAtOnePlace() const { return m_textsAtOnePlace; }
  // At most how many of `count` words, some of the texts (each standing at most `repeats` times
  // among the words), occur in a line whole (as one of its blank-separated words) and how many more
  // inside a word, from the places where the line tables let a text begin: at each of them at most
  // textsAtOnePlace() occur, and of those only one, at a word's start, can stand whole. (A word
  // counts once, so the whole ones are at most `count` and with the others too.)
  struct Hits {
    std::uint32_t whole = 0;
    std::uint32_t inside = 0;
  };
  Hits hitsAtPlaces(const LineGroups& line, std::uint32_t repeats, std::size_t count) const {
    const auto words = static_cast<std::uint32_t>(count);
    const auto wordStarts = static_cast<std::uint32_t>(line.wordStarts);
    const auto others = static_cast<std::uint32_t>(line.starts - line.wordStarts);
    const auto most = static_cast<std::uint32_t>(m_textsAtOnePlace);
    const std::uint32_t whole = std::min(repeats * wordStarts, words);
    return {whole, std::min(repeats * (wordStarts * (most - 1) + others * most), words - whole)};
  }

  // The sets of eight groups for lines, and how many lines of each window of a QuickTestGate the
  // line groups must let pass over to be worth taking (they cost more the more sets there are).
  std::size_t groupSets() const { return m_groupSets; }
  std::size_t groupGateNeed() const { return QuickTestGate::kWindow * (m_groupSets + 2) / 40; }

  // The group bit of `text`; 0 when it is not one of the texts.
  std::uint64_t groupOf(std::string_view text) const;
  // How many of `words` (repeats counted) belong to the groups of a line.
  GroupCount groupCounts(const std::vector<std::string>& words) const;

  // Keeps scanners made from now on (in the whole process) to sixteen positions at a time, as on
  // processors without AVX2 (tests).
  static void setNarrowForTesting(bool narrow);

  // For each of a text's first three bytes, the texts (bit k % 8 for text k) that allow a byte
  // with a given low half, and those that allow one with a given high half; each table of sixteen
  // stands twice, as the thirty-two-byte look-ups take it.
  struct NibbleTables {
    alignas(32) std::uint8_t lows[3][32] = {};
    alignas(32) std::uint8_t highs[3][32] = {};
  };

  // For a line's groups: for each of a text's first kLinePlaces bytes, the texts (bits of a set of
  // eight groups) that allow a byte with a given low half; each table of sixteen stands twice.
  static constexpr std::size_t kLinePlaces = 4;
  struct LineTables {
    alignas(32) std::uint8_t lows[kLinePlaces][32] = {};
  };

 private:
  static void allow(NibbleTables& tables, const std::string& text, std::uint8_t bit);
  static void allow(LineTables& tables, const std::string& text, std::uint8_t bit);
  std::uint64_t safeMask(const char* at, const char* dataEnd) const;
  void occurrenceMasks(const char* at, std::size_t blocks, const char* dataEnd, std::uint64_t* masks) const;

  std::vector<std::string> m_needles;
  std::size_t m_longest = 0;
  NibbleTables m_tables;                    // for marking: text k in group k % 8
  NibbleTables m_fewTables;                 // for lines, up to kFewTexts texts
  LineTables m_groupTables[kMaxGroupSets];  // for lines, more texts
  std::size_t m_groupSets = 1;
  std::vector<std::uint8_t> m_groups;  // each text's group in the tables for lines
  std::size_t m_textsAtOnePlace = 0;
  // How groupsIn() looks at a line, without the places and with them (none without AVX2), and the
  // tables it takes.
  using GroupScan = LineGroups (*)(const char* at, std::size_t length, const void* tables);
  GroupScan m_groupScans[2] = {};
  const void* m_scanTables = nullptr;
  bool m_wide = false;  // the processor has AVX2 and the tests do not forbid it
};

// How many of some words (repeats counted) belong to the groups of texts of a NeedleScanner that may
// occur in a line.
class GroupCount {
 public:
  std::uint32_t operator()(const NeedleScanner::LineGroups& groups) const {
    // The first set's count is taken whether or not any set holds a word (then it is 0): the
    // usual single set costs no loop.
    std::uint32_t count = m_counts[0][(groups.any >> m_shifts[0]) & 0xFF];
    for (std::size_t k = 1; k < m_used; ++k) count += m_counts[k][(groups.any >> m_shifts[k]) & 0xFF];
    return count;
  }

 private:
  friend class NeedleScanner;
  std::size_t m_used = 0;  // the sets that hold some of the words
  std::uint8_t m_shifts[NeedleScanner::kMaxGroupSets] =
      {};  // of each of them: where its groups stand in a line's
  std::uint16_t m_counts[NeedleScanner::kMaxGroupSets][256] = {};  // for each of them, by its eight groups
};

}  // namespace matcher
