/*
 * Tests the text helpers: one-based search positions with 0 for not found, trimming of spaces
 * only, forgiving substring bounds, leading-decimal reading, half-to-even rounding clamped to
 * int64_t, and byte-wise ordering. The case-blind variants also fold accented letters of
 * single-byte text.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vel;

// An empty search text is found at the start place itself, up to one past the end, so in "abc"
// start 4 gives 4 and start 5 gives 0.
TEST(Text, SearchPositionsCountFromOneAndZeroMeansNotFound) {
  struct Case {
    std::string text, what;
    size_t start, exact, noCase;
  };
  const Case cases[] = {
      {"Hello World", "world", 1, 0, 7},
      {"Hello World", "World", 1, 7, 7},
      {"abcabc", "bc", 3, 5, 5},
      {"abc", "", 2, 2, 2},
      {"abc", "", 4, 4, 4},
      {"abc", "", 5, 0, 0},
      {"abc", "abcd", 1, 0, 0},
      {"", "a", 1, 0, 0},
      {"\xE9t\xE9", "\xC9T", 1, 0, 1},  // accented letters are case-blind too
      {"aaab", "aab", 1, 2, 2},         // a partial match before the match
      {"abAB", "ab", 2, 0, 3},          // the start place itself counts
      {"abAB", "AB", 3, 3, 3},
      {"abc", "c", 3, 3, 3},
      {"abc", "c", 4, 0, 0},
      {"abc", "a", 0, 1, 1},  // start 0 searches from the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inStr(c.text, c.what, c.start), c.exact) << c.text << " / " << c.what;
    EXPECT_EQ(inStrNoCase(c.text, c.what, c.start), c.noCase) << c.text << " / " << c.what;
  }
  // The reverse searches give the start of the last occurrence, so "abc" in "abcabc" is at 4, and
  // an empty search text gives the text's length.
  EXPECT_EQ(inStrRev("a.b.c", "."), 4u);
  EXPECT_EQ(inStrRevNoCase("xAx", "a"), 2u);
  EXPECT_EQ(inStrRev("abc", "z"), 0u);
  EXPECT_EQ(inStrRev("abcabc", "abc"), 4u);
  EXPECT_EQ(inStrRevNoCase("ABCabc\xC9", "bC\xE9"), 5u);
  EXPECT_EQ(inStrRev("abc", ""), 3u);
  EXPECT_EQ(inStrRevNoCase("ab", "abc"), 0u);
  EXPECT_TRUE(equalsNoCase("Z\xE9\x9A", "z\xC9\x8A"));
  EXPECT_FALSE(equalsNoCase("ab", "abc"));
}

TEST(Text, ReplaceAllDoesNotRescanInsertedText) {
  // Inserted text is not searched again, so "aaa" doubles to six letters and stops. In "abab" the
  // first "aba" is consumed, leaving "b" unmatched, which gives "xb".
  EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(replaceAll("a-b-c", "-", ""), "abc");
  EXPECT_EQ(replaceAll("abab", "aba", "x"), "xb");
  EXPECT_EQ(replaceAllNoCase("I Am am AM", "am", "are"), "I are are are");
  EXPECT_EQ(replaceAll("text", "", "x"), "text");
}

TEST(Text, TrimRemovesBlanksOnly) {
  EXPECT_EQ(trim("  a b  "), "a b");
  // Tabs are not blanks here and survive trimming.
  EXPECT_EQ(trim("\ta\t"), "\ta\t");
  EXPECT_EQ(trimLeft("  a "), "a ");
  EXPECT_EQ(trimRight("  a "), "  a");
  EXPECT_EQ(trim("   "), "");
}

TEST(Text, SubstringsForgiveOutOfRangePositions) {
  EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(mid("abc", 5), "");
  EXPECT_EQ(mid("abc", 2), "bc");
  EXPECT_EQ(left("abc", 10), "abc");
  EXPECT_EQ(right("abc", 2), "bc");
  EXPECT_EQ(right("abc", 9), "abc");
}

TEST(Text, NumberValueReadsTheLongestLeadingDecimal) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"42", 42},  {" 4 2 ", 42},  {"1\t2\n3", 123}, {"3.5kg", 3.5}, {"-7", -7},
      {"+2", 2},   {"abc", 0},     {"", 0},          {".5", 0.5},    {"1e3", 1000},
      {"12e", 12}, {"1.2.3", 1.2}, {"-", 0},         {"&H10", 0},    {"9 5 to 1", 95},
  };
  // Blanks, tabs and line breaks anywhere are dropped before reading, so "9 5 to 1" gives 95. Text
  // without a leading number gives 0, and "&H10" is not read as hexadecimal.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numberValue(c.text), c.value) << c.text;
}

TEST(Text, RoundingIsHalfToEven) {
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(2.51), 3);
}

TEST(Text, BooleanRuleIsTrimmedUpperCaseTrue) {
  EXPECT_TRUE(isTrueText(" true "));
  EXPECT_TRUE(isTrueText("TRUE"));
  EXPECT_FALSE(isTrueText("yes"));
  EXPECT_FALSE(isTrueText("-1"));
  EXPECT_FALSE(isTrueText(""));
  EXPECT_STREQ(boolText(true), "TRUE");
}

TEST(Text, SplitAndJoinRoundTrip) {
  auto parts = split("a,,b", ",");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], "");
  EXPECT_EQ(join(parts, ","), "a,,b");
}

TEST(Text, BinaryOrderFollowsCharacterCodes) {
  struct Case {
    std::string a, b;
    int sign;
  };
  const Case cases[] = {
      {"A", "a", -1},       {"B", "a", -1},      {"HI", "HIM", -1}, {"HI", "HI!", -1},    {"", "", 0},
      {"", "a", -1},        {"abc", "abc", 0},   {"b", "abc", 1},   {"\xe9", "\x80", -1},  // é < €
      {"\x7f", "\x80", -1}, {"\x9f", "\xa0", 1},  // Ÿ (U+0178) after a no-break space
  };
  for (const auto& c : cases) {
    int r = compareBinary(c.a, c.b);
    // Only the sign of each result is compared, and the swapped pair must give the opposite sign.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    int back = compareBinary(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

TEST(Text, RoundingClampsValuesBeyondSixtyFourBits) {
  // Values beyond int64_t clamp to the nearest limit and NaN gives 0; -2^63 is exactly
  // representable and maps to INT64_MIN.
  EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(roundHalfEven(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(roundHalfEven(numberValue("1e400")), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(roundHalfEven(std::nan("")), 0);
  EXPECT_EQ(roundHalfEven(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
}
