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

const std::vector<std::string> kTexts = {"the",   "in",  "x", "garden", "is", "lo",
                                         "music", "you", "q", "like",   "ab", "bba"};

std::string randomText(std::mt19937& random, std::size_t size) {
  const std::string pieces[] = {"the", "in",   "x",  "garden", "is", "lo", "music", "you",
                                "q",   "like", "ab", "bba",    " ",  "zz", "a",     "b"};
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
        for (const std::string& text : texts)
          occurs = occurs || (at < data.size() && data.compare(at, text.size(), text) == 0);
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

// Every text that occurs in a line has its group reported and its place counted (at a word's start
// too where it stands there), for few texts and for texts in one to eight sets of groups; the words
// in the groups found are counted right. Without the places, every place of the line counts.
TEST_P(NeedleScannerTest, GroupsAndPlacesOfTheTextsInALine) {
  std::mt19937 random(4);
  for (const std::size_t count : {5, 12, 17, 40, 130, 300}) {
    std::vector<std::string> texts(kTexts.begin(),
                                   kTexts.begin() + static_cast<long>(std::min(count, kTexts.size())));
    for (std::size_t k = texts.size(); k < count; ++k) texts.push_back("w" + std::to_string(k));
    const NeedleScanner scanner(texts);
    const std::size_t perSet = NeedleScanner::kTextsPerGroupSet;
    EXPECT_EQ(scanner.groupSets(), std::min((count + perSet - 1) / perSet, NeedleScanner::kMaxGroupSets));
    const std::vector<std::string> counted = {texts[0], texts[count / 2], texts[count / 2], texts.back()};
    std::vector<std::string> countedAndNone = counted;
    countedAndNone.push_back("none");  // in no group
    const GroupCount inGroups = scanner.groupCounts(countedAndNone);
    for (int round = 0; round < 300; ++round) {
      std::string buffer = randomText(random, 200);
      for (int k = 0; k < 6; ++k) {
        const std::string& text = texts[random() % texts.size()];
        buffer.replace(random() % 190, text.size(), text);
      }
      const std::size_t start = random() % 40;
      const std::string_view line = std::string_view(buffer).substr(start, random() % 120);
      const NeedleScanner::LineGroups groups = scanner.groupsIn(line, buffer.data() + buffer.size());
      ASSERT_EQ(groups.known, !GetParam());
      if (!groups.known) continue;
      EXPECT_EQ(groups.blanks, static_cast<std::size_t>(std::count(line.begin(), line.end(), ' '))) << line;
      std::uint32_t wordsInGroups = 0;
      for (const std::string& word : counted) {
        wordsInGroups += (groups.any & scanner.groupOf(word)) != 0;
      }
      EXPECT_EQ(inGroups(groups), wordsInGroups) << line;
      const NeedleScanner::LineGroups withoutPlaces =
          scanner.groupsIn(line, buffer.data() + buffer.size(), false);
      EXPECT_EQ(withoutPlaces.any, groups.any) << line;
      EXPECT_EQ(withoutPlaces.blanks, groups.blanks) << line;
      EXPECT_EQ(withoutPlaces.starts, line.size()) << line;
      EXPECT_EQ(withoutPlaces.wordStarts, line.size()) << line;
      std::size_t places = 0;
      std::size_t wordStarts = 0;
      for (std::size_t at = 0; at < line.size(); ++at) {
        bool occurs = false;
        for (const std::string& text : texts) {
          if (line.substr(at).starts_with(text)) {
            occurs = true;
            EXPECT_NE(groups.any & scanner.groupOf(text), 0u) << line << " / " << text;
          }
        }
        places += occurs;
        wordStarts += occurs && (at == 0 || line[at - 1] == ' ');
      }
      EXPECT_GE(groups.starts, places) << line;
      EXPECT_GE(groups.wordStarts, wordStarts) << line;
      EXPECT_LE(groups.wordStarts, groups.starts) << line;
      EXPECT_LE(groups.starts, line.size()) << line;
    }
  }
  // Texts that begin alike share a group where they can: with few texts those that begin with the
  // same bytes, and up to eight texts have a group each; with more, those whose bytes have the same
  // low halves.
  const std::vector<std::string> few = {"aa", "ab", "cat", "cats", "dog", "dot", "ef", "gh",
                                        "ij", "kl", "mn",  "op",   "qr",  "st",  "uv", "wx"};
  const NeedleScanner fewScanner(few);
  EXPECT_EQ(fewScanner.groupOf("cat"), fewScanner.groupOf("cats"));
  EXPECT_EQ(fewScanner.groupOf("dog"), fewScanner.groupOf("dot"));
  EXPECT_NE(fewScanner.groupOf("ab"), fewScanner.groupOf("qr"));
  const NeedleScanner eight(std::vector<std::string>(few.begin(), few.begin() + 8));
  std::uint64_t groups = 0;
  for (std::size_t k = 0; k < 8; ++k) groups |= eight.groupOf(few[k]);
  EXPECT_EQ(groups, 0xFFu);
  const NeedleScanner scanner({"ab", "qr", "cd", "ef", "gh", "ij", "kl", "mn", "op", "st", "uv", "wx",
                               "AB", "QR", "CD", "EF", "GH", "IJ", "KL", "MN", "OP", "ST", "UV", "WX"});
  EXPECT_EQ(scanner.groupOf("ab"), 1u);
  EXPECT_EQ(scanner.groupOf("qr"), 1u);
  EXPECT_EQ(scanner.groupOf("gh"), scanner.groupOf("wx"));
  EXPECT_NE(scanner.groupOf("gh"), scanner.groupOf("cd"));
  EXPECT_EQ(scanner.groupOf("none"), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothSearches, NeedleScannerTest, ::testing::Values(false, true));

// The most texts that occur at one place: those that begin one another.
TEST(NeedleScanner, TextsAtOnePlace) {
  const struct {
    std::vector<std::string> texts;
    std::size_t most;
  } cases[] = {
      {{"the"}, 1},
      {{"window", "winter", "wind"}, 2},
      {{"ca", "cat", "cats", "dog", "c"}, 4},
      {{"storm", "story", "stork"}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(NeedleScanner(c.texts).textsAtOnePlace(), c.most) << c.texts.front();
}

}  // namespace
}  // namespace matcher
