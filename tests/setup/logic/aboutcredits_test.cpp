// The about box's credits roll: letter colours and the scroll of each tick.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Text.h"
#include "setup/logic/AboutCredits.h"

namespace {

using namespace setup;

const std::function<float()> kNoRandom = [] { return 0.0f; };

// A fixed random source for the styles under test, so any colour drawn from it is repeatable.
TEST(AboutCredits, LetterColoursFollowTheStyle) {
  EXPECT_TRUE(letterColours("", kHeading, kNoRandom).empty());
  // A ramp of 53 / length (whole part) per letter; no step for more than 53 letters.
  const auto heading = letterColours("Abc", kHeading, kNoRandom);
  // With three letters the step is 53 / 3 = 17, and the first letter already takes one step: green
  // and blue run 128 + 17 = 145, then 162, then 179, while red stays 0.
  EXPECT_EQ(heading, (std::vector<int32_t>{packColour(0, 145, 145), packColour(0, 162, 162),
                                           packColour(0, 179, 179)}));
  // 53 / 54 is 0 in whole numbers, so every letter of a 54-letter heading stays at the base 128.
  for (int32_t colour : letterColours(std::string(54, 'x'), kHeading, kNoRandom))
    EXPECT_EQ(colour, packColour(0, 128, 128));
  // At exactly 53 letters the step is 1, so the last letter reaches at most 128 + 53 = 181.
  EXPECT_LE(greenOf(letterColours(std::string(53, 'x'), kHeading, kNoRandom).back()), 128 + 53);
  EXPECT_EQ(letterColours("ab", kEntry, kNoRandom).back(), packColour(180, 180, 0));
  EXPECT_EQ(letterColours("ab", kLink, kNoRandom).back(), packColour(200, 0, 200));
  // A style that is not one of the named ones, like kRed here or 0 below, is used as the colour of
  // every letter.
  EXPECT_EQ(letterColours("ab", kRed, kNoRandom), (std::vector<int32_t>{kRed, kRed}));
  EXPECT_EQ(letterColours("a", 0, kNoRandom), std::vector<int32_t>{0});
  // Random letters: red, green and blue drawn in that order for each letter.
  std::vector<float> draws{0.5f, 0.25f, 1.0f / 3, 0.0f, 0.999f, 0.5f};
  size_t next = 0;
  // Two letters take exactly the six draws listed, handed out through next in call order.
  const auto random = letterColours("ab", kRandomLetters, [&] { return draws[next++]; });
  // A zero draw gives 54, as the second letter's red shows.
  EXPECT_EQ(random, (std::vector<int32_t>{packColour(108, 81, 94), packColour(54, 162, 114)}));
}

TEST(AboutCredits, StylesSetTheirFontSize) {
  // Only the three text styles set a size; the random and plain-colour styles give 0.
  EXPECT_EQ(styleFontSize(kHeading), 14);
  EXPECT_EQ(styleFontSize(kEntry), 13);
  EXPECT_EQ(styleFontSize(kLink), 10);
  EXPECT_EQ(styleFontSize(kRandomLetters), 0);
  EXPECT_EQ(styleFontSize(kRed), 0);
}

TEST(AboutCredits, TheRollMovesTwoPixelsATickThenInWaves) {
  // Starting at 380, 400 ticks of 2 pixels leave the top at 380 - 800 = -420.
  int top = 380;
  for (int tick = 1; tick <= 400; ++tick) {
    const int next = nextScrollTop(top, tick);
    ASSERT_EQ(next, top - 2) << tick;
    top = next;
  }
  // From tick 401 the step varies; slowest starts at 3, above any possible step, so the minimum
  // found is real, and within 300 ticks the wave must both stop the roll and reach full speed.
  int slowest = 3, fastest = 0;
  for (int tick = 401; tick <= 700; ++tick) {
    const int next = nextScrollTop(top, tick);
    slowest = std::min(slowest, top - next);
    fastest = std::max(fastest, top - next);
    top = next;
  }
  EXPECT_EQ(slowest, 0);
  EXPECT_EQ(fastest, 2);
}

TEST(AboutCredits, TheScriptCreditsWhatThisBuildUses) {
  std::string all;
  // Lines are joined with newlines, so a match can be tied to the end of a line, as the version
  // check below is.
  for (const CreditLine& line : creditsScript()) all += line.text + "\n";
  EXPECT_TRUE(vel::contains(all, "WordNet 3.0\n"));
  EXPECT_TRUE(vel::contains(all, "Princeton University"));
  EXPECT_TRUE(vel::contains(all, "CREDITS"));
  // containsNoCase rejects the word in any letter case.
  EXPECT_FALSE(vel::containsNoCase(all, "agent"));
  EXPECT_FALSE(vel::contains(all, "1.7.1"));
}

}  // namespace
