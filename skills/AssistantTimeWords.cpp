// Spoken hours and minutes: small numbers in words, and the rewriting of spoken times into digits.
#include "skills/AssistantTimeWords.h"

#include "base/Text.h"
#include "skills/WordMatch.h"

namespace Assistant {

namespace {

constexpr const char* kSmall[] = {"zero",    "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kUnits[] = {"", " one", " two", " three", " four", " five", " six", " seven", " eight", " nine"};

std::string replaceCaseBlind(const std::string& text, const std::string& what, const std::string& with) {
  return skills::replaceWords(text, what, with, true);
}

// Every spoken form that starts with the hour's words.
std::string rewriteSpokenHour(std::string text, int hour) {
  const std::string words = ReadSmallNum(static_cast<int16_t>(hour));
  if (!skills::findWord(text, words, 1, true)) return text;
  const std::string digits = std::to_string(hour);
  for (int minute = 60; minute >= 1; --minute) {
    text = replaceCaseBlind(text, words + " " + ReadSmallNum(static_cast<int16_t>(minute)),
                            digits + ":" + std::to_string(minute));
  }
  text = replaceCaseBlind(text, words + " o'clock", digits + ":00");
  text = replaceCaseBlind(text, words + " oclock", digits + ":00");
  text = replaceCaseBlind(text, words + " pm", digits + ":00 pm");
  text = replaceCaseBlind(text, words + " p.m.", digits + ":00 pm");
  text = replaceCaseBlind(text, words + " am", digits + ":00 am");
  return replaceCaseBlind(text, words + " a.m.", digits + ":00 am");
}

std::string rewriteDigitHour(std::string text, int hour) {
  const std::string digits = std::to_string(hour);
  text = replaceCaseBlind(text, digits + " pm", digits + ":00 pm");
  text = replaceCaseBlind(text, digits + " p.m.", digits + ":00 pm");
  text = replaceCaseBlind(text, digits + " am", digits + ":00 am");
  return replaceCaseBlind(text, digits + " a.m.", digits + ":00 am");
}

}  // namespace

std::string ReadSmallNum(int16_t number) {
  if (number < 0) return std::string();
  if (number <= 19) return kSmall[number];
  const std::string digits = std::to_string(number);
  std::string out;
  switch (digits.front()) {
    case '2': out = "twenty"; break;
    case '3': out = "thirty"; break;
    case '4': out = "fourty"; break;
    case '5': out = "fifty"; break;
    case '6': out = "sixty"; break;
    default: break;
  }
  return out + kUnits[digits.back() - '0'];
}

std::string RewriteAppointment(std::string text) {
  for (int hour = 24; hour >= 1; --hour) {
    text = rewriteSpokenHour(std::move(text), hour);
    text = rewriteDigitHour(std::move(text), hour);
  }
  text = vel::trim(text);
  if (text.size() > 3 && text.compare(0, 2, "I ") == 0) text = "You " + text.substr(2);
  return vel::replaceAllNoCase(text, "a.m.", "am");
}

}  // namespace Assistant
