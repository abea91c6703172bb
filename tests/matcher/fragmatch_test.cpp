// Tests of fragment matching: the window test and real data files.
#include "matcher/Fragmatch.h"

#include <gtest/gtest.h>

#include <random>

#include "matcher/TextHelpers.h"
#include "tests/support/TempDir.h"

namespace matcher {
namespace {

using testing_support::TempDir;

const std::string kHamlet = "TO BE OR NOT TO BE THAT IS THE QUESTION";

class Fragmatch : public ::testing::Test {
 protected:
  // The matching line, or "<none>".
  std::string find(const std::string& sentence, const std::string& content) {
    const auto result = FragMatch(sentence, m_dir.write("frag.brn", content).c_str());
    EXPECT_TRUE(result.has_value());
    if (!result) return "<missing>";
    EXPECT_EQ(result->result, 0);
    return result->matched ? result->text : "<none>";
  }
  TempDir m_dir;
};

TEST(FragmentWindows, MatchWindowPositions) {
  const FragmentSentence sentence("  to be or not to be ");
  EXPECT_EQ(sentence.text(), " TO BE OR NOT TO BE ");
  EXPECT_EQ(sentence.MatchWindow(0, 15, kHamlet), 2u);
  EXPECT_EQ(sentence.MatchWindow(23, 38, kHamlet), 0u);                   // would reach past the sentence
  EXPECT_EQ(sentence.MatchWindow(0, 15, "to be or not to be that"), 2u);  // compared in upper case
  EXPECT_EQ(sentence.MatchWindow(0, 15, "XO BE OR NOT TO BE"), 0u);
  // Laid over at a later occurrence of the line's first character.
  const FragmentSentence later(" XT TO BE OR NOT TO BE ");
  EXPECT_EQ(later.MatchWindow(0, 15, kHamlet), 5u);
}

// The quick window test agrees with laying the line over the sentence, on long sentences of few
// letters (so that runs of four bytes stand many times), at every window of lines in either case.
TEST(FragmentWindows, QuickTestAgreesWithTheOverlay) {
  std::mt19937 random(3);
  auto text = [&](std::size_t length) {
    std::string made;
    for (std::size_t k = 0; k < length; ++k) made += "abAB "[random() % 5];
    return made;
  };
  for (int round = 0; round < 200; ++round) {
    const FragmentSentence sentence(text(20 + random() % 900));
    for (int line = 0; line < 20; ++line) {
      // Mostly a stretch of the sentence, so that windows do match.
      const std::string& s = sentence.text();
      std::string candidate =
          line % 3 == 0 ? text(16 + random() % 40) : s.substr(random() % s.size(), 16 + random() % 40);
      if (candidate.size() < 16) candidate += text(16);
      if (line % 2 == 0) ToUpperAscii(candidate);
      for (std::size_t from = 0; from + 15 <= candidate.size(); ++from) {
        ASSERT_EQ(sentence.windowHolds(from, from + 15, candidate),
                  sentence.MatchWindow(from, from + 15, candidate) > 0)
            << "[" << s << "] [" << candidate << "] " << from;
      }
    }
  }
}

TEST_F(Fragmatch, Overlaps) {
  const std::string start = "Axxxxxxxxxxxxxx" + std::string(16, 'y');
  const struct {
    const char* name;
    std::string line;
    std::string sentence;
    bool matches;
  } cases[] = {
      {"start window only", kHamlet, "to be or not to be", true},
      {"whole line typed", kHamlet, "to be or not to be that is the question", false},
      {"ending alone", kHamlet, "that is the question", false},
      {"end window without start", start, "A" + std::string(14, 'z') + std::string(16, 'Y'), true},
      {"stored in lower case", "to be or not to be that is the question", "TO BE OR NOT TO BE", true},
      {"fifteen characters", "TO BE OR NOT TO", "to be or not to be", false},
      {"no overlap", "COMPLETELY DIFFERENT WORDS HERE", "to be or not to be", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find(c.sentence, c.line + "\r\n"), c.matches ? c.line : "<none>") << c.name;
  }
}

TEST_F(Fragmatch, FirstMatchingLineWins) {
  const std::string content = "SHORT\r\n\r\nTO BE OR NOT TO BE, said he\r\n" + kHamlet + "\r\n";
  EXPECT_EQ(find("to be or not to be", content), "TO BE OR NOT TO BE, said he");
  EXPECT_EQ(find("to be or not to be", "\n" + kHamlet), kHamlet);
  EXPECT_EQ(find("to be or not to be", ""), "<none>");
}

// A long sentence whose words fill the file's lines (two blanks apart, so that no window of them
// matches): the filter meets its pieces all the time and must still let the one matching line through.
TEST_F(Fragmatch, LongSentenceWhoseWordsFillTheFile) {
  const char* const words[] = {"chocolate", "breakfast", "neighbour", "sandwich",
                               "keyboard",  "calendar",  "reminder"};
  std::string sentence;
  for (int k = 0; k < 40; ++k) sentence += std::string(words[k % 7]) + (k % 3 ? " " : " and ");
  std::string content;
  for (int line = 0; line < 3000; ++line) {
    for (int k = 0; k < 6; ++k) content += std::string(words[(line + 2 * k) % 7]) + (k < 5 ? "  " : "\r\n");
  }
  const std::string matching = "Keyboard and calendar reminder, at last";
  EXPECT_EQ(find(sentence, content + matching + "\r\n" + content + kHamlet + "\n"), matching);
  EXPECT_EQ(find(sentence, content), "<none>");
}

// Two pieces of the sentence that overlap only in the file (SUNFLOWE and LOWERPOT) make no stretch
// of it: such lines are passed over at every place of the steps, and the scan goes on in step. In
// the matching line they stand just before its middle window, the only stretch of the sentence in
// it, at every place of the steps.
TEST_F(Fragmatch, PiecesThatMeetOnlyInTheFile) {
  const std::string sentence = "sunflower flowerpot gardening in the morning sunshine";
  std::string decoys;
  for (std::size_t shift = 0; shift < 16; ++shift) {
    decoys += std::string(shift, '#') + "SUNFLOWERPOT" + std::string(20, '#') + "SUNFLOWERPOT\r\n";
  }
  EXPECT_EQ(find(sentence, decoys), "<none>");
  // Its first letter and its middle fifteen stand in the sentence as they stand in the line.
  const std::string matching = "O########SUNFLOWERPOTTHE MORNING SUN" + std::string(20, '#');
  for (std::size_t shift = 0; shift < 16; ++shift) {
    EXPECT_EQ(find(sentence, decoys + std::string(shift, '#') + "\r\n" + matching + "\r\n"), matching)
        << shift;
  }
}

TEST_F(Fragmatch, LongLinesAreCutNotSplit) {
  EXPECT_EQ(find("to be or not to be", std::string(kFragLineLimit, 'Q') + kHamlet + "\n"), "<none>");
  const std::string longLine = kHamlet + std::string(2000, 'x');
  EXPECT_EQ(find("to be or not to be", longLine + "\n"), longLine.substr(0, kFragLineLimit));
}

TEST_F(Fragmatch, MissingFile) {
  EXPECT_FALSE(FragMatch("hello", (m_dir / "missing.brn").c_str()).has_value());
}

}  // namespace
}  // namespace matcher
