// The speech engine's reading of a text.
#include "controller/logic/SpeechText.h"

namespace {

// Every result has a blank at each end. A bracket holding digits is dropped, a bracket holding
// only words is kept, and an unclosed "(" cuts off the rest of the text. For example, "a (1 b c"
// becomes " a ".
TEST(SpeechText, NormalisesStepByStepWithItsBlanks) {
  const struct {
    const char* text;
    const char* spoken;
  } cases[] = {
      {"hello", " hello "},
      {"Meet me at 10 am", " meet me at 10 eigh em "},
      {"At 9 AM sharp", " at 9 eigh em sharp "},
      {"I am up at 5 am", " i am up at 5 am "},
      {"It was 1995", " it was 19 95 "},
      {"Back at 5:00", " back at 5 O clock  "},
      {"Yeah sooo good", " yah so good "},
      {"I am 100% sure, my IQ is high", " i am one hundred percent sure, my eye cue is high "},
      {"Go to http //vel", " go to http://vel "},
      {"Line one\r\nline two", " line one  line two "},
      {"My phone is (555) 1234", " my phone is  1 2 3 4  "},
      {"Phone 1-800", " phone 1 -8 0 0  "},
      {"(i learned that) fine", " (i learned that) fine "},
      {"see (1) and (b)", " see  and  "},
      {"x (1 (2) y) z", " x  y) z "},
      {"a (1 b c", " a "},
      {"ok (", " ok "},
      {"ok (a)", " ok (a) "},
      {"no brackets) here", " no brackets) here "},
  };
  // The input text is streamed so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(controller::normaliseForSpeech(c.text), c.spoken) << c.text;
}

}  // namespace
