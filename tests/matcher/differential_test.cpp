// The matchers against their plain reference versions on generated files, read in chunks of many
// sizes and in several parts at once, so that lines and records are cut at every place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "matcher/DataFile.h"
#include "matcher/MarkIndex.h"
#include "matcher/NeedleScanner.h"
#include "matcher/Parts.h"
#include "tests/matcher/Reference.h"
#include "tests/support/TempDir.h"

namespace matcher {
namespace {

using testing_support::TempDir;

const char* const kVocabulary[] = {"the",  "weather", "in",      "garden", "is",   "lovely", "do",    "you",
                                   "like", "music",   "WEATHER", "GARDEN", "LIKE", "MUSIC",  "TODAY", "cat",
                                   "CAT",  "morning", "MORNING", "it's",   "IT'S", "x",      "Xx"};

class Generator {
 public:
  explicit Generator(unsigned seed) : m_random(seed) {}
  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  std::string sentence(int low, int high) {
    std::string text;
    for (int k = number(low, high); k > 0; --k) {
      if (!text.empty()) text += number(0, 9) == 0 ? "  " : " ";
      if (m_numbered > 0 && number(0, 2) == 0) {
        text += (number(0, 1) ? "W" : "w") + std::to_string(number(1, m_numbered));
      } else {
        text += kVocabulary[number(0, static_cast<int>(std::size(kVocabulary)) - 1)];
      }
    }
    return text;
  }
  // From now on a third of the words are numbered words (w1 or W1 to `count`), as the long sentences of
  // compareQaAndConv hold them.
  void useNumberedWords(int count) { m_numbered = count; }
  std::string lineEnd() { return number(0, 2) == 0 ? "\n" : "\r\n"; }
  std::string file(int lines, bool leadingBlank) {
    std::string text;
    for (int k = 0; k < lines; ++k) {
      if (leadingBlank && k % 2 == 1) text += ' ';
      text += number(0, 30) == 0 ? std::string(number(1000, 5000), 'g') : sentence(0, 14);
      text += lineEnd();
    }
    if (number(0, 1)) text += sentence(1, 5);  // a last line without a line end
    return text;
  }

 private:
  std::mt19937 m_random;
  int m_numbered = 0;
};

// Reads the next file in chunks of 1 to `largestChunk` bytes, and in 1 to 6 parts at once.
void cutRandomly(Generator& generate, int largestChunk) {
  DataFile::setChunkSizeForTesting(static_cast<std::size_t>(generate.number(1, largestChunk)));
  setPartsForTesting(static_cast<std::size_t>(generate.number(1, 6)));
}

class Differential : public ::testing::Test {
 protected:
  ~Differential() override {
    DataFile::setChunkSizeForTesting(0);
    setPartsForTesting(0);
    NeedleScanner::setNarrowForTesting(false);
  }
  TempDir m_dir;
};

// Question-and-answer and conversation matching on `rounds` generated files; the first sentence
// gets `extraWords` more distinct words. Gives the number of calls that scored.
int compareQaAndConv(TempDir& dir, Generator& generate, int rounds, int extraWords) {
  int scored = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string content = generate.file(generate.number(0, 400), true);
    const auto path = dir.write("data.brn", content);
    cutRandomly(generate, 300);
    std::string first = generate.sentence(0, 8);
    for (int k = extraWords; k > 0; --k) first += (k % 2 ? " W" : " w") + std::to_string(k);
    const std::string second = generate.sentence(0, 4);
    RandomSource random(static_cast<std::uint32_t>(round));
    const auto qa = QaMatch(first, path.c_str(), random);
    EXPECT_TRUE(qa);
    const MatchReply qaExpected = reference::qa(first, content, static_cast<std::uint32_t>(round));
    EXPECT_EQ(qa.value_or(MatchReply{}).result, qaExpected.result) << first;
    EXPECT_EQ(qa.value_or(MatchReply{}).text, qaExpected.text) << first;
    RandomSource again(static_cast<std::uint32_t>(round));
    const auto conv = ConvMatch(first, second, path.c_str(), again);
    EXPECT_TRUE(conv);
    const MatchReply convExpected =
        reference::conv(first, second, content, static_cast<std::uint32_t>(round));
    EXPECT_EQ(conv.value_or(MatchReply{}).result, convExpected.result) << first << " / " << second;
    EXPECT_EQ(conv.value_or(MatchReply{}).text, convExpected.text) << first << " / " << second;
    scored += (qaExpected.result > 0) + (convExpected.result > 0);
  }
  return scored;
}

TEST_F(Differential, QbrainAndConvbrain) {
  Generator generate(11);
  EXPECT_GT(compareQaAndConv(m_dir, generate, 40, 0), 20);  // the rounds do reach the scoring
}

// The search sixteen places at a time, as on processors without AVX2, and sentences of more words
// than one pass looks for at once.
TEST_F(Differential, QbrainAndConvbrainOtherSearches) {
  Generator generate(12);
  NeedleScanner::setNarrowForTesting(true);
  EXPECT_GT(compareQaAndConv(m_dir, generate, 30, 0), 15);
  NeedleScanner::setNarrowForTesting(false);
  EXPECT_GT(compareQaAndConv(m_dir, generate, 20, 20), 10);
}

// Sentences of many distinct words that occur in the files: more than one pass looks for at once,
// more than one 64-bit set holds.
TEST_F(Differential, QbrainAndConvbrainManyWordsThatOccur) {
  for (const int extraWords : {17, 70, 140}) {
    Generator generate(static_cast<unsigned>(15 + extraWords));
    generate.useNumberedWords(extraWords);
    EXPECT_GT(compareQaAndConv(m_dir, generate, 12, extraWords), 6) << extraWords;
  }
}

// Many records of few words, so that many tie for the best score and the list fills; sentences
// with more than 64 distinct words too.
TEST_F(Differential, ConvbrainManyRecords) {
  Generator generate(14);
  for (int round = 0; round < 30; ++round) {
    std::string content;
    for (int k = generate.number(0, 1500); k > 0; --k) {
      // Stretches of patterns that hold none of the words, so that the reading changes its way.
      const std::string pattern = k / 300 % 2 ? "qq" + std::to_string(k) + " zz" : generate.sentence(1, 4);
      content += "#" + generate.lineEnd() + pattern + generate.lineEnd() + generate.sentence(0, 3) +
                 std::to_string(k) + generate.lineEnd();
    }
    const auto path = m_dir.write("conv.brn", content);
    cutRandomly(generate, 4000);
    std::string first = generate.sentence(0, 6);
    for (int k = round % 10 == 9 ? 70 : 0; k > 0; --k) first += " w" + std::to_string(k);
    const std::string second = generate.sentence(0, 3);
    RandomSource random(static_cast<std::uint32_t>(round));
    const auto conv = ConvMatch(first, second, path.c_str(), random);
    ASSERT_TRUE(conv);
    const MatchReply expected = reference::conv(first, second, content, static_cast<std::uint32_t>(round));
    EXPECT_EQ(conv->result, expected.result) << first << " / " << second;
    EXPECT_EQ(conv->text, expected.text) << first << " / " << second;
  }
}

// The question score of `question` (a line of upper-case words) for `sentence`, word by word.
int questionScore(const std::string& sentence, const std::string& question) {
  std::string key = " " + sentence + " ";
  ToUpperAscii(key);
  DropStopWords(key);
  ReplaceAllBySpace(key, "  ");
  TrimBlanks(key);
  const std::size_t n = CountWords(key);
  key += ' ';
  return reference::score(" " + question + " ", SplitWords(key, n));
}

// A record whose score is a few points below a part's best can still join the list where an
// earlier part left the best lower: scores a, then b (up to a + 4, joining a's list), then c
// (from b - 8 to b - 5, still above a - 5), with the parts cut between them.
TEST_F(Differential, QbrainNearScoresAcrossParts) {
  const std::string sentence = "lovely garden music morning weather today";
  const char* const vocabulary[] = {"LOVELY", "GARDEN", "MUSIC", "MORNING", "WEATHER",
                                    "TODAY",  "CAT",    "DOG",   "X"};
  std::mt19937 lines(5);
  std::map<int, std::string> byScore;
  for (int k = 0; k < 20000; ++k) {
    std::string question;
    for (int words = 1 + static_cast<int>(lines() % 8); words > 0; --words) {
      question += std::string(question.empty() ? "" : " ") + vocabulary[lines() % std::size(vocabulary)];
    }
    const int score = questionScore(sentence, question);
    if (score > 0 && score < 100) byScore.emplace(score, question);
  }
  int cases = 0;
  for (const auto& [a, lineA] : byScore) {
    for (int b = a + 1; b <= a + 4 && byScore.count(b); ++b) {
      for (int c = std::max(b - 8, a - 4); c <= b - 5 && byScore.count(c); ++c) {
        const std::string content =
            "@first\n " + lineA + "\n@second\n " + byScore[b] + "\n@third\n " + byScore[c] + "\n";
        const auto path = m_dir.write("near.brn", content);
        for (std::size_t parts = 2; parts <= 12; ++parts) {
          setPartsForTesting(parts);
          for (std::uint32_t seed = 0; seed < 6; ++seed) {
            RandomSource random(seed);
            const auto found = QaMatch(sentence, path.c_str(), random);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->text, reference::qa(sentence, content, seed).text) << content << parts;
          }
        }
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 0);
}

// Many records of the same few scores, in runs (a list filling up at its best, a higher score
// starting it anew, lower ones after it is full), read in several parts.
TEST_F(Differential, TiedScoresAcrossParts) {
  // Scores a few points apart, and one far below.
  const char* const questions[] = {"LOVELY GARDEN MUSIC",
                                   "LOVELY GARDEN MUSIC X",
                                   "LOVELY GARDEN MUSIC X Y",
                                   "LOVELY GARDEN MUSIC X Y Z",
                                   "LOVELY GARDEN MUSIC MORNINGS",
                                   "LOVELY GARDENS MUSIC",
                                   "CAT MUSIC"};
  std::mt19937 picks(8);
  std::vector<std::string> kinds(std::begin(questions), std::end(questions));
  for (int round = 0; round < 24; ++round) {
    // A few of the kinds each round, so that each of them is at times the best in the file.
    std::shuffle(kinds.begin(), kinds.end(), picks);
    const std::size_t used = 2 + static_cast<std::size_t>(round % 3);
    std::string qaContent;
    std::string convContent;
    for (int record = 0; record < 60;) {
      const std::string& question = kinds[picks() % used];
      for (int run = 1 + static_cast<int>(picks() % 12); run > 0; --run, ++record) {
        qaContent += "@answer" + std::to_string(record) + "\n " + question + "\n";
        std::string pattern = question;
        std::transform(pattern.begin(), pattern.end(), pattern.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        convContent +=
            "#" + std::to_string(record) + "\n" + pattern + "\nreply" + std::to_string(record) + "\n";
      }
    }
    const auto qaPath = m_dir.write("tied.brn", qaContent);
    const auto convPath = m_dir.write("tied-conv.brn", convContent);
    for (std::size_t parts = 2; parts <= 8; ++parts) {
      setPartsForTesting(parts);
      for (std::uint32_t seed = 0; seed < 4; ++seed) {
        RandomSource random(seed);
        const auto qa = QaMatch("lovely garden music morning weather", qaPath.c_str(), random);
        ASSERT_TRUE(qa);
        EXPECT_EQ(qa->text, reference::qa("lovely garden music morning weather", qaContent, seed).text)
            << qaContent << parts;
        RandomSource again(seed);
        const auto conv = ConvMatch("lovely garden music", "morning weather", convPath.c_str(), again);
        ASSERT_TRUE(conv);
        EXPECT_EQ(conv->text,
                  reference::conv("lovely garden music", "morning weather", convContent, seed).text)
            << convContent << parts;
      }
    }
  }
}

// A part whose first record is guessed wrongly reads other lines as patterns before it is read
// again: here the lines before the patterns, which hold the sentence itself, far above any real
// pattern's score. The file's best (a real pattern after them) must still be found.
TEST_F(Differential, ConvbrainPartGuessedWrongly) {
  const char* const starts[] = {"apple", "bird", "cat", "dog", "egg", "fish", "goat", "hat"};
  std::string content;
  // The file's first records begin with '#' and nothing else has a fixed first byte, so that the
  // parts' first records are guessed at the lines that begin with '#'.
  for (int record = 0; record < 100; ++record) {
    content += "#" + std::to_string(record) + "\n" + starts[record % 8] + " x\n" + starts[(record + 3) % 8] +
               " reply\n";
  }
  // From here the replies begin with '#', and the first lines hold the sentences.
  for (int record = 100; record < 300; ++record) {
    const std::string pattern = record == 200 ? "lovely garden" : std::string(starts[record % 8]) + " y";
    content += "lovely garden music morning weather\n" + pattern + "\n#reply" + std::to_string(record) + "\n";
  }
  const auto path = m_dir.write("guessed.brn", content);
  const MatchReply expected = reference::conv("lovely garden music", "morning weather", content, 1);
  ASSERT_EQ(expected.text, "#reply200");
  for (std::size_t parts = 2; parts <= 6; ++parts) {
    setPartsForTesting(parts);
    RandomSource random(1);
    const auto conv = ConvMatch("lovely garden music", "morning weather", path.c_str(), random);
    ASSERT_TRUE(conv);
    EXPECT_EQ(conv->text, expected.text) << parts;
    EXPECT_EQ(conv->result, expected.result) << parts;
  }
}

TEST_F(Differential, Fragmatch) {
  Generator generate(12);
  int matches = 0;
  for (int round = 0; round < 60; ++round) {
    std::string content = generate.file(generate.number(0, 300), false);
    const std::string sentence = generate.sentence(3, 12);
    // Lines that share stretches with the sentence, now and then (one draw a statement, so that
    // every compiler draws them in the same order).
    if (generate.number(0, 1)) {
      const std::string tail = generate.sentence(2, 6);
      content += sentence.substr(0, generate.number(0, 40)) + tail + "\r\n";
    }
    if (generate.number(0, 1)) {
      const std::string end = generate.lineEnd();
      content += generate.sentence(1, 2) + sentence + end;
    }
    const auto path = m_dir.write("frag.brn", content);
    cutRandomly(generate, 300);
    const auto found = FragMatch(sentence, path.c_str());
    ASSERT_TRUE(found);
    const auto expected = reference::frag(sentence, content);
    EXPECT_EQ(found->matched, expected.has_value()) << sentence;
    if (expected) {
      EXPECT_EQ(found->text, *expected) << sentence;
      ++matches;
    }
  }
  EXPECT_GT(matches, 10);  // the rounds do reach the window tests
}

TEST_F(Differential, Keybrain) {
  Generator generate(13);
  int replies = 0;
  for (int round = 0; round < 60; ++round) {
    std::string content;
    for (int k = generate.number(0, 200); k > 0; --k) {
      auto quoted = [&](int low, int high) { return "\"" + generate.sentence(low, high) + "\""; };
      std::string search = generate.sentence(1, 1);
      ToUpperAscii(search);
      content += "\"" + search + "\"," + quoted(0, 1) + "," + quoted(0, 1) + "," + quoted(1, 6) + "," +
                 quoted(0, 6) + "," + quoted(0, 6) + "," + std::to_string(generate.number(0, 5)) +
                 (generate.number(0, 3) == 0 ? ",#TRUE#" : ",#FALSE#") + ",#FALSE#," + quoted(0, 3) +
                 generate.lineEnd();
      if (generate.number(0, 20) == 0) content += generate.lineEnd();  // an empty line
    }
    if (generate.number(0, 1)) content += "\"CAT\",\"\",\"";  // a record cut short
    const auto path = m_dir.write("key.brn", content);
    cutRandomly(generate, 300);
    const std::string sentence = generate.sentence(1, 8);
    const int levelFour = generate.number(0, 1);
    RandomSource random(static_cast<std::uint32_t>(round));
    const auto found = KeyMatch(sentence, path.c_str(), levelFour, random);
    ASSERT_TRUE(found);
    const MatchReply expected =
        reference::keyword(sentence, content, levelFour, static_cast<std::uint32_t>(round));
    EXPECT_EQ(found->text, expected.text) << sentence;
    replies += !expected.text.empty();
  }
  EXPECT_GT(replies, 10);
}

// A well-formed keyword record of the given priority whose search text is one upper-case word.
std::string keywordLine(Generator& generate, int priority) {
  auto quoted = [&](int low, int high) { return "\"" + generate.sentence(low, high) + "\""; };
  std::string search = generate.sentence(1, 1);
  ToUpperAscii(search);
  return "\"" + search + "\"," + quoted(0, 1) + "," + quoted(0, 1) + "," + quoted(1, 6) + "," + quoted(0, 6) +
         "," + quoted(0, 6) + "," + std::to_string(priority) +
         (generate.number(0, 3) == 0 ? ",#TRUE#" : ",#FALSE#") + ",#FALSE#," + quoted(0, 3) +
         generate.lineEnd();
}

// KeyMatch on the file against the reference, seeded alike; gives the expected reply.
std::string compareKeyword(TempDir& dir, const std::string& sentence, const std::string& content,
                           int levelFour, std::uint32_t seed) {
  const auto path = dir.write("key.brn", content);
  RandomSource random(seed);
  const auto found = KeyMatch(sentence, path.c_str(), levelFour, random);
  const MatchReply expected = reference::keyword(sentence, content, levelFour, seed);
  EXPECT_TRUE(found);
  EXPECT_EQ(found.value_or(MatchReply{}).text, expected.text) << sentence;
  return expected.text;
}

// Thousands of records read in 2 to 6 parts, so that every part holds many. No record has a better
// priority than the round's best level, whose records stop at a random place: its last one may
// stand in any part, and the matching records of every part before it draw first (those of
// priority 5, which file their reply nowhere, among them). In odd rounds a few records hold a lone
// CR in their last field, from which their part joins line ends.
TEST_F(Differential, KeybrainManyRecordsInParts) {
  Generator generate(17);
  int replies = 0;
  for (int round = 0; round < 12; ++round) {
    const int best = round % 4 + 1;
    const int records = generate.number(2000, 4000);
    const int bestUntil = generate.number(0, records);
    std::string content;
    for (int k = 0; k < records; ++k) {
      std::string line = keywordLine(generate, generate.number(k < bestUntil ? best : best + 1, 5));
      if (round % 2 == 1 && generate.number(0, 300) == 0)
        line.insert(line.rfind('"', line.rfind('"') - 1) + 1, "\r");
      content += line;
      if (generate.number(0, 50) == 0) content += "\n";  // an empty line
    }
    DataFile::setChunkSizeForTesting(static_cast<std::size_t>(generate.number(100, 5000)));
    setPartsForTesting(static_cast<std::size_t>(generate.number(2, 6)));
    const int levelFour = best == 4 ? 1 : generate.number(0, 1);
    const auto seed = static_cast<std::uint32_t>(round);
    replies += !compareKeyword(m_dir, generate.sentence(2, 8), content, levelFour, seed).empty();
  }
  EXPECT_GT(replies, 8);
}

// A record whose first response runs over many lines, from a quarter to three quarters of the file,
// so that the file is cut into parts inside it whatever their number: the parts after the cut do
// not know where records begin, and the file is read again straight through from the start of the
// part that cut the record short. The record is the last one of priority 1, and its draw follows
// those of the records before it.
// Long sentences, with search texts cut from any place of the padded sentence (the end's blank
// included, runs of four bytes that stand several times) and the same texts with one byte changed.
TEST_F(Differential, KeybrainLongSentences) {
  Generator generate(19);
  for (int round = 0; round < 20; ++round) {
    const std::string sentence = generate.sentence(40, 200);
    std::string padded = " " + sentence + " ";
    ToUpperAscii(padded);
    std::string content;
    for (int k = 0; k < 300; ++k) {
      const int length = generate.number(1, 24);
      const int at = generate.number(0, static_cast<int>(padded.size()) - 1);
      std::string search = padded.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length));
      if (search.find('"') != std::string::npos) continue;
      if (generate.number(0, 2) == 0) search.back() = search.back() == 'Q' ? 'J' : 'Q';
      content += "\"" + search + "\",\"\",\"\",\"reply " + std::to_string(k) + "\",\"\",\"\"," +
                 std::to_string(generate.number(1, 4)) + ",#FALSE#,#FALSE#,\"\"\n";
    }
    compareKeyword(m_dir, sentence, content, 1, static_cast<std::uint32_t>(round));
  }
}

TEST_F(Differential, KeybrainRecordAcrossParts) {
  Generator generate(18);
  for (int round = 0; round < 10; ++round) {
    std::string head;
    for (int k = generate.number(300, 500); k > 0; --k) head += keywordLine(generate, generate.number(1, 5));
    std::string across = "\"CAT\",\"\",\"\",\"Across" + generate.lineEnd();
    while (across.size() < 2 * head.size()) across += generate.sentence(1, 4) + generate.lineEnd();
    across += "end\",\"Other\",\"\",1,#FALSE#,#FALSE#,\"\"" + generate.lineEnd();
    std::string tail;
    while (tail.size() < head.size()) tail += keywordLine(generate, generate.number(2, 5));
    const std::string content = head + across + tail;
    const std::size_t parts = static_cast<std::size_t>(generate.number(2, 6));
    ASSERT_GT(PartBegin(content.size(), parts / 2, parts), head.size() + 20);
    ASSERT_LT(PartBegin(content.size(), parts / 2, parts), head.size() + across.size());
    DataFile::setChunkSizeForTesting(static_cast<std::size_t>(generate.number(100, 5000)));
    setPartsForTesting(parts);
    const std::string sentence = "the cat " + generate.sentence(0, 4);
    const int levelFour = generate.number(0, 1);
    EXPECT_FALSE(
        compareKeyword(m_dir, sentence, content, levelFour, static_cast<std::uint32_t>(round)).empty());
  }
}

// Records with quotes, number signs, commas, line feeds and blanks put in or left out at random
// places, each taken apart as the byte-by-byte reference does.
TEST_F(Differential, KeywordRecordParts) {
  Generator generate(16);
  for (int round = 0; round < 3000; ++round) {
    std::string text = "\"CAT\",\"\",\"DOG\",\"one\",\"two\",\"three\",2,#TRUE#,#FALSE#,\"after\"\n";
    for (int odd = generate.number(0, 3); odd > 0; --odd) {
      const auto at = static_cast<std::size_t>(generate.number(0, static_cast<int>(text.size()) - 1));
      const char* const bytes[] = {"\"", "#", ",", "\n", " "};
      if (generate.number(0, 2) == 0) {
        text.erase(at, 1);
      } else {
        text.insert(at, bytes[generate.number(0, static_cast<int>(std::size(bytes)) - 1)]);
      }
    }
    text += "\"NEXT\",\"\",\"\",\"x\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\n";
    MarkIndex marks(kKeywordMarks);
    marks.index(text);
    for (const bool atEnd : {false, true}) {
      KeywordRecord record;
      KeywordRecord expected;
      std::size_t used = 0;
      std::size_t expectedUsed = 0;
      const bool complete = ParseKeywordRecord(marks, 0, atEnd, record, used) == ParseStatus::complete;
      const bool expectedComplete = reference::keywordRecord(text, 0, expected, expectedUsed) &&
                                    (atEnd || expectedUsed < text.size() || text.back() == '\n');
      ASSERT_EQ(complete, expectedComplete) << text;
      if (!complete) continue;
      EXPECT_EQ(used, expectedUsed) << text;
      const std::string_view fields[] = {record.search,       record.alsoSearch,   record.exclude,
                                         record.responses[0], record.responses[1], record.responses[2],
                                         record.repeatFlag,   record.afterRepeat};
      const std::string_view expectedFields[] = {
          expected.search,       expected.alsoSearch,   expected.exclude,    expected.responses[0],
          expected.responses[1], expected.responses[2], expected.repeatFlag, expected.afterRepeat};
      for (std::size_t k = 0; k < std::size(fields); ++k)
        EXPECT_EQ(fields[k], expectedFields[k]) << text << " field " << k;
      EXPECT_EQ(record.priority, expected.priority) << text;
    }
  }
}

// Carriage returns anywhere in the records, alone or before a line feed, and quotes, number signs,
// commas and line feeds out of place: the records are taken apart as in the text with every CR LF
// joined.
TEST_F(Differential, KeybrainOddBytes) {
  Generator generate(15);
  int replies = 0;
  for (int round = 0; round < 60; ++round) {
    std::string content;
    for (int k = generate.number(0, 60); k > 0; --k) {
      std::string record = "\"" + std::string(generate.number(0, 1) ? "CAT" : "GARDEN") + "\",\"\",\"\",\"" +
                           generate.sentence(1, 3) + "\",\"" + generate.sentence(0, 2) + "\",\"\"," +
                           std::to_string(generate.number(1, 4)) + ",#TRUE#,#FALSE#,\"" +
                           generate.sentence(0, 2) + "\"";
      for (int odd = generate.number(-3, 2); odd > 0; --odd) {
        const char* const bytes[] = {"\r", "\r\n", "\"", "#", ",", "\n", "\"\""};
        const auto at = static_cast<std::size_t>(generate.number(0, static_cast<int>(record.size())));
        record.insert(at, bytes[generate.number(0, static_cast<int>(std::size(bytes)) - 1)]);
      }
      content += record + generate.lineEnd();
    }
    const auto path = m_dir.write("key.brn", content);
    cutRandomly(generate, 300);
    const std::string sentence = generate.number(0, 1) ? "my cat in the garden" : "the cat";
    RandomSource random(static_cast<std::uint32_t>(round));
    const auto found = KeyMatch(sentence, path.c_str(), 1, random);
    ASSERT_TRUE(found);
    const MatchReply expected = reference::keyword(sentence, content, 1, static_cast<std::uint32_t>(round));
    EXPECT_EQ(found->text, expected.text) << sentence;
    replies += !expected.text.empty();
  }
  EXPECT_GT(replies, 25);
}

}  // namespace
}  // namespace matcher
