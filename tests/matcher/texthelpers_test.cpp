// Tests of the matching library's text helpers and the stop-word remover.
#include "matcher/TextHelpers.h"

#include <gtest/gtest.h>

namespace matcher {
namespace {

std::string trimmed(std::string text) {
  TrimBlanks(text);
  return text;
}

// Dropping stop words leaves double and outer blanks, so these are folded and trimmed before the
// result is compared.
std::string withoutStopWords(std::string text) {
  DropStopWords(text);
  ReplaceAllBySpace(text, "  ");
  TrimBlanks(text);
  return text;
}

TEST(TextHelpers, UpperCasesOnlyAsciiLetters) {
  // Bytes above 0x7F and non-letters stay as they are.
  std::string text = "abc xyz \xe9\xe0 AZ 09 {}";
  ToUpperAscii(text);
  EXPECT_EQ(text, "ABC XYZ \xe9\xe0 AZ 09 {}");
}

TEST(TextHelpers, CountWords) {
  EXPECT_EQ(CountWords(""), 0u);
  EXPECT_EQ(CountWords("A B"), 2u);
  // The results equal one more than the blanks for non-empty text, so outer blanks each add a
  // word: " A B " has three blanks and gives 4.
  EXPECT_EQ(CountWords(" A B "), 4u);
}

TEST(TextHelpers, TrimBlanks) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"   ", ""},          {"  HI \r\n", "HI"}, {"\tHI", "\tHI"}, {" ", ""},
      {" \t ", "\t"},       {"HI\t\v\f", "HI"},  {"\n", "\n"},     {"", ""},
      {"  A  B  ", "A  B"},
  };
  // Leading blanks go but a leading tab stays, " \t " keeps its tab, trailing \r\n and \t\v\f go,
  // and a lone "\n" is left as it is.
  for (const auto& c : cases) EXPECT_EQ(trimmed(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextHelpers, SearchPositions) {
  // FindAfter(s, ...) looks from index s + 1 and gives a 1-based position, 0 for none, so the H at
  // index 0 is never found from 0; FindFirst looks from the start and is 1-based too.
  EXPECT_EQ(FindAfter(0, "HELLO", "H"), 0u);
  EXPECT_EQ(FindFirst("HELLO", "H"), 1u);
  EXPECT_EQ(FindAfter(0, "HELLO", "L"), 3u);
  EXPECT_EQ(FindAfter(3, "HELLO", "L"), 0u);
  // FindIndexAfter also starts at index s + 1 but gives a 0-based index, -1 for none: from 3 it
  // skips the L at index 3.
  EXPECT_EQ(FindIndexAfter(1, "HELLO", "L"), 2);
  EXPECT_EQ(FindIndexAfter(3, "HELLO", "L"), -1);
  EXPECT_EQ(FindFirst("HELLO", ""), 0u);
  EXPECT_EQ(FindAfter(0, "HELLO", ""), 0u);
  // Overlapping matches count: "AA" occurs at 0, 1 and 2 in "AAAA"; an empty pattern counts none.
  EXPECT_EQ(CountMatches("AAAA", "AA"), 3u);
  EXPECT_EQ(CountMatches("AAAA", ""), 0u);
}

TEST(TextHelpers, Copies) {
  EXPECT_EQ(CopyHead("HELLO", 2), "HE");
  EXPECT_EQ(CopyHead("HELLO", 0), "");
  EXPECT_EQ(CopyHead("HELLO", -3), "");
  // CopyTail gives what follows the first k characters; CopyRange takes indices from the first up
  // to but not including the second, and empty when the second is not larger.
  EXPECT_EQ(CopyTail("HELLO", 3), "LO");
  EXPECT_EQ(CopyTail("HELLO", 5), "");
  EXPECT_EQ(CopyRange("HELLO", 1, 3), "EL");
  EXPECT_EQ(CopyRange("HELLO", 3, 3), "");
  EXPECT_EQ(CopyRange("HELLO", 4, 2), "");
}

TEST(TextHelpers, SplitWordsCutsLongWords) {
  const std::string longWord(70, 'X');
  // The second argument is the number of slots, and each word is cut to 63 characters.
  const auto words = SplitWords("A BC " + longWord + " ", 3);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], "A");
  EXPECT_EQ(words[1], "BC");
  EXPECT_EQ(words[2], std::string(63, 'X'));
  // Fewer words than slots leaves the last slots empty.
  EXPECT_EQ(SplitWords("A ", 2), (std::vector<std::string>{"A", ""}));
}

TEST(TextHelpers, IsWholeWord) {
  EXPECT_TRUE(IsWholeWord(" CAT AT ", "AT", 3));  // goes on from the occurrence inside CAT
  EXPECT_FALSE(IsWholeWord(" CAT ", "AT", 3));
  EXPECT_TRUE(IsWholeWord(" AT ", "AT", 2));
  // An occurrence one or two characters after a failed one is not looked at.
  EXPECT_FALSE(IsWholeWord(" XA A ", "A", 3));
  EXPECT_TRUE(IsWholeWord(" XA  A ", "A", 3));
}

TEST(TextHelpers, Replacing) {
  EXPECT_EQ(ReplaceFirstBySpace("A--B--C", "--"), "A B--C");
  EXPECT_EQ(ReplaceFirstBySpace("ABC", "X"), "ABC");
  std::string runs = "A    B";
  ReplaceAllBySpace(runs, "  ");
  EXPECT_EQ(runs, "A B");
  // The copies share their blanks, and all three collapse into one blank.
  std::string repeated = " HE HE HE ";
  ReplaceAllBySpace(repeated, " HE ");
  EXPECT_EQ(repeated, " ");
  std::string single = "A B";
  ReplaceAllBySpace(single, " ");
  EXPECT_EQ(single, "A B");
}

TEST(TextHelpers, StopWordList) {
  const auto& list = StopWords();
  // The list holds 126 entries, some repeated (entries 0 and 6 are both "'LL "), and each ends in
  // a blank.
  ASSERT_EQ(list.size(), 126u);
  EXPECT_EQ(list[0], "'LL ");
  EXPECT_EQ(list[6], "'LL ");
  EXPECT_EQ(list[7], "'RE ");
  EXPECT_EQ(list[8], " I ");
  EXPECT_EQ(list[125], " WOULD ");
  for (const std::string& entry : list) EXPECT_EQ(entry.back(), ' ');
}

TEST(TextHelpers, DropStopWords) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"WHAT IS THE TIME", "TIME"},
      {"WHERE IS IT", "WHERE"},
      {"IT'S OUT THERE", "OUT"},
      {"HE HE HE LAUGHED", "LAUGHED"},
      {"YOU'LL SEE", "SEE"},
      {"what is the time", "what is the time"},  // applied to upper-case text only
      {"THEATRE", "THEATRE"},
  };
  // THE inside THEATRE is left, and lower-case text passes unchanged.
  for (const auto& c : cases) EXPECT_EQ(withoutStopWords(c.in), c.out) << c.in;
  std::string padded = "WHAT TIME";
  // Without folding and trimming, the padding blanks stay: "WHAT TIME" becomes " TIME ".
  DropStopWords(padded);
  EXPECT_EQ(padded, " TIME ");
}

}  // namespace
}  // namespace matcher
