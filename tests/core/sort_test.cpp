/*
 * Checks two string sorts against std::sort using the same byte-code comparison,
 * vel::compareBinary. mdlArray::SortStrings sorts a vector in place, ascending unless the flag is
 * 1; its two steps are tested alone: QuickSortStrings partitions but leaves ranges of up to five
 * elements for InsertionSortStrings, which finishes the order. Both steps throw vel::VelError on
 * bad ranges before touching the array. BrivoVel::QuickSort returns a sorted copy and leaves
 * element 0 where it is. Inputs are seeded random texts and patterns that trouble naive pivot
 * choices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/Text.h"
#include "base/VelError.h"
#include "core/BrivoVelQuickSort.h"
#include "core/mdlArray.h"

using Texts = std::vector<std::string>;

namespace {

// Uppercase sorts before lowercase here, as the flag test shows ("A", "B", "a", "b").
Texts binarySorted(Texts texts) {
  std::sort(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) { return vel::compareBinary(a, b) < 0; });
  return texts;
}

// A fixed seed makes every run draw the same texts; lengths 0 to 6 include empty strings, and the
// alphabet mixes case with two bytes outside ASCII.
Texts randomTexts(size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> length(0, 6);
  std::uniform_int_distribution<int> letter(0, 5);
  const char alphabet[] = {'a', 'B', 'b', 'A', '\xe9', '\x80'};
  Texts texts(count);
  for (auto& text : texts) {
    for (int n = length(gen); n > 0; --n) text += alphabet[letter(gen)];
  }
  return texts;
}

// Inputs that defeat naive pivot choices.
std::vector<Texts> awkwardInputs(size_t count) {
  // Six-digit zero padding makes text order equal numeric order, e.g. 42 becomes "000042".
  // Sawtooth repeats 0 to 16; for count 8 organ is min(i, 8 - i): 0,1,2,3,4,3,2,1.
  Texts ascending(count), equal(count, "same"), sawtooth(count), organ(count);
  for (size_t i = 0; i < count; ++i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06zu", i);
    ascending[i] = digits;
    std::snprintf(digits, sizeof digits, "%06zu", i % 17);
    sawtooth[i] = digits;
    std::snprintf(digits, sizeof digits, "%06zu", std::min(i, count - i));
    organ[i] = digits;
  }
  Texts descending(ascending.rbegin(), ascending.rend());
  return {ascending, descending, equal, sawtooth, organ, randomTexts(count, 7)};
}

}  // namespace

// Only flag 1 reverses; 0, 2 and -1 all sort ascending.
TEST(SortStrings, OrdersByCharacterCodeAndReversesOnlyForFlagOne) {
  struct Case {
    int32_t flag;
    Texts expected;
  };
  const Case cases[] = {
      {0, {"A", "B", "a", "b"}},
      {1, {"b", "a", "B", "A"}},
      {2, {"A", "B", "a", "b"}},
      {-1, {"A", "B", "a", "b"}},
  };
  for (const auto& c : cases) {
    Texts texts = {"b", "B", "a", "A"};
    mdlArray::SortStrings(texts, c.flag);
    EXPECT_EQ(texts, c.expected) << "flag " << c.flag;
  }
}

// All 120 orders of five fit the insertion-only range; empty, one- and two-element arrays must
// come through too.
TEST(SortStrings, SortsEveryOrderOfFiveAndSmallerArrays) {
  Texts five = {"e", "d", "c", "b", "a"};
  std::sort(five.begin(), five.end());
  const Texts sorted = five;
  do {
    Texts texts = five;
    mdlArray::SortStrings(texts, 0);
    EXPECT_EQ(texts, sorted);
  } while (std::next_permutation(five.begin(), five.end()));
  for (Texts texts : {Texts{}, Texts{"x"}, Texts{"b", "a"}}) {
    Texts expected = binarySorted(texts);
    mdlArray::SortStrings(texts, 0);
    EXPECT_EQ(texts, expected);
  }
}

TEST(SortStrings, AgreesWithAReferenceSortOnLargerInputs) {
  // Six is the first size the partition pass splits; re-sorting the sorted result with flag 1
  // tests reversal of input already in order.
  for (size_t count : {6u, 7u, 8u, 13u, 100u, 2000u}) {
    for (Texts texts : awkwardInputs(count)) {
      Texts expected = binarySorted(texts);
      mdlArray::SortStrings(texts, 0);
      ASSERT_EQ(texts, expected) << count;
      mdlArray::SortStrings(texts, 1);
      ASSERT_EQ(texts, Texts(expected.rbegin(), expected.rend()));
    }
  }
}

TEST(SortStrings, PartitionPassLeavesTheArrangementOfItsSteps) {
  // Traced by hand: the middle index rounds half to even, the median goes to high - 1, ranges of
  // up to five elements stay as they are for the insertion pass.
  struct Case {
    Texts input;
    Texts afterPartition;
  };
  const Case cases[] = {
      {{"F", "A", "E", "B", "D", "C"}, {"C", "A", "D", "B", "E", "F"}},                      // (0+5)/2 -> 2
      {{"H", "G", "F", "E", "D", "C", "B", "A"}, {"A", "C", "B", "D", "F", "G", "E", "H"}},  // 3.5 -> 4
      {{"E", "D", "C", "B", "A"}, {"E", "D", "C", "B", "A"}},
  };
  // The five-element case stays untouched because it already fits the insertion range.
  for (const auto& c : cases) {
    Texts texts = c.input;
    mdlArray::QuickSortStrings(texts, 4, 0, static_cast<long>(texts.size()) - 1);
    EXPECT_EQ(texts, c.afterPartition);
  }
}

// Equal texts keep their order, and strings are moved, not copied: the first "b" keeps its buffer
// and ends at index 2.
TEST(SortStrings, InsertionPassKeepsEqualTextsInOrderAndMovesStorage) {
  Texts texts = {"b", "a", "b", "a"};
  texts[0].reserve(64);  // long enough to live on the heap, so its storage is recognisable
  const char* firstB = texts[0].data();
  mdlArray::InsertionSortStrings(texts, 0, 3);
  EXPECT_EQ(texts, (Texts{"a", "a", "b", "b"}));
  EXPECT_EQ(texts[2].data(), firstB);  // the first "b" is still first among the b's, not copied
}

// The throws leave the array unchanged, so ranges are checked before any swap.
TEST(SortStrings, RejectsRangesOutsideTheArray) {
  Texts texts = {"c", "b", "a", "f", "e", "d", "g"};
  EXPECT_THROW(mdlArray::QuickSortStrings(texts, 4, 0, 7), vel::VelError);
  EXPECT_THROW(mdlArray::QuickSortStrings(texts, 0, 0, 6), vel::VelError);
  EXPECT_THROW(mdlArray::InsertionSortStrings(texts, -1, 3), vel::VelError);
  EXPECT_EQ(texts, (Texts{"c", "b", "a", "f", "e", "d", "g"}));
}

// Element 0 stays put ("ZZZ" and 5 remain first) and the argument is unchanged; doubles sort by
// value, so -1 comes first after 5.
TEST(BrivoVelQuickSort, SortsFromIndexOneAndLeavesTheArgument) {
  const Texts input = {"ZZZ", "c", "a", "B", "b"};
  EXPECT_EQ(BrivoVel::QuickSort(input), (Texts{"ZZZ", "B", "a", "b", "c"}));
  EXPECT_EQ(input, (Texts{"ZZZ", "c", "a", "B", "b"}));
  EXPECT_EQ(BrivoVel::QuickSort(Texts{"", "only"}), (Texts{"", "only"}));
  EXPECT_EQ(BrivoVel::QuickSort(Texts{}), Texts{});
  EXPECT_EQ(BrivoVel::QuickSort(std::vector<double>{5, 10, 9, 100, -1}),
            (std::vector<double>{5, -1, 9, 10, 100}));
}

TEST(BrivoVelQuickSort, AgreesWithAReferenceSortOnAwkwardInputs) {
  for (size_t count : {2u, 3u, 4u, 9u, 1500u}) {
    for (const Texts& texts : awkwardInputs(count)) {
      Texts expected = texts;
      // The reference also skips element 0, matching QuickSort's start at index 1.
      std::sort(expected.begin() + 1, expected.end(),
                [](const std::string& a, const std::string& b) { return vel::compareBinary(a, b) < 0; });
      ASSERT_EQ(BrivoVel::QuickSort(texts), expected) << count;
    }
  }
}
