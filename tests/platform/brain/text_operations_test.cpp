// The brain's pure text operations: blanks, capitals, persons and number words.
#include <gtest/gtest.h>

#include "platform/brain/Brain.h"

namespace {

// Input text and the exact text expected back.
struct Case {
  const char* in;
  const char* out;
};

class BrainText : public ::testing::Test {
 protected:
  // A fresh Brain for every test, built by the fixture.
  brain::Brain m_brain;
};

TEST_F(BrainText, RemoveExtraSpacesReducesEveryRunToOneBlank) {
  // Only runs of blanks collapse, tabs stay as they are, and a leading or trailing run shrinks to
  // one blank instead of vanishing.
  const Case cases[] = {
      {"", ""},
      {"a", "a"},
      {"a  b", "a b"},
      {"a     b", "a b"},
      {"  lead and trail   ", " lead and trail "},
      {"tab\t\tstays", "tab\t\tstays"},
      {"one two", "one two"},
      {"x  y  z    w", "x y z w"},
  };
  for (const auto& c : cases) EXPECT_EQ(m_brain.RemoveExtraSpaces(c.in), c.out) << c.in;
}

TEST_F(BrainText, SwitchPersonExchangesPersonsInUpperCase) {
  // Output is always upper case, and pronoun pairs flip both ways (I/you, my/your, mine/yours,
  // myself/yourself, am/are, was/were, plus contractions). A "you" after a verb becomes "ME",
  // while a subject "you" becomes "I". "you aren't" expands to "I AM NOT" but "aren't you" stays
  // contracted. Third persons are untouched, and "I\x92m" giving "YOU'RE" shows that byte is read
  // as an apostrophe.
  const Case cases[] = {
      {"i love you", "YOU LOVE ME"},
      {"tell me about you", "TELL YOU ABOUT ME"},
      {"do you like me", "DO I LIKE YOU"},
      {"you and i", "I AND YOU"},
      {"I am happy", "YOU ARE HAPPY"},
      {"you are happy", "I AM HAPPY"},
      {"are you there?", "AM I THERE?"},
      {"am I late?", "ARE YOU LATE?"},
      {"I was there", "YOU WERE THERE"},
      {"you were right", "I WAS RIGHT"},
      {"my car is mine", "YOUR CAR IS YOURS"},
      {"your car is yours", "MY CAR IS MINE"},
      {"I did it myself", "YOU DID IT YOURSELF"},
      {"help yourself", "HELP MYSELF"},
      {"I'm sure you're right", "YOU'RE SURE I'M RIGHT"},
      {"I've got a meeting", "YOU'VE GOT A MEETING"},
      {"you'll see what I'd do", "I'LL SEE WHAT YOU'D DO"},
      {"I think you like me", "YOU THINK I LIKE YOU"},
      {"I know you well", "YOU KNOW ME WELL"},
      {"I will call you tomorrow", "YOU WILL CALL ME TOMORROW"},
      {"aren't you coming?", "AREN'T I COMING?"},
      {"you aren't fair", "I AM NOT FAIR"},
      {"they are here", "THEY ARE HERE"},
      {"I\x92m here", "YOU'RE HERE"},
  };
  for (const auto& c : cases) EXPECT_EQ(m_brain.SwitchPerson(c.in), c.out) << c.in;
}

// The appointment reader relies on the layout of the text staying put and on times surviving.
TEST_F(BrainText, SwitchPersonKeepsLayoutTimesAndMarkers) {
  const Case cases[] = {
      {" dentist tomorrow at 5:00 am ", " DENTIST TOMORROW AT 5:00 AM "},
      {"-veltemp- meeting at 3:30 pm", "-VELTEMP- MEETING AT 3:30 PM"},
      {"  I  have   a dentist  ", "  YOU  HAVE   A DENTIST  "},
      {"remind me, please.", "REMIND YOU, PLEASE."},
      {"12/25/98", "12/25/98"},
      {"", ""},
      {"caf\xe9 at noon", "CAF\xc9 AT NOON"},
      // An address is a name: its words are not persons.
      {"mail me at me@example.org", "MAIL YOU AT ME@EXAMPLE.ORG"},
      {"it is me<AT>my-mail.net", "IT IS ME<AT>MY-MAIL.NET"},
      {"see www.my-site.com or http://you.example/me", "SEE WWW.MY-SITE.COM OR HTTP://YOU.EXAMPLE/ME"},
      {"I saw you.Then I left", "YOU SAW ME.THEN YOU LEFT"},
      // In brackets or quotes, or after a lone "@", an address is still one.
      {"my blog is (www.my-blog.com)", "YOUR BLOG IS (WWW.MY-BLOG.COM)"},
      {"see \"www.my-site.com\" or 'www.your-site.com'", "SEE \"WWW.MY-SITE.COM\" OR 'WWW.YOUR-SITE.COM'"},
      {"my page is [www.my-page.com], yours is <www.your-page.com>",
       "YOUR PAGE IS [WWW.MY-PAGE.COM], MINE IS <WWW.YOUR-PAGE.COM>"},
      {"write to @my-site", "WRITE TO @MY-SITE"},
      {"mail (me@example.org) or \"you<AT>example.org\"", "MAIL (ME@EXAMPLE.ORG) OR \"YOU<AT>EXAMPLE.ORG\""},
  };
  for (const auto& c : cases) EXPECT_EQ(m_brain.SwitchPerson(c.in), c.out) << c.in;
}

TEST_F(BrainText, SwitchPersonTwiceGivesTheOriginalInUpperCase) {
  // Swapping twice must give back the input, changed only to upper case, so every pair used in
  // these sentences has to be its own inverse.
  const Case cases[] = {
      {"I have a meeting with you", "I HAVE A MEETING WITH YOU"},
      {"my dentist is on Monday", "MY DENTIST IS ON MONDAY"},
      {"you owe me five dollars", "YOU OWE ME FIVE DOLLARS"},
      {"I am seeing your sister", "I AM SEEING YOUR SISTER"},
      {"I've got a meeting at 5:00 am", "I'VE GOT A MEETING AT 5:00 AM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_brain.SwitchPerson(m_brain.SwitchPerson(c.in)), c.out) << c.in;
  }
}

TEST_F(BrainText, Word2NumReadsNumberWords) {
  // Cardinals, ordinals and a leading "a" count. "hundred" multiplies what precedes it, so "twenty
  // one hundred" is 21×100 = 2100. "thousand" and "million" close a group, so the long case is
  // 2×1000000 + 300×1000 + 406 = 2300406. An inner "and" is skipped and hyphens join tens to
  // units. "fourty" and "nineth" are accepted, digits may start or end the number, and leading
  // blanks are dropped.
  const Case cases[] = {
      {"one", "1"},
      {"ZERO", "0"},
      {"eleven", "11"},
      {"twenty", "20"},
      {"twenty one", "21"},
      {"TWENTY-ONE", "21"},
      {"forty two", "42"},
      {"fourty five", "45"},
      {"ninety nine", "99"},
      {"a hundred", "100"},
      {"one hundred and five", "105"},
      {"three hundred twelve", "312"},
      {"two thousand", "2000"},
      {"a thousand and one", "1001"},
      {"nineteen hundred", "1900"},
      {"twenty one hundred", "2100"},
      {"two million three hundred thousand four hundred and six", "2300406"},
      {"nine hundred ninety nine million", "999000000"},
      {"2 million", "2000000"},
      {"first", "1"},
      {"twenty first", "21"},
      {"thirtieth", "30"},
      {"NINETH", "9"},
      {"twelfth", "12"},
      {"one hundredth", "100"},
      {"forty5", "45"},
      {"  three", "3"},
      {"17", "17"},
  };
  for (const auto& c : cases) EXPECT_EQ(m_brain.Word2Num(c.in), c.out) << c.in;
}

TEST_F(BrainText, Word2NumKeepsWhatFollowsTheNumber) {
  // Conversion stops at the first word that cannot continue the number, and the rest follows after
  // one blank. "twenty twelve" stops because twelve cannot follow a tens word, and "one two"
  // because units cannot follow units. Digits with a suffix, as in "21st" or "5PM", are left as
  // they are.
  const Case cases[] = {
      {"three days", "3 days"}, {"twenty one days from now", "21 days from now"},
      {"one two", "1 two"},     {"twenty twelve", "20 twelve"},
      {"five and", "5 and"},    {"21st", "21st"},
      {"5PM", "5PM"},           {"seven o'clock", "7 o'clock"},
  };
  for (const auto& c : cases) EXPECT_EQ(m_brain.Word2Num(c.in), c.out) << c.in;
}

TEST_F(BrainText, Word2NumLeavesTextWithoutANumber) {
  // Text that does not start with a number returns unchanged: a bare "a" or "an", a leading "and",
  // a word that merely contains a number word, or a plural such as "hundreds".
  const char* texts[] = {"", "a", "a few", "and one", "someone", "hundreds", "o'clock", "an hour"};
  for (const char* t : texts) EXPECT_EQ(m_brain.Word2Num(t), t) << t;
}

TEST_F(BrainText, FixCapsMendsSentenceStartsAndTheWordI) {
  const Case cases[] = {
      {"hello there", "Hello there"},
      {"hi. how are you? fine! thanks", "Hi. How are you? Fine! Thanks"},
      {"i think i'm right and i've said so", "I think I'm right and I've said so"},
      {"i'll go. i'd stay", "I'll go. I'd stay"},
      {"  leading blanks", "  Leading blanks"},
      {"he said \"yes.\" then left", "He said \"yes.\" Then left"},
      {"first line.\r\nsecond line", "First line.\r\nSecond line"},
      {"done.<vbcrlf>next one", "Done.<vbcrlf>Next one"},
      {"<vbcrlf>start", "<vbcrlf>Start"},
      {"wait... what", "Wait... what"},
      {"see e.g. this one", "See e.g. this one"},
      {"ask dr. smith", "Ask dr. smith"},
      {"pi is 3.14 or so", "Pi is 3.14 or so"},
      {"visit www.example.com now", "Visit www.example.com now"},
      {"NASA and the USA stay", "NASA and the USA stay"},
      {"mIxEd stays", "MIxEd stays"},
      {"the letter i. is fine", "The letter I. Is fine"},
      {"that is, i.e. this", "That is, i.e. this"},
      {"\xe9t\xe9 was hot", "\xc9t\xe9 was hot"},
      {"", ""},
      {"5 apples. ok", "5 apples. Ok"},
  };
  for (const auto& c : cases) EXPECT_EQ(m_brain.FixCaps(c.in), c.out) << c.in;
}

}  // namespace
