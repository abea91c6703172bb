// Spoken hours and minutes: small numbers in words, and the rewriting of spoken times into digits.
#include "skills/AssistantTimeWords.h"

#include "base/Text.h"
#include "skills/WordMatch.h"

namespace Assistant {

namespace {

// Index is the number itself, so ReadSmallNum can read 0 to 19 straight from this table.
constexpr const char* kSmall[] = {"zero",    "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Units with their leading blank, so 20 gives "twenty" (index 0 adds nothing) and 23 gives "twenty
// three".
constexpr const char* kUnits[] = {"",      " one", " two",   " three", " four",
                                  " five", " six", " seven", " eight", " nine"};

std::string replaceCaseBlind(const std::string& text, const std::string& what, const std::string& with) {
  return skills::replaceWords(text, what, with, true);
}

// The text with a lower-case copy beside it, so that most hours are passed over by one fast
// exact search instead of the case-blind replacements.
struct SpokenText {
  std::string text;
  std::string lower;

  // `lowerWords` must already be lower case, as ReadSmallNum's words are; a hit here is only a
  // cheap hint, and the whole-word test still follows.
  bool mayHold(const std::string& lowerWords) const { return lower.find(lowerWords) != std::string::npos; }
  void replace(const std::string& what, const std::string& with) {
    std::string changed = replaceCaseBlind(text, what, with);
    if (changed != text) {
      text = std::move(changed);
      // The lower copy is rebuilt only after a real change, so `lower` always matches `text`.
      lower = vel::toLower(text);
    }
  }
};

// Every spoken form that starts with the hour's words.
void rewriteSpokenHour(SpokenText& t, int hour) {
  const std::string words = ReadSmallNum(static_cast<int16_t>(hour));
  if (!t.mayHold(words) || !skills::findWord(t.text, words, 1, true)) return;
  const std::string digits = std::to_string(hour);
  // Minutes run downward so "twenty one" is turned into "3:21" before "twenty" alone could take it
  // and leave "one" behind.
  for (int minute = 60; minute >= 1; --minute) {
    const std::string minuteWords = ReadSmallNum(static_cast<int16_t>(minute));
    if (t.mayHold(minuteWords)) t.replace(words + " " + minuteWords, digits + ":" + std::to_string(minute));
  }
  // These unit forms run after the minutes, so "three thirty pm" has already become "3:30 pm" and
  // stays as it is.
  t.replace(words + " o'clock", digits + ":00");
  t.replace(words + " oclock", digits + ":00");
  t.replace(words + " pm", digits + ":00 pm");
  t.replace(words + " p.m.", digits + ":00 pm");
  t.replace(words + " am", digits + ":00 am");
  t.replace(words + " a.m.", digits + ":00 am");
}

void rewriteDigitHour(SpokenText& t, int hour) {
  const std::string digits = std::to_string(hour);
  if (!t.mayHold(digits + " ")) return;
  t.replace(digits + " pm", digits + ":00 pm");
  t.replace(digits + " p.m.", digits + ":00 pm");
  t.replace(digits + " am", digits + ":00 am");
  t.replace(digits + " a.m.", digits + ":00 am");
}

}  // namespace

std::string ReadSmallNum(int16_t number) {
  if (number < 0) return std::string();
  if (number <= 19) return kSmall[number];
  const std::string digits = std::to_string(number);
  std::string out;
  switch (digits.front()) {
    case '2':
      out = "twenty";
      break;
    case '3':
      out = "thirty";
      break;
    case '4':
      out = "fourty";
      break;
    case '5':
      out = "fifty";
      break;
    case '6':
      out = "sixty";
      break;
    default:
      break;
  }
  // For 20 to 69 the tens word comes from the first digit and the unit from the last: 45 gives
  // "fourty" and then " five".
  return out + kUnits[digits.back() - '0'];
}

std::string RewriteAppointment(std::string text) {
  SpokenText t{text, vel::toLower(text)};
  // Hours count down so that "twenty one" (21) is rewritten before hour 1 could turn its "one"
  // into a time.
  for (int hour = 24; hour >= 1; --hour) {
    rewriteSpokenHour(t, hour);
    rewriteDigitHour(t, hour);
  }
  text = vel::trim(t.text);
  if (text.size() > 3 && text.compare(0, 2, "I ") == 0) text = "You " + text.substr(2);
  return vel::replaceAllNoCase(text, "a.m.", "am");
}

}  // namespace Assistant
