// Tests of the word-overlap scorer with worked values.
#include "matcher/ScoreMatch.h"

#include <gtest/gtest.h>

#include <random>

#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

TEST(ScoreMatch, WorkedValues) {
  using Words = std::vector<std::string>;
  const struct {
    const char* candidate;
    Words words;
    int score;
  } cases[] = {
      // One whole hit among two words, candidate of four words: e reset, f = 1, h = 1.
      {" THE CAT SAT DOWN ", {"CAT", "DOG"}, 18},
      // Four words found whole and in order in eight: h = 0.87.
      {" ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT ", {"ONE", "TWO", "THREE", "FOUR"}, 65},
      // Repeated words: only the first copy lies after the previous position; above 100.
      {" YES ", {"YES", "YES", "YES", "YES", "YES"}, 124},
      // No blank but the appended one: L = 0.
      {"XYES ", {"YES"}, 0},
      // No words.
      {" YES ", {}, 0},
      // A word only at the first character is not seen.
      {"YES NO ", {"YES"}, 0},
      // e = 3, f = 1.5, n = 5, L = 5: the products taken left to right give 45 (folded: 44).
      {" CC XDD AA XBB FF ", {"AA", "BB", "DD", "CC", "EE"}, 45},
      // A single partial hit of a one-word sentence: 0.1125, h = 0.63.
      {" XCAT DOG ", {"CAT"}, 5},
      // Five words, all whole, candidate of three: the short-candidate factor 0.83.
      {" A B C ", {"A", "B", "C", "A", "B"}, 99},
      // Case matters.
      {" the cat ", {"CAT"}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreMatch(c.candidate, c.words), c.score) << c.candidate;
}

TEST(ScoreMatch, FirstPositionsAgreeWithFindAfter) {
  std::mt19937 random(5);
  const std::string letters = "ab ";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int k = std::uniform_int_distribution<int>(0, 70)(random); k > 0; --k) text += letters[random() % 3];
    std::vector<std::string> words(std::uniform_int_distribution<std::size_t>(0, 12)(random));
    for (std::string& word : words) {
      for (int k = std::uniform_int_distribution<int>(0, 5)(random); k > 0; --k)
        word += letters[random() % 2];
    }
    std::vector<std::size_t> positions(words.size() + 1);
    FirstPositions(text, words, positions.data());
    for (std::size_t k = 0; k < words.size(); ++k) {
      ASSERT_EQ(positions[k], FindAfter(0, text, words[k])) << '"' << text << "\" / \"" << words[k] << '"';
    }
  }
}

}  // namespace
}  // namespace matcher
