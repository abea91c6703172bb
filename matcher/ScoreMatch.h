// The word-overlap scorer shared by question-and-answer and conversation matching.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matcher {

// Word-overlap score of `candidate` (a text with a blank before and after its words) against the
// words of a sentence: higher the more of the sentence's words the candidate holds, whole and in
// order, and the more of the candidate they cover. 0 when nothing is found; may exceed 100.
int ScoreMatch(std::string_view candidate, const std::vector<std::string>& words);

// The same score from each word's FindAfter(0, candidate, word) position, given in `positions`.
int ScoreFromPositions(std::string_view candidate, const std::vector<std::string>& words,
                       const std::size_t* positions);

// The value of a hit that is not a whole word, for a sentence of n words.
double PartialHit(int n);

// An upper bound on the score of a candidate of `l` words against a sentence of `n` words when the
// hit values can add up to at most `hits` (1 for each word that may stand whole in the candidate,
// PartialHit(n) for each that may occur only inside a word, 0 for each that does not occur).
int ScoreMatchBound(double hits, int n, int l);

// ScoreMatchBound for a sentence of n words, remembered for the last few counts asked for.
class ScoreBoundCache {
 public:
  explicit ScoreBoundCache(int n) : m_n(n), m_partial(PartialHit(n)), m_halves(m_partial == 0.5) {}
  // The bound for a candidate of `l` words in which `whole` of the sentence's words may stand whole
  // and `inside` more may occur only inside a word.
  int bound(std::uint32_t whole, std::uint32_t inside, int l) {
    if (whole + inside == 0) return 0;
    // Where a hit inside a word counts half, two of them count as much as a whole one: the same
    // hits, remembered once.
    if (m_halves) {
      whole += inside / 2;
      inside %= 2;
    }
    const std::uint64_t key =
        (std::uint64_t{whole} << 48) | (std::uint64_t{inside} << 32) | static_cast<std::uint32_t>(l);
    Entry& entry = m_entries[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    return entry.key == key + 1 ? entry.bound : remember(entry, key, whole, inside, l);
  }
  // The lower of the bounds for two such counts: the one with the fewer hits, as the bound grows
  // with them.
  int lower(std::uint32_t whole1, std::uint32_t inside1, std::uint32_t whole2, std::uint32_t inside2, int l) {
    const bool first = whole1 * 1.0 + inside1 * m_partial <= whole2 * 1.0 + inside2 * m_partial;
    return bound(first ? whole1 : whole2, first ? inside1 : inside2, l);
  }

 private:
  struct Entry {
    std::uint64_t key = 0;  // 0: empty
    int bound = 0;
  };
  int remember(Entry& entry, std::uint64_t key, std::uint32_t whole, std::uint32_t inside, int l);
  int m_n;
  double m_partial;  // PartialHit(m_n)
  bool m_halves;
  static constexpr int kSlotBits = 10;
  std::array<Entry, std::size_t{1} << kSlotBits> m_entries{};
};

// FindAfter(0, text, word), sixteen places at a time.
std::size_t FirstPosition(std::string_view text, const std::string& word);

// FindAfter(0, text, word) for every word (1-based, from the second character on; 0 when none),
// found in one pass over the text, sixteen places at a time.
void FirstPositions(std::string_view text, const std::vector<std::string>& words, std::size_t* positions);

}  // namespace matcher
