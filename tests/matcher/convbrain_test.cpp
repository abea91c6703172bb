// Tests of conversation matching: record score, candidate list, final score and real data files.
#include "matcher/Convbrain.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/TempDir.h"

namespace matcher {
namespace {

using testing_support::TempDir;

class Convbrain : public ::testing::Test {
 protected:
  MatchReply reply(const std::string& first, const std::string& second, const std::string& content,
                   std::uint32_t seed = 1) {
    RandomSource random(seed);
    const auto result = ConvMatch(first, second, m_dir.write("conv.brn", content).c_str(), random);
    EXPECT_TRUE(result.has_value());
    return result.value_or(MatchReply{-1, "<none>"});
  }
  TempDir m_dir;
};

// The cases show the first sentence weighing twice the second, with the sum divided by three and
// rounded down. For example, 65 and 0 give 130/3 = 43, and 124 and 10 give 258/3 = 86.
TEST(ConvbrainScores, RecordScore) {
  EXPECT_EQ(ConvRecordScore(0, 0), 0);
  EXPECT_EQ(ConvRecordScore(65, 0), 43);
  EXPECT_EQ(ConvRecordScore(0, 79), 26);
  EXPECT_EQ(ConvRecordScore(50, 50), 50);
  EXPECT_EQ(ConvRecordScore(124, 10), 86);
}

TEST(ConvbrainScores, FinalScore) {
  const struct {
    int best, n1, n2, score;
  } cases[] = {
      {120, 2, 2, 75}, {30, 2, 2, 30},  {30, 1, 1, 16}, {4, 3, 3, 0}, {40, 3, 3, 40},
      {31, 2, 2, 23},  {100, 0, 2, 41}, {50, 0, 0, 20}, {5, 1, 1, 2}, {100, 5, 0, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvFinalScore(c.best, c.n1, c.n2), c.score) << c.best << " " << c.n1 << "+" << c.n2;
  }
}

// Only the replies of the highest score are kept, in the order offered, and a higher score
// replaces them all. After "higher" and ten more at 41, eleven were offered but only 8 are kept.
TEST(ConvbrainScores, CandidateList) {
  ConvCandidates list;
  list.offer(40, "first");
  list.offer(40, "second");
  list.offer(39, "lower");
  EXPECT_EQ(list.best(), 40);
  EXPECT_EQ(list.replies(), (std::vector<std::string>{"first", "second"}));
  list.offer(41, "higher");
  EXPECT_EQ(list.replies(), (std::vector<std::string>{"higher"}));
  for (int k = 0; k < 10; ++k) list.offer(41, "same");
  EXPECT_EQ(list.replies().size(), 8u);
}

TEST_F(Convbrain, FirstSentenceWeighsDouble) {
  const std::string content = "1\r\nhow are you\r\nFine, thanks.\r\n2\r\ngood morning\r\nMorning to you!\r\n";
  const MatchReply r = reply("good morning friend", "how are you", content);
  EXPECT_EQ(r.text, "Morning to you!");
  EXPECT_EQ(r.result, 43);
}

TEST_F(Convbrain, CaseMattersAndShortSentencesScoreLess) {
  const std::string content = "x\nGOOD MORNING\nLoud morning.\n";
  EXPECT_EQ(reply("good morning", "", content).text, "");
  EXPECT_EQ(reply("good morning", "", content).result, 0);
  const MatchReply r = reply("GOOD  MORNING ", "", content);  // 71, 47, then 35 and 19
  EXPECT_EQ(r.text, "Loud morning.");
  EXPECT_EQ(r.result, 19);
}

// Forty seeds have to reach both "nice day" replies. "Nice" alone scores lower, so "Three." is
// never picked.
TEST_F(Convbrain, TiesShareTheChoice) {
  const std::string content = "a\nnice day\nOne.\nb\nnice day\nTwo.\nc\nnice\nThree.\n";
  std::set<std::string> seen;
  for (std::uint32_t seed = 0; seed < 40; ++seed)
    seen.insert(reply("nice day today", "", content, seed).text);
  EXPECT_EQ(seen, (std::set<std::string>{"One.", "Two."}));
}

// A record cut short is dropped. CR LF line ends, a missing final line feed and an empty label
// line are all read. An empty file scores 0, a long reply is cut to the limit, and a missing file
// gives no value.
TEST_F(Convbrain, FileForms) {
  const std::string records = "a\nnice day\nOne.\nb\nrainy night\n";
  EXPECT_EQ(reply("rainy night", "", records).text, "");  // cut short: dropped
  EXPECT_EQ(reply("nice day", "", records).text, "One.");
  EXPECT_EQ(reply("nice day", "", "a\r\nnice day\r\nOne.\r\n").text, "One.");
  EXPECT_EQ(reply("nice day", "", "a\r\nnice day\r\nOne.").text, "One.");
  EXPECT_EQ(reply("nice day", "", "\r\nnice day\r\nOne.\r\n").text, "One.");  // empty first line
  EXPECT_EQ(reply("nice day", "", "").result, 0);
  const std::string longReply(5000, 'r');
  EXPECT_EQ(reply("nice day", "", "a\n" + std::string(2000, 'p') + "\nNo.\nb\nnice day\n" + longReply + "\n")
                .text.size(),
            kConvReplyLimit);
  RandomSource random(1);
  EXPECT_FALSE(ConvMatch("a", "b", (m_dir / "missing.brn").c_str(), random).has_value());
}

}  // namespace
}  // namespace matcher
