// The brain tools' text utilities, one table of cases per function.
#include <gtest/gtest.h>

#include "braintools/Module1.h"
#include "platform/brain/Brain.h"

namespace {

struct Case {
  std::string in;
  std::string out;
};

TEST(GetStoredVar, ReadsValuesOfATail) {
  const std::string tail = "<storevars>Emotion=&Hate=2&Swear=0";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Emotion", ""}, {"Hate", "2"}, {"Swear", "0"}, {"ScriptMem3", ""}, {"hate", "2"}, {"SWEAR", "0"}};
  for (const auto& [key, value] : cases) EXPECT_EQ(Module1::GetStoredVar(tail, key), value) << key;
}

TEST(GetStoredVar, ValueRules) {
  struct C {
    std::string tail, key, value;
  };
  const std::vector<C> cases = {
      {"<storevars>hate=7&Swear=1", "Hate", "7"},                               // key in any case
      {"<storevars>PrevSent=Hello\r\nthere&Hate=1", "PrevSent", "Hellothere"},  // line break dropped
      {"<storevars>PrevSent=a   b&Hate=1", "PrevSent", "a  b"},                 // three blanks keep two
      {"<storevars>PrevSent=  padded  ", "PrevSent", "padded"},                 // trimmed, runs to the end
      {"<storevars>PrevSent=OldHate=9&Hate=1", "Hate", "9"},  // first match, even inside a value
      {"<storevars>ScriptMem2=x", "ScriptMem", ""},           // "ScriptMem=" does not occur
      {"", "Hate", ""},
  };
  for (const C& c : cases) EXPECT_EQ(Module1::GetStoredVar(c.tail, c.key), c.value) << c.tail;
}

TEST(GetHeaderValue, FindsTheNthOccurrenceAnywhereInALine) {
  const std::string text = "'Type=Brain\r\n'name=  My Brain  \r\nx Name=Second\nName=Third";
  struct C {
    std::string key;
    int16_t n;
    std::string value;
  };
  const std::vector<C> cases = {
      {"Type=", 1, "Brain"},     {"Name=", 1, "My Brain"}, {"Name=", 2, "Second"},
      {"Name=", 3, "Third"},     {"Name=", 4, ""},         {"Name=", 0, "My Brain"},
      {"Name=", -1, "My Brain"}, {"DataFolder=", 1, ""},   {"Third", 1, ""},  // a key at the very end
  };
  for (const C& c : cases) EXPECT_EQ(Module1::GetHeaderValue(text, c.key, c.n), c.value) << c.key << c.n;
  EXPECT_EQ(Module1::GetHeaderValue("'DataFolder = mybrain", "DataFolder="), "");
  EXPECT_EQ(Module1::GetHeaderValue("'datafolder= mybrain \r\n", "DataFolder="), "mybrain");
  EXPECT_EQ(Module1::GetHeaderValue("UserName=Ann", "Name="), "Ann");  // the tail of a longer key
}

TEST(GetNthField, SplitsAtTheSeparator) {
  struct C {
    std::string text;
    int16_t n;
    std::string field;
  };
  const std::vector<C> cases = {
      {"a;b;c", 1, "a"}, {"a;b;c", 2, "b"},   {"a;b;c", 3, "c"}, {"a;b;c", 4, ""},
      {"a;b;c", 0, ""},  {"a;;c", 2, ""},     {"a;;c", 3, "c"},  {"", 1, ""},
      {"a;b;", 3, ""},   {" a ; b", 2, " b"}, {"x", 1, "x"},     {"x", -3, ""},
  };
  for (const C& c : cases) EXPECT_EQ(Module1::GetNthField(c.text, c.n, ';'), c.field) << c.text << c.n;
}

TEST(RemoveExtraSpaces, HalvesBlankPairsOnceAndTrims) {
  const std::vector<Case> cases = {
      {"a     b", "a   b"}, {"a    b", "a  b"}, {"a  b", "a b"}, {"  a b  ", "a b"}, {"", ""}, {"     ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::RemoveExtraSpaces(c.in), c.out) << '[' << c.in << ']';
  // The brain object's helper of the same name collapses every run: the two stay apart.
  EXPECT_EQ(brain::Brain().RemoveExtraSpaces("a     b"), "a b");
}

TEST(IsFormLoaded, ComparesNamesExactly) {
  const std::vector<std::string> open = {"frmMain", "frmScript", "frmTest"};
  EXPECT_TRUE(Module1::IsFormLoaded("frmScript", open));
  EXPECT_FALSE(Module1::IsFormLoaded("frmscript", open));
  EXPECT_FALSE(Module1::IsFormLoaded("frmQA", open));
  EXPECT_FALSE(Module1::IsFormLoaded("frmMain", {}));
}

TEST(SwitchPerson, SwapsFirstAndSecondPerson) {
  const std::vector<Case> cases = {
      {"i love you", "YOU LOVE ME"},
      {"tell me about you", "TELL YOU ABOUT ME"},
      {"do you like me", "DO I LIKE YOU"},  // the I stands too early for the object form
      {"you and i", "I AND YOU"},
      {"you you", "I YOU"},  // two forms sharing a blank: only the first is swapped
      {"you're nice and i'm here", "I'M NICE AND YOU'RE HERE"},
      {"your book", "MY BOOK"},
      {"my friend said ''i love you''", "YOUR FRIEND SAID ''I LOVE YOU''"},
      {"my '' you", "YOUR '' ME"},                       // one pair of apostrophes sets nothing aside
      {"my ''you'' your ''me", "YOUR ''YOU'' MY ''ME"},  // three: the first passage only
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Module1::SwitchPerson(c.in), c.out) << c.in;
    EXPECT_EQ(Module1::SwitchPersonCore(c.in), c.out) << c.in;
  }
}

TEST(SwitchPerson, TypedCharactersAreNeverTakenForMarkersOrPlaceholders) {
  // A typed capital E grave (code 200) stays a letter; a typed placeholder word stays as typed.
  const std::string egrave(1, static_cast<char>(200));
  EXPECT_EQ(Module1::SwitchPerson("my " + egrave + " you"), "YOUR " + egrave + " ME");
  EXPECT_EQ(Module1::SwitchPerson("<quotedmaterial> ''you'' me"), "<QUOTEDMATERIAL> ''YOU'' YOU");
}

TEST(RemoveStopWords, KeepsTheKeywords) {
  const std::vector<Case> cases = {
      {" WHAT IS THE CAPITAL OF FRANCE ", "CAPITAL FRANCE"},
      {" SHE'S HAPPY ", "HAPPY"},
      {" DON'T ", "DON'T"},
      {" what is the capital of france ", "capital france"},  // any letter case
      {"WHAT IS LOVE", "WHAT LOVE"},                          // unpadded ends are not tested
      {" YOU'LL GO ", ""},
      {" THEY'RE HERE ", ""},
      {" A A B ", "A B"},  // adjacent stop words share a blank: one pass leaves the second
      {" BIG <SHIT> DEAL ", "BIG <SHIT> DEAL"},  // typed text is never taken for an apostrophe
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::RemoveStopWords(c.in), c.out) << c.in;
}

TEST(RemovePunctuation, DropsControlsAndMostPunctuation) {
  const std::vector<Case> cases = {
      {"C:\\path/file", "C:\\path/file"},
      {"Hello, world!", "Hello world"},
      {"don;t", "don't"},
      {"DON;T", "DON't"},
      {"a\tb\r\nc", "abc"},
      {"(x) [y] {z} <w> \"q\" ~_|`^", "x y z w q"},
      {"caf\xe9 \x80uro", "caf\xe9 \x80uro"},  // codes from 128 up stay
      {"it's 10:30", "it's 10:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::RemovePunctuation(c.in), c.out) << c.in;
}

}  // namespace
