// Finds the next place where any of a few texts occurs in a read buffer. Up to kCombined texts
// are looked for in one pass, sixteen positions at a time (thirty-two with AVX2); with more texts each keeps the next
// occurrence found ahead, so that a rare text costs one search per occurrence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace matcher {

class NeedleScanner {
 public:
  static constexpr std::size_t kCombined = 16;

  // Empty texts are left out (they never occur).
  explicit NeedleScanner(const std::vector<std::string>& needles);

  // The first occurrence of any text at or after `from`; nullptr when none ends before `dataEnd`.
  // The bytes up to `dataEnd` must not move while `generation` stays the same, and within one
  // generation `from` must not go back.
  const char* firstFrom(const char* from, const char* dataEnd, unsigned generation);

 private:
  struct Needle {
    std::string text;
    const char* next = nullptr;  // first occurrence at or after the last `from`
    bool known = false;          // false: not searched yet in this generation
  };

  const char* combinedFrom(const char* from, const char* dataEnd) const;
  const char* nextOccurrence(Needle& needle, const char* from, const char* dataEnd);
  bool occursAt(const char* at, const char* dataEnd, const std::string& text) const;

  std::vector<Needle> m_needles;
  std::size_t m_longest = 0;
  unsigned m_generation = 0;
  bool m_started = false;
};

}  // namespace matcher
