// InStr, InStrRev, Replace, Split, Filter and StrComp on plain texts, in both compare modes.
#include "platform/script/builtins/StringSearch.h"

#include <gtest/gtest.h>

using namespace script::strsearch;

namespace {

constexpr Compare B = Compare::Binary;
constexpr Compare T = Compare::Text;

TEST(StringSearch, InStr) {
  struct Case { int64_t start; const char* text; const char* what; Compare mode; int64_t expected; };
  const Case cases[] = {
      {1, "This is a beautiful day!", "beautiful", B, 11}, {7, "This is a beautiful day!", "i", B, 16},
      {1, "This is a beautiful day!", "t", T, 1},          {1, "This is a beautiful day!", "t", B, 15},
      {1, "", "a", B, 0},   {1, "", "", B, 0},    {3, "abc", "", B, 3},  {4, "abc", "", B, 0},
      {4, "abc", "c", B, 0}, {3, "abc", "c", B, 3}, {1, "abc", "abcd", B, 0}, {1, "ABC", "bc", T, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(inStr(c.start, c.text, c.what, c.mode), c.expected) << c.text << "/" << c.what;
}

TEST(StringSearch, InStrRev) {
  struct Case { const char* text; const char* what; int64_t start; Compare mode; int64_t expected; };
  const Case cases[] = {
      {"abcabc", "bc", -1, B, 5}, {"abcabc", "bc", 5, B, 2}, {"abcabc", "bc", 6, B, 5}, {"abcabc", "BC", -1, T, 5},
      {"abcabc", "BC", -1, B, 0}, {"abc", "", -1, B, 3},      {"abc", "", 2, B, 2},      {"", "", -1, B, 0},
      {"abc", "a", 4, B, 0},      {"abc", "a", 1, B, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(inStrRev(c.text, c.what, c.start, c.mode), c.expected) << c.text << "/" << c.what;
}

TEST(StringSearch, Replace) {
  struct Case { const char* text; const char* what; const char* with; int64_t start, count; Compare mode; const char* expected; };
  const Case cases[] = {
      {"aXbXc", "X", "--", 1, -1, B, "a--b--c"}, {"aXbXc", "x", "-", 1, -1, B, "aXbXc"},
      {"aXbXc", "x", "-", 1, -1, T, "a-b-c"},    {"aXbXc", "X", "-", 3, -1, B, "b-c"},
      {"aXbXc", "X", "-", 1, 1, B, "a-bXc"},     {"aXbXc", "X", "-", 1, 0, B, "aXbXc"},
      {"abc", "", "-", 2, -1, B, "bc"},          {"abc", "b", "", 1, -1, B, "ac"},
      {"abc", "b", "x", 4, -1, B, "abc" + 3},    {"aaa", "aa", "b", 1, -1, B, "ba"},
      {"xx", "x", "xx", 1, -1, B, "xxxx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(replace(c.text, c.what, c.with, c.start, c.count, c.mode), c.expected) << c.text;
}

TEST(StringSearch, Split) {
  using V = std::vector<std::string>;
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
  EXPECT_EQ(strComp("\xC9", "\xE9", T), 0);
}

}  // namespace
