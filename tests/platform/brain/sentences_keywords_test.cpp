// Sentence splitting and keyword extraction of the brain.
#include <gtest/gtest.h>

#include "platform/brain/Brain.h"

namespace {

// Input and exact expected output; used by the keyword test, since ReadSent also needs an index.
struct Case {
  const char* in;
  const char* out;
};

TEST(BrainReadSent, SplitsIntoTrimmedSentences) {
  struct SentCase {
    const char* text;
    int n;
    const char* sentence;
  };
  // Sentences count from 1; an index of 0, a negative one or one past the end gives empty text, as
  // do empty or blank input. A run of marks ends one sentence. An ellipsis, "Dr.", a decimal point
  // or a dotted web name does not split. A closing quote stays with its sentence. CRLF and
  // <vbcrlf> separate sentences, and the marker leads the next one.
  const SentCase cases[] = {
      {"Hello there. How are you?", 1, "Hello there."},
      {"Hello there. How are you?", 2, "How are you?"},
      {"Hello there. How are you?", 3, ""},
      {"Hello there. How are you?", 0, ""},
      {"Hello there. How are you?", -1, ""},
      {"", 1, ""},
      {"   ", 1, ""},
      {"no mark at all", 1, "no mark at all"},
      {"Stop!! Now.", 1, "Stop!!"},
      {"Stop!! Now.", 2, "Now."},
      {"Really?! Yes", 2, "Yes"},
      {"Wait... what", 1, "Wait... what"},
      {"Ask Dr. Smith about it. Then go.", 1, "Ask Dr. Smith about it."},
      {"Pi is 3.14 today. Fine", 1, "Pi is 3.14 today."},
      {"Go to www.example.com now. Ok", 1, "Go to www.example.com now."},
      {"He said \"stop.\" Then left.", 1, "He said \"stop.\""},
      {"He said \"stop.\" Then left.", 2, "Then left."},
      {"line one\r\nline two", 2, "line two"},
      {"first.\r\n\r\nsecond", 2, "second"},
      {"<UseDebugMode>hi there. bye", 1, "<UseDebugMode>hi there."},
      {"one.<vbcrlf>two", 2, "<vbcrlf>two"},
  };
  brain::Brain b;
  for (const auto& c : cases) EXPECT_EQ(b.ReadSent(c.text, c.n), c.sentence) << c.text << " #" << c.n;
}

TEST(BrainExtractKeywords, KeepsTheMeaningfulWordsInUpperCase) {
  // Keywords come back upper-cased, each framed by blanks, and the result is empty when none
  // remain. Function words, a possessive 's and punctuation drop, and repeats appear once. "@"
  // becomes "<AT>" and HTML tags are removed, while digits, hyphens and contractions are kept.
  // Letters above byte 127 are upper-cased as well.
  const Case cases[] = {
      {"How do I change my Windows wallpaper?", " CHANGE WINDOWS WALLPAPER "},
      {"What is the capital of France?", " CAPITAL FRANCE "},
      {"She's happy", " HAPPY "},
      {"I don't like rainy days, do you?", " DON'T LIKE RAINY DAYS "},
      {"France's capital city", " FRANCE CAPITAL CITY "},
      {"Cats, cats and more cats!", " CATS "},
      {"Mail anna<AT>example.com today", " MAIL ANNA<AT>EXAMPLE.COM TODAY "},
      {"mail anna@example.com", " MAIL ANNA<AT>EXAMPLE.COM "},
      {"Windows 95 e-mail setup", " WINDOWS 95 E-MAIL SETUP "},
      {"<b>bold</b> claims", " BOLD CLAIMS "},
      {"it is what it is", ""},
      {"", ""},
      {"caf\xe9 na\xefve", " CAF\xc9 NA\xcfVE "},
  };
  brain::Brain b;
  for (const auto& c : cases) EXPECT_EQ(b.ExtractKeywords(c.in), c.out) << c.in;
}

}  // namespace
