// Tests of the eight-byte piece filter: the next step with a pair of pieces against a plain search,
// on texts whose pieces are rare and on texts full of them (where the scan changes its way).
#include "matcher/GramFilter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace matcher {
namespace {

// The first step from `from` on whose eight bytes the filter may hold together with the eight four
// before them or four after them, one step at a time.
std::size_t plainNextPair(const GramFilter& filter, std::string_view text, std::size_t from) {
  const std::size_t size = text.size();
  std::size_t at = from;
  for (; at + GramFilter::kGram <= size; at += GramFilter::kGram) {
    const char* p = text.data() + at;
    if (filter.mayHold(p) &&
        ((at >= 4 && filter.mayHold(p - 4)) || (at + 12 <= size && filter.mayHold(p + 4))))
      break;
  }
  return at;
}

const std::string kSentence = " WEATHER GARDENING MUSICIANS COMPUTERS FAMILY FRIENDSHIP SCHOOLHOUSE ";

// The sentence's pieces of eight bytes, each between eight bytes that are no piece: every other step
// holds a piece, but no two overlapping ones stand together. The pieces are taken at every place,
// in lower or upper case.
std::string lonePieces(std::mt19937& random, std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    std::string piece = kSentence.substr(random() % (kSentence.size() - 7), 8);
    if (random() % 2) {
      for (char& c : piece) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    text += piece + "#~#~#~#~";
  }
  return text;
}

// Every step from every start on, and the steps after each pair found, as a caller scans on with
// the same pace.
void expectSameSteps(const GramFilter& filter, const std::string& text, const std::string& name) {
  for (std::size_t from = 0; from < 40 && from <= text.size(); ++from) {
    GramFilter::Pace pace;
    std::size_t at = from;
    for (;;) {
      const std::size_t found = filter.nextPair(text.data(), at, text.size(), pace);
      ASSERT_EQ(found, plainNextPair(filter, text, at)) << name << " from " << at;
      if (found + GramFilter::kGram > text.size()) break;
      at = found + GramFilter::kGram * (1 + found % 3);  // on past the pair, in step
    }
  }
}

TEST(GramFilter, NextPairAgreesWithAPlainSearch) {
  const GramFilter filter(kSentence);
  std::mt19937 random(7);
  const std::string stretch = "GARDENING MU";  // twelve bytes of the sentence
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no piece", std::string(3000, 'q')},
      {"a stretch at the start", stretch + std::string(100, 'q')},
      {"a stretch at the end", std::string(3001, 'q') + stretch},
      {"lone pieces only", lonePieces(random, 400)},
      // Many pieces (the scan tests whole groups), then stretches where they have stopped.
      {"stretches among lone pieces", lonePieces(random, 700) + stretch + lonePieces(random, 300) + "x" +
                                          stretch + std::string(5000, 'q') + stretch},
      {"stretches in lower case among lone pieces",
       lonePieces(random, 500) + "gardening mu" + lonePieces(random, 9)},
  };
  for (const auto& c : cases) expectSameSteps(filter, c.text, c.name);
}

// Stretches of the sentence at every place of a group of steps, among lone pieces that stay in step
// (so that the scan goes on testing whole groups).
TEST(GramFilter, NextPairFindsStretchesAtEveryPlace) {
  const GramFilter filter(kSentence);
  std::mt19937 random(5);
  std::string text = lonePieces(random, 200);
  for (std::size_t shift = 0; shift < 40; ++shift) {
    const std::size_t length = 12 + shift % 5;  // a stretch of the sentence, twelve bytes or more
    text += std::string(shift, 'q') + kSentence.substr(1 + shift % 9, length);
    text += std::string((8 - (shift + length) % 8) % 8, 'q') + lonePieces(random, 1 + shift % 7);
  }
  expectSameSteps(filter, text, "stretches");
  // From every place, with the pace that a long run of lone pieces left.
  std::string run = lonePieces(random, 400);
  GramFilter::Pace warmed;
  ASSERT_EQ(filter.nextPair(run.data(), 0, run.size(), warmed), plainNextPair(filter, run, 0));
  for (std::size_t from = 0; from < text.size(); ++from) {
    GramFilter::Pace pace = warmed;
    ASSERT_EQ(filter.nextPair(text.data(), from, text.size(), pace), plainNextPair(filter, text, from))
        << from;
  }
}

// Every piece and stretch of the sentence passes in either case; two pieces that overlap in a text
// but not in the sentence make no stretch.
TEST(GramFilter, StretchesOfTheSentence) {
  const std::string sentence = " SUNFLOWER FLOWERPOT GARDENING ";
  const GramFilter filter(sentence);
  std::string lower = sentence;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const std::string& text : {sentence, lower}) {
    for (std::size_t at = 0; at + 8 <= text.size(); ++at) EXPECT_TRUE(filter.mayHold(text.data() + at)) << at;
    for (std::size_t at = 0; at + 12 <= text.size(); ++at)
      EXPECT_TRUE(filter.mayHoldStretch(text.data() + at)) << at;
    for (std::size_t at = 0; at + 8 <= text.size(); ++at) {
      EXPECT_EQ(filter.stretchAround(text.data(), at, text.size()), at >= 4 || at + 12 <= text.size()) << at;
    }
  }
  const std::string joined = "##SUNFLOWERPOT##";  // SUNFLOWE and LOWERPOT, a pair of pieces at 6
  ASSERT_TRUE(filter.mayHold(joined.data() + 2) && filter.mayHold(joined.data() + 6));
  EXPECT_FALSE(filter.mayHoldStretch(joined.data() + 2));
  for (std::size_t at = 0; at + 8 <= joined.size(); ++at)
    EXPECT_FALSE(filter.stretchAround(joined.data(), at, joined.size())) << at;
}

// Lines of the sentence's words and other words, in any case: pairs stand here and there.
TEST(GramFilter, NextPairAgreesOnWords) {
  const GramFilter filter(kSentence);
  std::mt19937 random(11);
  const char* const words[] = {"weather",     "gardening", "musicians", "computers", "family",
                               "schoolhouse", "cat",       "WEATHER",   "GARDENING", "friendship",
                               "the",         "a",         "  ",        "\r\n"};
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 6000) text += std::string(words[random() % std::size(words)]) + " ";
    expectSameSteps(filter, text, "words " + std::to_string(round));
  }
}

}  // namespace
}  // namespace matcher
