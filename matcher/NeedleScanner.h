// Marks where any of a few texts may begin in a read buffer, sixty-four positions a mask. Up to
// kCombined texts are looked for in one pass: sixteen positions at a time, a position is marked when
// a text's first and last bytes are both in place there; with AVX2, thirty-two at a time, when its
// first three bytes are each one that some text has at that place. With more texts each one's
// occurrences are searched for in turn and only they are marked. With AVX2 it also tells which
// groups of the texts may occur in a line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matcher {

class NeedleScanner {
 public:
  static constexpr std::size_t kCombined = 16;
  static constexpr std::size_t kBlock = 64;

  // Empty texts are left out (they never occur).
  explicit NeedleScanner(const std::vector<std::string>& needles);

  // Fills `masks[k]` for the `blocks` blocks of kBlock bytes from `at`: bit j set where a text may
  // begin at at + kBlock * k + j. Every place where a text occurs and ends by `dataEnd` is marked;
  // nothing at or past `dataEnd` is marked and no byte from `dataEnd` on is read. `feeds[k]` marks
  // the line feeds in the same way, found in the same pass.
  void candidateMasks(const char* at, std::size_t blocks, const char* dataEnd, std::uint64_t* masks,
                      std::uint64_t* feeds) const;

  // True when one of the texts occurs at `at` and ends by `dataEnd`.
  bool occursAt(const char* at, const char* dataEnd) const;

  // What the nibble tables show of a line.
  struct LineGroups {
    std::uint8_t any = 0xFF;  // the groups of texts (bit k % 8 for text k) that may occur in it
    bool known = false;       // false: every group, and no count of blanks
    std::size_t blanks = 0;   // the blanks in the line
  };
  // Unknown where the processor lacks AVX2 or fewer than kGroupReach bytes after the line may be read.
  LineGroups groupsIn(std::string_view line, const char* readableEnd) const;
  static constexpr std::size_t kGroupReach = 34;

  // The group bit of `text`; 0 when it is not one of the texts.
  std::uint8_t groupOf(std::string_view text) const;
  // For each set of groups, how many of `words` (repeats counted) belong to a group in it.
  std::array<std::uint32_t, 256> groupCounts(const std::vector<std::string>& words) const;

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

 private:
  std::uint64_t safeMask(const char* at, const char* dataEnd) const;
  void occurrenceMasks(const char* at, std::size_t blocks, const char* dataEnd, std::uint64_t* masks) const;

  std::vector<std::string> m_needles;
  std::size_t m_longest = 0;
  NibbleTables m_tables;
  bool m_wide = false;  // the processor has AVX2 and the tests do not forbid it
};

// Whether a quick test that lets lines be passed over is worth making: it is made while it passes
// over enough of the lines it is made for; once it has not for a while, it is left out for a
// stretch of lines and then tried again. (With many texts to look for, nearly every line may hold
// one, and the test only adds its own cost.)
class QuickTestGate {
 public:
  bool tryNow() {
    if (m_resting == 0) return true;
    --m_resting;
    return false;
  }
  void record(bool passedOver) {
    ++m_tried;
    m_passedOver += passedOver;
    if (m_tried < kWindow) return;
    if (m_passedOver * 8 < kWindow) m_resting = kRest;
    m_tried = 0;
    m_passedOver = 0;
  }

 private:
  static constexpr std::size_t kWindow = 512;
  static constexpr std::size_t kRest = 8192;
  std::size_t m_tried = 0;
  std::size_t m_passedOver = 0;
  std::size_t m_resting = 0;
};

}  // namespace matcher
