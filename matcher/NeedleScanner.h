// Marks where any of a few texts may begin in a read buffer, sixty-four positions a mask. Up to
// kCombined texts are looked for in one pass, sixteen positions at a time (thirty-two with AVX2):
// a position is marked when a text's first and last bytes are both in place there. With more texts
// each one's occurrences are searched for in turn and only they are marked.
#pragma once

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

 private:
  std::uint64_t safeMask(const char* at, const char* dataEnd) const;
  void occurrenceMasks(const char* at, std::size_t blocks, const char* dataEnd, std::uint64_t* masks) const;

  std::vector<std::string> m_needles;
  std::size_t m_longest = 0;
};

}  // namespace matcher
