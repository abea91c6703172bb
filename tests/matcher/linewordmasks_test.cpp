// Tests of the word occurrence masks of a line and of the score bound built on them.
#include "matcher/LineWordMasks.h"

#include <gtest/gtest.h>

#include <random>

#include "matcher/NeedleScanner.h"
#include "matcher/ScoreMatch.h"
#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

using Indexes = std::vector<std::size_t>;

// The indexes of the words that a scan found whole (or inside a word), of `count` words.
Indexes wholeIn(const LineWordMasks::Masks& found, std::size_t count) {
  Indexes indexes;
  for (std::size_t i = 0; i < count; ++i) {
    if (found.whole(i)) indexes.push_back(i);
  }
  return indexes;
}
Indexes insideIn(const LineWordMasks::Masks& found, std::size_t count) {
  Indexes indexes;
  for (std::size_t i = 0; i < count; ++i) {
    if (found.inside(i)) indexes.push_back(i);
  }
  return indexes;
}

TEST(LineWordMasks, WholeAndInsideWordsAndBlanks) {
  const std::vector<std::string> words = {"AT", "CAT", "T", "", "DOG", "ABCDEFGHIJ", "ABCDEFGHIK", "CATS"};
  const struct {
    std::string line;
    Indexes whole, inside;
    std::size_t blanks;
  } cases[] = {
      {"CAT SAT  DOG", {1, 4}, {0, 1, 2, 4}, 3},
      {"", {}, {}, 0},
      {"   ", {}, {}, 3},
      {"AT", {0}, {0, 2}, 0},
      {"xATx T", {2}, {0, 2}, 1},
      {"ABCDEFGHIJ ABCDEFGHIJK", {5}, {5}, 1},
      {"ABCDEFGHIK ZABCDEFGHIJ", {6}, {5, 6}, 1},
      {"CATS\tAT", {}, {0, 1, 2, 7}, 0},
      {"the garden is lovely and the weather in the morning is fine too", {}, {}, 12},
  };
  LineWordMasks masks(words);
  for (int round = 0; round < 2; ++round) {  // the second round finds the line words remembered
    for (const auto& c : cases) {
      for (const bool inPlace : {false, true}) {
        const std::string text = c.line + std::string(20, 'Z');  // readable bytes after the line
        const auto found = masks.scan(std::string_view(text).substr(0, c.line.size()),
                                      inPlace ? text.data() + text.size() : nullptr);
        EXPECT_EQ(wholeIn(found, words.size()), c.whole) << c.line;
        EXPECT_EQ(insideIn(found, words.size()), c.inside) << c.line;
        EXPECT_EQ(found.anyInside, !c.inside.empty()) << c.line;
        EXPECT_EQ(found.blanks, c.blanks) << c.line;
      }
    }
  }
}

// The line words remembered by one scanner mean nothing to the next one, made for other words.
TEST(LineWordMasks, NextScannerRemembersAfresh) {
  const std::string line = "CAT SCATTER AT";
  {
    LineWordMasks first({"CAT", "AT"});
    EXPECT_EQ(wholeIn(first.scan(line, nullptr), 2), (Indexes{0, 1}));
  }
  LineWordMasks second({"SCATTER", "DOG"});
  const auto found = second.scan(line, nullptr);
  EXPECT_EQ(wholeIn(found, 2), Indexes{0});
  EXPECT_EQ(insideIn(found, 2), Indexes{0});
  EXPECT_EQ(found.blanks, 2u);
}

// Sentences of any number of words, across the edges of the 64-bit sets: every word's bits agree
// with a plain search of the line, remembered or not.
TEST(LineWordMasks, AnyNumberOfWords) {
  std::mt19937 random(11);
  for (const std::size_t count : {1, 63, 64, 65, 127, 128, 129, 700}) {
    std::vector<std::string> words;
    for (std::size_t k = 0; k < count; ++k) words.push_back("W" + std::to_string(k * 7 % 1000));
    LineWordMasks masks(words);
    for (int round = 0; round < 300; ++round) {
      std::string line;
      for (int w = std::uniform_int_distribution<int>(0, 12)(random); w > 0; --w) {
        const int pick = std::uniform_int_distribution<int>(0, 1400)(random);
        line += (line.empty() ? "" : " ") + ("W" + std::to_string(pick)) + (pick % 5 == 0 ? "X" : "");
      }
      const auto found = masks.scan(line, nullptr);
      for (std::size_t i = 0; i < count; ++i) {
        const bool inside = line.find(words[i]) != std::string::npos;
        const bool whole = (" " + line + " ").find(" " + words[i] + " ") != std::string::npos;
        ASSERT_EQ(found.inside(i), inside) << count << " words, " << words[i] << " in " << line;
        ASSERT_EQ(found.whole(i), whole) << count << " words, " << words[i] << " in " << line;
      }
    }
  }
}

// Lines of every length up to three blocks of sixty-four bytes, their words (some longer than
// sixteen bytes, some blanks doubled) across the blocks' edges and up to the line's last byte: the
// sets and the blanks agree with a plain search, for sets of one, two and three 64-bit words.
TEST(LineWordMasks, EveryLineLengthAcrossBlocks) {
  std::mt19937 random(17);
  const std::string letters = "ABCDE";
  auto randomWord = [&] {
    std::string word;
    const int length = std::uniform_int_distribution<int>(1, 4)(random) == 1
                           ? std::uniform_int_distribution<int>(9, 22)(random)
                           : std::uniform_int_distribution<int>(1, 4)(random);
    for (int k = 0; k < length; ++k) word += letters[random() % letters.size()];
    return word;
  };
  for (const std::size_t count : {7, 100, 150}) {
    std::vector<std::string> words;
    while (words.size() < count) {
      const std::string word = randomWord();
      if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    }
    LineWordMasks masks(words);
    for (std::size_t size = 0; size <= 3 * 64 + 2; ++size) {
      std::string line;
      while (line.size() < size) line += randomWord() + (random() % 5 == 0 ? "  " : " ");
      line.resize(size);
      const std::string text = line + std::string(64, 'A');  // readable bytes after the line
      for (const bool inPlace : {false, true}) {
        const auto found =
            masks.scan(std::string_view(text).substr(0, size), inPlace ? text.data() + text.size() : nullptr);
        ASSERT_EQ(found.blanks, static_cast<std::size_t>(std::count(line.begin(), line.end(), ' '))) << line;
        for (std::size_t i = 0; i < count; ++i) {
          const bool inside = line.find(words[i]) != std::string::npos;
          const bool whole = (" " + line + " ").find(" " + words[i] + " ") != std::string::npos;
          ASSERT_EQ(found.inside(i), inside) << count << " words, " << words[i] << " in " << line;
          ASSERT_EQ(found.whole(i), whole) << count << " words, " << words[i] << " in " << line;
        }
      }
    }
  }
}

TEST(LineWordMasks, ManyDistinctLineWords) {
  // More line words than are remembered: the later ones are looked at each time.
  LineWordMasks masks({"AB"});
  for (int k = 0; k < 20000; ++k) {
    const std::string word = "W" + std::to_string(k) + (k % 7 == 0 ? "AB" : "");
    const auto found = masks.scan(word + " AB", nullptr);
    EXPECT_TRUE(found.whole(0));
    ASSERT_EQ(masks.scan(word, nullptr).inside(0), k % 7 == 0) << word;
  }
}

// Random sentences and lines made of a few words that overlap one another.
class OverlappingWords {
 public:
  OverlappingWords(std::vector<std::string> vocabulary, unsigned seed)
      : m_vocabulary(std::move(vocabulary)), m_random(seed) {}
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  std::vector<std::string> words(int count) {
    std::vector<std::string> list;
    for (int k = 0; k < count; ++k)
      list.push_back(
          m_vocabulary[static_cast<std::size_t>(pick(0, static_cast<int>(m_vocabulary.size()) - 1))]);
    return list;
  }
  // Up to ten words, some two blanks apart.
  std::string line() {
    std::string text;
    for (const std::string& word : words(pick(1, 10)))
      text += (text.empty() ? "" : pick(0, 6) ? " " : "  ") + word;
    return text;
  }

 private:
  std::vector<std::string> m_vocabulary;
  std::mt19937 m_random;
};

// The bound is never below the score, for candidates made of words that overlap one another.
TEST(ScoreMatchBound, NeverBelowTheScore) {
  OverlappingWords make({"A", "AA", "CAT", "AT", "T", "CATCAT", "TA", "X", "AXA", "ATAT"}, 5);
  for (int round = 0; round < 6000; ++round) {
    const std::vector<std::string> sentence = make.words(make.pick(1, 8));
    const std::string line = make.line();
    std::vector<std::string> distinct;
    for (const std::string& word : sentence) {
      if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) distinct.push_back(word);
    }
    LineWordMasks masks(distinct);
    const auto found = masks.scan(line, nullptr);
    const int n = static_cast<int>(sentence.size());
    double hits = 0.0;
    for (const std::string& word : sentence) {
      const std::size_t i =
          static_cast<std::size_t>(std::find(distinct.begin(), distinct.end(), word) - distinct.begin());
      hits += found.whole(i) ? 1.0 : found.inside(i) ? PartialHit(n) : 0.0;
    }
    const int score = ScoreMatch(" " + line + " ", sentence);
    const int bound = ScoreMatchBound(hits, n, static_cast<int>(found.blanks) + 1);
    ASSERT_LE(score, bound) << line;
  }
}

// The bounds from a line's groups and from the places where a word may begin are never below the
// score either, for sentences whose words begin one another and repeat.
TEST(ScoreMatchBound, NeverBelowTheScoreFromLineGroups) {
  OverlappingWords make({"A", "AA", "CAT", "CATS", "AT", "T", "CATCAT", "TA", "X", "AXA", "ATAT", "CA"}, 6);
  int known = 0;
  for (int round = 0; round < 6000; ++round) {
    const std::vector<std::string> sentence = make.words(make.pick(1, 20));
    const std::string line = make.line();
    const std::string text = line + std::string(NeedleScanner::kGroupReach, ' ');
    std::vector<std::string> distinct;
    const std::vector<std::size_t> slots = DistinctSlots(sentence, distinct);
    const NeedleScanner scanner(distinct);
    const NeedleScanner::LineGroups groups =
        scanner.groupsIn(std::string_view(text).substr(0, line.size()), text.data() + text.size());
    if (!groups.known) continue;  // no AVX2
    ++known;
    const int n = static_cast<int>(sentence.size());
    const int l = static_cast<int>(groups.blanks) + 1;
    const int score = ScoreMatch(" " + line + " ", sentence);
    const NeedleScanner::Hits places = scanner.hitsAtPlaces(groups, MostRepeats(slots), sentence.size());
    ASSERT_LE(score, ScoreMatchBound(scanner.groupCounts(sentence)(groups), n, l)) << line;
    ASSERT_LE(score, ScoreMatchBound(places.whole + places.inside * PartialHit(n), n, l)) << line;
  }
  if (known == 0) GTEST_SKIP() << "the line groups need AVX2";
}

// The remembered bounds are the bounds themselves, whichever counts were asked before (hits inside
// words that count half are remembered with the whole ones they equal); the lower of two is the
// smaller bound.
TEST(ScoreBoundCache, GivesTheBoundsAndTheLowerOfTwo) {
  for (const int n : {1, 2, 3, 4, 5, 40}) {
    ScoreBoundCache cache(n);
    const auto expected = [&](std::uint32_t whole, std::uint32_t inside, int l) {
      return ScoreMatchBound(whole * 1.0 + inside * PartialHit(n), n, l);
    };
    for (int pass = 0; pass < 2; ++pass) {  // the second pass meets remembered and displaced counts
      for (std::uint32_t whole = 0; whole <= 12; ++whole) {
        for (std::uint32_t inside = 0; inside <= 12; ++inside) {
          for (int l = 1; l <= 24; ++l) {
            ASSERT_EQ(cache.bound(whole, inside, l), expected(whole, inside, l))
                << n << " " << whole << " " << inside << " " << l;
            const std::uint32_t other = (whole * 7 + inside) % 13;
            ASSERT_EQ(cache.lower(whole, inside, other, 0, l),
                      std::min(expected(whole, inside, l), expected(other, 0, l)));
            ASSERT_EQ(cache.lower(other, 0, whole, inside, l),
                      std::min(expected(whole, inside, l), expected(other, 0, l)));
          }
        }
      }
    }
  }
}

TEST(ScoreMatchBound, WorkedValues) {
  EXPECT_EQ(ScoreMatchBound(0.0, 3, 4), 0);
  EXPECT_EQ(ScoreMatchBound(2.0, 0, 4), 0);
  EXPECT_EQ(ScoreMatchBound(2.0, 3, 0), 0);
  EXPECT_EQ(ScoreMatchBound(4.0, 4, 8), 65);   // all four whole and in order: the score itself
  EXPECT_EQ(ScoreMatchBound(1.0, 2, 4), 26);   // (0.5 + 1) x 25 x 0.71; a single whole hit scores 18
  EXPECT_EQ(ScoreMatchBound(5.0, 5, 1), 207);  // (10 + 2) x 25 x 0.69
}

}  // namespace
}  // namespace matcher
