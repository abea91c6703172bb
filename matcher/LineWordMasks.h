// Which of a sentence's words occur in a line, found in one pass over the line's blank-separated
// words: each distinct line word is looked at once and remembered, so a file of ordinary text costs
// one table look-up a word, however many words the sentence has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matcher {

class LineWordMasks {
 public:
  // What a scan found; the bit sets last until the next scan.
  struct Masks {
    const std::uint64_t* wholeBits = nullptr;   // bit i: words[i] is one of the line's blank-separated words
    const std::uint64_t* insideBits = nullptr;  // bit i: words[i] occurs somewhere in the line
    std::size_t width = 0;                      // 64-bit words in each set
    std::size_t blanks = 0;                     // the blanks in the line
    bool anyInside = false;                     // some word occurs

    bool whole(std::size_t i) const { return (wholeBits[i / 64] >> (i % 64)) & 1; }
    bool inside(std::size_t i) const { return (insideBits[i / 64] >> (i % 64)) & 1; }
  };

  // Empty words are never found.
  explicit LineWordMasks(const std::vector<std::string>& words);
  ~LineWordMasks();
  LineWordMasks(const LineWordMasks&) = delete;
  LineWordMasks& operator=(const LineWordMasks&) = delete;

  // The bytes from the line up to `readableEnd` (nullptr: none past the line) may be read.
  Masks scan(std::string_view line, const char* readableEnd);

 private:
  struct Entry {
    std::uint64_t head = 0;    // the line word's first eight bytes, zeros after a shorter word
    std::uint64_t tail = 0;    // its last eight bytes when it is longer than eight
    std::uint32_t offset = 0;  // of the line word in m_pool
    std::uint32_t length = 0;  // 0: a free slot
    std::uint32_t bits = 0;    // where its whole set and then its inside set stand in m_bits
    std::uint32_t hash = 0;
  };

  using ScanFunction = Masks (LineWordMasks::*)(const char* text, std::size_t size);
  static ScanFunction scanFor(std::size_t width);
  template <std::size_t kWidth, bool kWide>
  Masks scanWords(const char* text, std::size_t size);
  template <std::size_t kWidth>
  Masks scanNarrow(const char* text, std::size_t size);
  template <std::size_t kWidth>
  Masks scanWide(const char* text, std::size_t size);
  const std::uint64_t* findWord(const char* at, std::size_t length, std::uint32_t hash);
  const std::uint64_t* learnWord(const char* at, std::size_t length, std::uint32_t hash);
  void grow();
  void masksOf(std::string_view lineWord, std::uint64_t* bits) const;

  std::vector<std::string> m_words;
  std::size_t m_width;  // 64-bit words in a set: one bit for each of m_words
  ScanFunction m_scan;  // for this processor and width
  // Open addressing; it starts small and doubles as line words are remembered, so that a file of
  // few distinct words keeps its table in the nearest cache.
  std::vector<Entry> m_table;
  std::size_t m_slotMask = 0;
  unsigned m_slotShift = 0;            // a line word's slot is the top bits of its hash
  std::vector<std::uint64_t> m_bits;   // the remembered line words' sets
  std::vector<std::uint64_t> m_found;  // the scanned line's whole and inside sets
  std::vector<std::uint64_t> m_fresh;  // a line word's sets, not remembered
  std::vector<char> m_line;            // the line being scanned, followed by zeros
  std::string m_pool;                  // the remembered line words, one after the other
  std::size_t m_used = 0;
};

// How many of a sentence's words (repeats counted) a set of LineWordMasks holds, the words given by
// their bits (DistinctSlots).
class SlotCount {
 public:
  SlotCount(const std::vector<std::size_t>& slots, std::size_t distinct);
  std::uint32_t operator()(const std::uint64_t* bits) const;

 private:
  std::size_t m_width;
  // For k = 1, 2, ...: the bits of the words that stand k or more times in the sentence.
  std::vector<std::uint64_t> m_levels;
};

// The most times one word stands in a sentence, its words given by DistinctSlots.
std::uint32_t MostRepeats(const std::vector<std::size_t>& slots);

// The index of each of `words` in `distinct`, adding the words not there yet: a sentence's words
// (repeats included) as the bits of LineWordMasks made for `distinct`.
std::vector<std::size_t> DistinctSlots(const std::vector<std::string>& words,
                                       std::vector<std::string>& distinct);

}  // namespace matcher
