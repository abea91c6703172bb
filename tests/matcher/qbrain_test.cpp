// Tests of question-and-answer matching: candidate list, final score and real data files.
#include "matcher/Qbrain.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/TempDir.h"

namespace matcher {
namespace {

using testing_support::TempDir;

// The seed fixes the choice among equal candidates; a missing reply fails the test and yields a
// default MatchReply instead.
MatchReply ask(const std::string& sentence, const std::filesystem::path& file, std::uint32_t seed = 1) {
  RandomSource random(seed);
  auto reply = QaMatch(sentence, file.c_str(), random);
  EXPECT_TRUE(reply.has_value());
  return reply.value_or(MatchReply{});
}

// Each case is a best score, a word count n and the expected final score; e.g. best 100 gives 76
// at n = 1, 90 at n = 2 and 100 at n = 3, while best 29 gives 30 for n of 1, 2 and 5.
TEST(Qbrain, FinalScore) {
  const struct {
    int best, n, score;
  } cases[] = {
      {100, 0, 90},  // stop words only: n = 0 is not 1
      {100, 1, 76}, {100, 2, 90}, {100, 3, 100}, {29, 1, 30}, {29, 2, 30}, {29, 5, 30},
      {30, 2, 27},  {30, 1, 27},  {30, 3, 31},   {50, 4, 53}, {0, 1, 0},   {95, 3, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(QaFinalScore(c.best, c.n), c.score) << c.best << " n=" << c.n;
}

TEST(Qbrain, CandidateList) {
  QaCandidates nearScores;
  // 53 after 50 keeps both answers and leaves the best at 50.
  nearScores.offer(50, "@first");
  nearScores.offer(53, "@second");
  EXPECT_EQ(nearScores.best(), 50);
  EXPECT_EQ(nearScores.answers(), (std::vector<std::string>{"@first", "@second"}));

  QaCandidates raised;
  raised.offer(50, "@first");
  // 55 becomes the best and drops @first; after it, 45 and 50 are refused but 51 is kept.
  raised.offer(55, "@second");
  raised.offer(45, "@low");
  raised.offer(50, "@not near");
  raised.offer(51, "@near");
  EXPECT_EQ(raised.best(), 55);
  EXPECT_EQ(raised.answers(), (std::vector<std::string>{"@second", "@near"}));

  QaCandidates full;
  // At most eight answers are kept, the first eight offered when all scores are equal.
  for (int k = 0; k < 10; ++k) full.offer(60, "@" + std::to_string(k));
  ASSERT_EQ(full.answers().size(), 8u);
  EXPECT_EQ(full.answers().front(), "@0");
  EXPECT_EQ(full.answers().back(), "@7");
}

TEST(Qbrain, StopWordsOnlyUseTheFullText) {
  TempDir dir;
  // Each record is an answer line starting with @ followed by one upper-case question line.
  const auto file =
      dir.write("qa.brn", "@Nothing here.\r\n SOMETHING ELSE\r\n@It is what it is.\r\n WHAT IS IT ALL\r\n");
  // Every word here is a stop word, so matching falls back to the whole question text, and the
  // final score 90 is the table's value for best 100 at n = 0.
  const MatchReply reply = ask("what  is it", file);
  EXPECT_EQ(reply.result, 90);
  EXPECT_EQ(reply.text, "@It is what it is.");
}

TEST(Qbrain, TwoWordsAreScoredWordByWord) {
  TempDir dir;
  const auto file = dir.write("qa.brn", "@Sunny.\n WEATHER TODAY\n@Rain.\n RAIN TOMORROW PERHAPS\n");
  const MatchReply reply = ask("weather today", file);
  EXPECT_EQ(reply.result, 67);  // 71, then 75, then 67 for n < 3
  EXPECT_EQ(reply.text, "@Sunny.");
}

TEST(Qbrain, FullTextAtTheStartOfAQuestionLine) {
  TempDir dir;
  // The first key word stands only at the line's first character, where word search does not look.
  const auto file = dir.write("qa.brn", "@Low.\n GARDEN\n@Start.\nRAINY GARDEN PARTY\n");
  const MatchReply reply = ask("rainy garden party", file);
  EXPECT_EQ(reply.result, 100);
  EXPECT_EQ(reply.text, "@Start.");
}

TEST(Qbrain, LowBestGivesNothing) {
  TempDir dir;
  // CAT occurs only inside XCATX, so the best score is too low: result 0 and no text.
  const auto file = dir.write("qa.brn", "@Meow.\n XCATX DOG MOUSE BIRD\n");
  const MatchReply reply = ask("cat", file);
  EXPECT_EQ(reply.result, 0);
  EXPECT_EQ(reply.text, "");
}

TEST(Qbrain, EmptyFileAndMissingFile) {
  TempDir dir;
  const MatchReply reply = ask("hello there friend", dir.write("empty.brn", ""));
  EXPECT_EQ(reply.result, 0);
  EXPECT_EQ(reply.text, "");
  RandomSource random(1);
  // A missing file or a directory gives no reply at all, unlike an empty file, which gives result
  // 0 and empty text.
  EXPECT_FALSE(QaMatch("hello", (dir / "missing.brn").c_str(), random).has_value());
  EXPECT_FALSE(QaMatch("hello", dir.path().c_str(), random).has_value());
}

TEST(Qbrain, LongLinesKeepThePairing) {
  TempDir dir;
  const std::string longAnswer = "@" + std::string(6000, 'a');
  const std::string longQuestion = " " + std::string(3000, 'Q');
  const auto file =
      dir.write("qa.brn", longAnswer + "\r\n" + longQuestion + "\r\n@Purr.\r\n KITTEN MILK\r\n");
  // The long lines before it must not shift the pairing, so @Purr. still pairs with KITTEN MILK.
  const MatchReply reply = ask("kitten milk please", file);
  EXPECT_EQ(reply.text, "@Purr.");
  // This question matches the long record, whose 6001-character answer comes back cut to
  // kQaAnswerLimit.
  const MatchReply cut = ask("AAA " + std::string(4000, 'Q'), file);
  EXPECT_EQ(cut.text.size(), kQaAnswerLimit);
}

TEST(Qbrain, LineEndsAndCutRecords) {
  TempDir dir;
  const std::string records = "@Sunny.\n WEATHER TODAY\n@Cut short.\n";
  std::string crlf = records;
  // A \r goes before each \n; the search resumes at at + 2 because the insert moved that \n one
  // place on.
  for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
    crlf.insert(at, "\r");
  for (const auto& [name, text] : {std::pair{"lf.brn", records}, std::pair{"crlf.brn", crlf}}) {
    const MatchReply reply = ask("weather today", dir.write(name, text));
    EXPECT_EQ(reply.text, "@Sunny.") << name;
    EXPECT_EQ(reply.result, 67) << name;
    // The last record has no question line, so asking for its words matches nothing.
    EXPECT_EQ(ask("cut short", dir.write(name, text)).text, "") << name;
  }
  // A last line without a line end is read all the same.
  EXPECT_EQ(ask("weather today", dir.write("open.brn", "@Sunny.\r\n WEATHER TODAY")).text, "@Sunny.");
}

TEST(Qbrain, ChoosesAmongCandidates) {
  TempDir dir;
  const auto file =
      dir.write("qa.brn", "@One.\n GOOD MORNING\n@Two.\n GOOD MORNING\n@Three.\n BAD EVENING\n");
  std::set<std::string> seen;
  // Forty seeds must reach both equal candidates and never the weaker third; the same seed twice
  // must give the same answer.
  for (std::uint32_t seed = 0; seed < 40; ++seed) seen.insert(ask("good morning", file, seed).text);
  EXPECT_EQ(seen, (std::set<std::string>{"@One.", "@Two."}));
  EXPECT_EQ(ask("good morning", file, 7).text, ask("good morning", file, 7).text);
}

}  // namespace
}  // namespace matcher
