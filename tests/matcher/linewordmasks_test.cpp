// Tests of the word occurrence masks of a line and of the score bound built on them.
#include "matcher/LineWordMasks.h"

#include <gtest/gtest.h>

#include <random>

#include "matcher/ScoreMatch.h"
#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

// Bits of `words` (by index) as a mask.
std::uint64_t bits(std::initializer_list<int> indexes) {
  std::uint64_t mask = 0;
  for (const int i : indexes) mask |= std::uint64_t{1} << i;
  return mask;
}

TEST(LineWordMasks, WholeAndInsideWordsAndBlanks) {
  const std::vector<std::string> words = {"AT", "CAT", "T", "", "DOG", "ABCDEFGHIJ", "ABCDEFGHIK", "CATS"};
  const struct {
    std::string line;
    std::uint64_t whole, inside;
    std::size_t blanks;
  } cases[] = {
      {"CAT SAT  DOG", bits({1, 4}), bits({0, 1, 2, 4}), 3},
      {"", 0, 0, 0},
      {"   ", 0, 0, 3},
      {"AT", bits({0}), bits({0, 2}), 0},
      {"xATx T", bits({2}), bits({0, 2}), 1},
      {"ABCDEFGHIJ ABCDEFGHIJK", bits({5}), bits({5}), 1},
      {"ABCDEFGHIK ZABCDEFGHIJ", bits({6}), bits({5, 6}), 1},
      {"CATS\tAT", 0, bits({0, 1, 2, 7}), 0},
      {"the garden is lovely and the weather in the morning is fine too", 0, 0, 12},
  };
  LineWordMasks masks(words);
  for (int round = 0; round < 2; ++round) {  // the second round finds the line words remembered
    for (const auto& c : cases) {
      for (const bool inPlace : {false, true}) {
        const std::string text = c.line + std::string(20, 'Z');  // readable bytes after the line
        const auto found = masks.scan(std::string_view(text).substr(0, c.line.size()),
                                      inPlace ? text.data() + text.size() : nullptr);
        EXPECT_EQ(found.whole, c.whole) << c.line;
        EXPECT_EQ(found.inside, c.inside) << c.line;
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
    EXPECT_EQ(first.scan(line, nullptr).whole, 3u);
  }
  LineWordMasks second({"SCATTER", "DOG"});
  const auto found = second.scan(line, nullptr);
  EXPECT_EQ(found.whole, 1u);
  EXPECT_EQ(found.inside, 1u);
  EXPECT_EQ(found.blanks, 2u);
}

TEST(LineWordMasks, ManyDistinctLineWords) {
  // More line words than are remembered: the later ones are looked at each time.
  LineWordMasks masks({"AB"});
  for (int k = 0; k < 20000; ++k) {
    const std::string word = "W" + std::to_string(k) + (k % 7 == 0 ? "AB" : "");
    const auto found = masks.scan(word + " AB", nullptr);
    EXPECT_EQ(found.whole, 1u);
    ASSERT_EQ(masks.scan(word, nullptr).inside, k % 7 == 0 ? 1u : 0u) << word;
  }
}

// The bound is never below the score, for candidates made of words that overlap one another.
TEST(ScoreMatchBound, NeverBelowTheScore) {
  const char* const vocabulary[] = {"A", "AA", "CAT", "AT", "T", "CATCAT", "TA", "X", "AXA", "ATAT"};
  std::mt19937 random(5);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto words = [&](int count) {
    std::vector<std::string> list;
    for (int k = 0; k < count; ++k) list.push_back(vocabulary[pick(0, 9)]);
    return list;
  };
  for (int round = 0; round < 6000; ++round) {
    const std::vector<std::string> sentence = words(pick(1, 8));
    std::string line;
    for (const std::string& word : words(pick(1, 10))) line += (line.empty() ? "" : pick(0, 6) ? " " : "  ") + word;
    std::vector<std::string> distinct;
    for (const std::string& word : sentence) {
      if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) distinct.push_back(word);
    }
    LineWordMasks masks(distinct);
    const auto found = masks.scan(line, nullptr);
    const int n = static_cast<int>(sentence.size());
    double hits = 0.0;
    for (const std::string& word : sentence) {
      const std::size_t i = static_cast<std::size_t>(std::find(distinct.begin(), distinct.end(), word) - distinct.begin());
      hits += (found.whole >> i) & 1 ? 1.0 : (found.inside >> i) & 1 ? PartialHit(n) : 0.0;
    }
    const int score = ScoreMatch(" " + line + " ", sentence);
    const int bound = ScoreMatchBound(hits, n, static_cast<int>(found.blanks) + 1);
    ASSERT_LE(score, bound) << line;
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
