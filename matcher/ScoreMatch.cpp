// The word-overlap scorer. The double arithmetic is written exactly as the scoring rule states it,
// left to right: folding the constants changes some truncated scores.
#include "matcher/ScoreMatch.h"

#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

// Value of a hit that is not a whole word.
double partialHit(int n) {
  if (n > 3) return 0.5;
  return n * 0.25 * 0.45;
}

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

}  // namespace

int ScoreMatch(std::string_view candidate, const std::vector<std::string>& words) {
  const int n = static_cast<int>(words.size());
  if (n <= 0) return 0;
  double e = 0.0;
  double f = 0.0;
  std::size_t q = 0;
  for (const std::string& w : words) {
    const std::size_t p = FindAfter(0, candidate, w);
    if (p > 0) {
      const double v = IsWholeWord(candidate, w, p) ? 1.0 : partialHit(n);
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
