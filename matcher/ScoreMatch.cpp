// The word-overlap scorer. The double arithmetic is written exactly as the scoring rule states it,
// left to right: folding the constants changes some truncated scores.
#include "matcher/ScoreMatch.h"

#include <algorithm>
#include <cstring>

#include "matcher/TextHelpers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace matcher {
namespace {

// The factor for short sentences and short candidates; resets e when it is a single hit.
double shortFactor(double& e, int n, int l) {
  if (e == 1.0) {
    e = 0.0;
    return 1.0;
  }
  if (n < 5) return (8 * n + 55) * 0.01;
  if (l < 5) return (7 * l + 62) * 0.01;
  return 1.0;
}

#if defined(__SSE2__)
// Bit j set where a word of length `length` may begin at `at + j`: its first and last bytes agree.
unsigned candidates(const char* at, std::size_t length, __m128i first, __m128i last) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length - 1));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
}

// The first candidate of `mask` (bit j: index base + j) at which the word occurs; 0 when none.
std::size_t firstVerified(std::string_view text, std::size_t base, unsigned mask, const std::string& word) {
  for (; mask != 0; mask &= mask - 1) {
    const std::size_t at = base + static_cast<std::size_t>(__builtin_ctz(mask));
    const char* place = text.data() + at;
    std::size_t same = 1;  // the first byte agrees already
    while (same < word.size() && place[same] == word[same]) ++same;
    if (same == word.size()) return at + 1;
  }
  return 0;
}
#endif

}  // namespace

double PartialHit(int n) {
  if (n > 3) return 0.5;
  return n * 0.25 * 0.45;
}

// The hits e and the hits in order f are at most `hits` each, and h is at most the factor for these
// n and l; a single hit (e exactly 1) counts through f alone with h = 1. The margin covers the
// rounding of the score's own arithmetic and of the sum of the hits.
int ScoreMatchBound(double hits, int n, int l) {
  if (n <= 0 || l <= 0 || hits <= 0.0) return 0;
  double h = 1.0;
  if (n < 5) {
    h = (8 * n + 55) * 0.01;
  } else if (l < 5) {
    h = (7 * l + 62) * 0.01;
  }
  double bound = (2 * hits / l + 2 * hits / n) * 25 * h;
  if (hits > 1.0 - 1e-9) bound = std::max(bound, (1.0 / l + 1.0 / n) * 25);
  return static_cast<int>(bound + 1e-6);
}

int ScoreBoundCache::remember(Entry& entry, std::uint64_t key, std::uint32_t whole, std::uint32_t inside,
                              int l) {
  entry.key = key + 1;
  entry.bound = ScoreMatchBound(whole * 1.0 + inside * m_partial, m_n, l);
  return entry.bound;
}

std::size_t FirstPosition(std::string_view text, const std::string& word) {
#if defined(__SSE2__)
  const std::size_t size = text.size();
  if (!word.empty() && size >= word.size() + 16) {  // room for at least one block from index 1
    const __m128i first = _mm_set1_epi8(word.front());
    const __m128i last = _mm_set1_epi8(word.back());
    for (std::size_t i = 1;; i += 16) {
      if (i + word.size() + 15 <= size) {
        if (const std::size_t found =
                firstVerified(text, i, candidates(text.data() + i, word.size(), first, last), word)) {
          return found;
        }
        continue;
      }
      // The last block ends where the word's last possible place ends; it overlaps the one before.
      const std::size_t tail = size - word.size() - 15;
      return firstVerified(text, i, candidates(text.data() + tail, word.size(), first, last) >> (i - tail),
                           word);
    }
  }
#endif
  return FindAfter(0, text, word);
}

void FirstPositions(std::string_view text, const std::vector<std::string>& words, std::size_t* positions) {
  for (std::size_t k = 0; k < words.size(); ++k) positions[k] = FirstPosition(text, words[k]);
}

int ScoreMatch(std::string_view candidate, const std::vector<std::string>& words) {
  constexpr std::size_t kOnStack = 64;
  if (words.size() <= kOnStack) {
    std::size_t positions[kOnStack];
    FirstPositions(candidate, words, positions);
    return ScoreFromPositions(candidate, words, positions);
  }
  std::vector<std::size_t> positions(words.size());
  FirstPositions(candidate, words, positions.data());
  return ScoreFromPositions(candidate, words, positions.data());
}

int ScoreFromPositions(std::string_view candidate, const std::vector<std::string>& words,
                       const std::size_t* positions) {
  const int n = static_cast<int>(words.size());
  if (n <= 0) return 0;
  double e = 0.0;
  double f = 0.0;
  std::size_t q = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string& w = words[k];
    const std::size_t p = positions[k];
    if (p > 0) {
      const double v = IsWholeWord(candidate, w, p) ? 1.0 : PartialHit(n);
      e += v;
      if (p > q) f += v;
    }
    q = p;
  }
  if (e == 0.0) return 0;
  const int l = static_cast<int>(CountWords(candidate)) - 2;
  if (l <= 0) return 0;
  const double h = shortFactor(e, n, l);
  const double a = (f / l + e / l) * 5 * 0.1 * 50;
  const double b = (f / n + e / n) * 5 * 0.1 * 50;
  return static_cast<int>((a + b) * h);
}

}  // namespace matcher
