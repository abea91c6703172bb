// Tests of the scanner for a few texts: every occurrence is marked, in both searches, and every
// group of a text that occurs in a line is reported, with the line's blanks.
#include "matcher/NeedleScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace matcher {
namespace {

const std::vector<std::string> kTexts = {"the", "in", "x", "garden", "is", "lo", "music", "you", "q", "like", "ab", "bba"};

std::string randomText(std::mt19937& random, std::size_t size) {
  const std::string pieces[] = {"the", "in", "x", "garden", "is", "lo", "music", "you", "q", "like", "ab", "bba", " ", "zz", "a", "b"};
  std::string text;
  while (text.size() < size) text += pieces[random() % std::size(pieces)];
  text.resize(size);
  return text;
}

class NeedleScannerTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { NeedleScanner::setNarrowForTesting(GetParam()); }
  void TearDown() override { NeedleScanner::setNarrowForTesting(false); }
};

TEST_P(NeedleScannerTest, EveryOccurrenceIsMarked) {
  std::mt19937 random(3);
  for (const std::size_t count : {1, 5, 12}) {
    const std::vector<std::string> texts(kTexts.begin(), kTexts.begin() + static_cast<long>(count));
    const NeedleScanner scanner(texts);
    for (int round = 0; round < 40; ++round) {
      const std::string data = randomText(random, random() % 400);
      const std::size_t blocks = (data.size() + 63) / 64 + 1;
      std::vector<std::uint64_t> masks(blocks);
      std::vector<std::uint64_t> feeds(blocks);
      scanner.candidateMasks(data.data(), blocks, data.data() + data.size(), masks.data(), feeds.data());
      for (std::size_t at = 0; at < 64 * blocks; ++at) {
        const bool marked = (masks[at / 64] >> (at % 64)) & 1;
        bool occurs = false;
        for (const std::string& text : texts) occurs = occurs || (at < data.size() && data.compare(at, text.size(), text) == 0);
        if (occurs) {
          EXPECT_TRUE(marked) << data << " at " << at;
        }
        if (at >= data.size()) {
          EXPECT_FALSE(marked) << "past the end at " << at;
        } else if (marked) {
          EXPECT_EQ(scanner.occursAt(data.data() + at, data.data() + data.size()), occurs);
        }
      }
    }
  }
}

TEST_P(NeedleScannerTest, GroupsOfTheTextsInALine) {
  std::mt19937 random(4);
  const NeedleScanner scanner(kTexts);
  for (int round = 0; round < 300; ++round) {
    const std::string buffer = randomText(random, 200);
    const std::size_t start = random() % 40;
    const std::string_view line = std::string_view(buffer).substr(start, random() % 120);
    const NeedleScanner::LineGroups groups = scanner.groupsIn(line, buffer.data() + buffer.size());
    ASSERT_EQ(groups.known, !GetParam());
    if (!groups.known) continue;
    EXPECT_EQ(groups.blanks, static_cast<std::size_t>(std::count(line.begin(), line.end(), ' '))) << line;
    for (const std::string& text : kTexts) {
      if (line.find(text) != std::string_view::npos) {
        EXPECT_NE(groups.any & scanner.groupOf(text), 0) << line << " / " << text;
      }
    }
  }
  EXPECT_EQ(scanner.groupOf("garden"), 1u << 3);
  EXPECT_EQ(scanner.groupOf("bba"), 1u << 3);  // the twelfth text shares the fourth group
  EXPECT_EQ(scanner.groupOf("none"), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothSearches, NeedleScannerTest, ::testing::Values(false, true));

}  // namespace
}  // namespace matcher
