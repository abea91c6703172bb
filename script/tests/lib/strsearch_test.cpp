// InStr, InStrRev, Replace, Split, Filter and StrComp on plain texts, in both compare modes.
#include "script/builtins/StringSearch.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace script::strsearch;

namespace {

// Short names keep the table rows below on one line each.
constexpr Compare B = Compare::Binary;
constexpr Compare T = Compare::Text;

// Starts are 1-based, and results are 1-based positions, with 0 for none. An empty needle gives
// the start itself while the start is within the text (3 in "abc"). It gives 0 past the text, and
// 0 in an empty text. "t" finds the leading "T" at 1 in text mode, but the "t" of "beautiful" at
// 15 in binary mode.
TEST(StringSearch, InStr) {
  struct Case {
    int64_t start;
    const char* text;
    const char* what;
    Compare mode;
    int64_t expected;
  };
  const Case cases[] = {
      {1, "This is a beautiful day!", "beautiful", B, 11},
      {7, "This is a beautiful day!", "i", B, 16},
      {1, "This is a beautiful day!", "t", T, 1},
      {1, "This is a beautiful day!", "t", B, 15},
      {1, "", "a", B, 0},
      {1, "", "", B, 0},
      {3, "abc", "", B, 3},
      {4, "abc", "", B, 0},
      {4, "abc", "c", B, 0},
      {3, "abc", "c", B, 3},
      {1, "abc", "abcd", B, 0},
      {1, "ABC", "bc", T, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(inStr(c.start, c.text, c.what, c.mode), c.expected) << c.text << "/" << c.what;
}

// Texts of short words hold a needle's first byte every few bytes: every place of the needle, at
// every start, in texts long enough to be searched sixteen bytes at a time and in their last bytes.
TEST(StringSearch, InStrFindsEveryPlaceInLongTexts) {
  const std::string needles[] = {" ab ", "b", "ab", " abc a", "abcabcabcabcabcabcab", "aa"};
  for (const std::string& needle : needles) {
    for (std::size_t length = 0; length <= 70; ++length) {
      // The needle is overwritten into the text every third byte, so it sits at starts both
      // aligned and unaligned with any block size. Copies of its first byte also lie in the filler
      // "a ab abca ".
      for (std::size_t at = 0; at + needle.size() <= length; at += 3) {
        std::string text;
        while (text.size() < length) text += "a ab abca ";
        text.resize(length);
        text.replace(at, needle.size(), needle);
        // start runs up to length + 1, one past the last byte, where only an empty result is
        // possible.
        for (std::size_t start = 1; start <= length + 1; start += 5) {
          const std::size_t found = std::string_view(text).find(needle, start - 1);
          // std::string_view::find gives the reference answer from the 0-based start - 1, turned
          // into a 1-based position or 0.
          const int64_t expected = found == std::string_view::npos ? 0 : static_cast<int64_t>(found) + 1;
          ASSERT_EQ(inStr(static_cast<int64_t>(start), text, needle, B), expected)
              << "\"" << text << "\" / \"" << needle << "\" from " << start;
        }
      }
    }
  }
}

// A start of -1 searches from the end. A match must end at or before start, so "bc" in "abcabc"
// from 5 is found at 2, not 5. An empty needle gives the start, or the length for -1. A start
// beyond the text gives 0.
TEST(StringSearch, InStrRev) {
  struct Case {
    const char* text;
    const char* what;
    int64_t start;
    Compare mode;
    int64_t expected;
  };
  const Case cases[] = {
      {"abcabc", "bc", -1, B, 5}, {"abcabc", "bc", 5, B, 2},  {"abcabc", "bc", 6, B, 5},
      {"abcabc", "BC", -1, T, 5}, {"abcabc", "BC", -1, B, 0}, {"abc", "", -1, B, 3},
      {"abc", "", 2, B, 2},       {"", "", -1, B, 0},         {"abc", "a", 4, B, 0},
      {"abc", "a", 1, B, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(inStrRev(c.text, c.what, c.start, c.mode), c.expected) << c.text << "/" << c.what;
}

// The result begins at start, so the bytes before it are dropped ("b-c" from 3), and a start past
// the text gives "". count -1 replaces all and 0 none. Matches are taken left to right without
// overlap, and inserted text is not searched again: "aaa" gives "ba", and "xx" gives "xxxx".
TEST(StringSearch, Replace) {
  struct Case {
    const char* text;
    const char* what;
    const char* with;
    int64_t start, count;
    Compare mode;
    const char* expected;
  };
  // Eight bytes and more, with the high bit and without, around the one replaced and as it.
  const char* kIn = "o\x80o\xEFo\x7Fo\x01o";
  const char* kOut = "\xFF\x80\xFF\xEF\xFF\x7F\xFF\x01\xFF";
  const char* kHigh = "\xE9x\xE9\xE9yy\xE9z\xE9";
  const Case cases[] = {
      {"aXbXc", "X", "--", 1, -1, B, "a--b--c"}, {"aXbXc", "x", "-", 1, -1, B, "aXbXc"},
      {"aXbXc", "x", "-", 1, -1, T, "a-b-c"},    {"aXbXc", "X", "-", 3, -1, B, "b-c"},
      {"aXbXc", "X", "-", 1, 1, B, "a-bXc"},     {"aXbXc", "X", "-", 1, 0, B, "aXbXc"},
      {"abc", "", "-", 2, -1, B, "bc"},          {"abc", "b", "", 1, -1, B, "ac"},
      {"abc", "b", "x", 4, -1, B, ""},           {"aaa", "aa", "b", 1, -1, B, "ba"},
      {"xx", "x", "xx", 1, -1, B, "xxxx"},       {"abcabc", "bc", "XY", 1, -1, B, "aXYaXY"},
      {"aaaa", "aa", "bb", 1, -1, B, "bbbb"},    {"aaa", "aa", "bb", 1, -1, B, "bba"},
      {"aBcAbC", "BC", "xy", 2, 1, T, "xyAbC"},  {"abcabc", "bc", "XY", 1, 1, T, "aXYabc"},
      {"abab", "a", "b", 1, -1, B, "bbbb"},      {"abc", "z", "y", 1, -1, B, "abc"},
      {kIn, "o", "\xFF", 1, -1, B, kOut},        {kHigh, "\xE9", "0", 2, -1, B, "x00yy0z0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(replace(c.text, c.what, c.with, c.start, c.count, c.mode), c.expected) << c.text;
}

// The result limit: a result longer than the limit is refused (length_error), a result within
// it is built in full, whether the replacement grows or shrinks the text on the way.
TEST(StringSearch, ReplaceKeepsToTheLengthLimit) {
  // With the limit as the last argument, the test expects a refusal exactly when the result would
  // be longer. "aaaa" with a → bb makes 8 bytes, taken at limit 8 and refused at 7. With count 2
  // it gives "bbbbaa", 6 bytes. "xxxx" has no match and comes back whole, though its 4 bytes
  // exceed the limit 2.
  struct Case {
    const char* text;
    const char* what;
    const char* with;
    int64_t count;
    Compare mode;
    size_t limit;
    const char* expected;
  };
  // A null pointer marks a case that must throw, compared by pointer in the loop below.
  const char* kRefused = nullptr;
  const Case cases[] = {
      {"aaaa", "a", "bb", -1, B, 8, "bbbbbbbb"}, {"aaaa", "a", "bb", -1, B, 7, kRefused},
      {"aaaa", "A", "bb", -1, T, 7, kRefused},   {"aaaa", "a", "bb", 2, B, 6, "bbbbaa"},
      {"aaaa", "a", "bb", 2, B, 5, kRefused},    {"aaaa", "aa", "b", -1, B, 2, "bb"},
      {"aaaa", "aa", "b", -1, B, 1, kRefused},   {"abababab", "ab", "c", -1, B, 4, "cccc"},
      {"aaaa", "a", "", -1, B, 0, ""},           {"xxxx", "a", "b", -1, B, 2, "xxxx"},
      {"xaxa", "a", "yy", -1, B, 6, "xyyxyy"},   {"xaxa", "a", "yy", -1, B, 5, kRefused},
      {"abab", "a", "c", -1, B, 3, kRefused},    {"abab", "a", "c", -1, B, 4, "cbcb"},
  };
  for (const Case& c : cases) {
    if (c.expected == kRefused) {
      EXPECT_THROW(replace(c.text, c.what, c.with, 1, c.count, c.mode, c.limit), std::length_error)
          << c.text << "/" << c.limit;
    } else {
      EXPECT_EQ(replace(c.text, c.what, c.with, 1, c.count, c.mode, c.limit), c.expected)
          << c.text << "/" << c.limit;
    }
  }
}

// Single characters and longer texts found at the ends, in the middle and not at all.
TEST(StringSearch, FindsAtEveryPlace) {
  struct Case {
    int64_t start;
    const char* text;
    const char* what;
    int64_t expected;
  };
  const Case cases[] = {
      {1, "xabc", "x", 1},     {1, "abcx", "x", 4},   {2, "xbcx", "x", 4},
      {5, "xbcx", "x", 0},     {1, "abc", "z", 0},    {1, "lazy dog", "dog", 6},
      {1, "do dog", "dog", 4}, {1, "dodo", "dog", 0}, {4, "dogdog", "dog", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inStr(c.start, c.text, c.what, B), c.expected) << c.text << "/" << c.what;
    EXPECT_EQ(inStr(c.start, c.text, c.what, T), c.expected) << c.text << "/" << c.what;
  }
}

// An empty text gives no items, and an empty delimiter gives the whole text as one item. A lone
// delimiter gives two empty items, and a count of 0 gives none. A count of 2 leaves the rest,
// delimiters included, in the last item.
TEST(StringSearch, Split) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(split("a b c", " ", -1, B), (V{"a", "b", "c"}));
  EXPECT_EQ(split("a,,b", ",", -1, B), (V{"a", "", "b"}));
  EXPECT_EQ(split("a,b,c,d", ",", 2, B), (V{"a", "b,c,d"}));
  EXPECT_EQ(split("aXbxc", "x", -1, T), (V{"a", "b", "c"}));
  EXPECT_EQ(split("aXbxc", "x", -1, B), (V{"aXb", "c"}));
  EXPECT_EQ(split("", ",", -1, B), V{});
  EXPECT_EQ(split("abc", "", -1, B), V{"abc"});
  EXPECT_EQ(split(",", ",", -1, B), (V{"", ""}));
  EXPECT_EQ(split("a,b", ",", 0, B), V{});
}

// With false as the third argument, the items lacking the text are kept. Text mode also lets "ap"
// match the "Ap" of "Apple".
TEST(StringSearch, Filter) {
  using V = std::vector<std::string>;
  const V items{"Apple", "banana", "cherry", "grape"};
  EXPECT_EQ(filter(items, "ap", true, B), (V{"grape"}));
  EXPECT_EQ(filter(items, "ap", true, T), (V{"Apple", "grape"}));
  EXPECT_EQ(filter(items, "ap", false, T), (V{"banana", "cherry"}));
  EXPECT_EQ(filter(items, "zz", true, B), V{});
}

TEST(StringSearch, StrComp) {
  EXPECT_EQ(strComp("abc", "abc", B), 0);
  EXPECT_EQ(strComp("ABC", "abc", B), -1);
  EXPECT_EQ(strComp("abc", "ABC", B), 1);
  EXPECT_EQ(strComp("ABC", "abc", T), 0);
  EXPECT_EQ(strComp("ab", "abc", B), -1);
  EXPECT_EQ(strComp("b", "abc", B), 1);
  EXPECT_EQ(strComp("\xE9", "z", B), 1);  // bytes compare unsigned
  // In text mode these two high bytes must compare equal.
  EXPECT_EQ(strComp("\xC9", "\xE9", T), 0);
}

}  // namespace
