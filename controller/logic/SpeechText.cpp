// The speech engine's reading of a text.
#include "controller/logic/SpeechText.h"

#include <utility>

#include "base/Text.h"

namespace controller {
namespace {

// The first " am" of a time ("10 am") is spelled out, as the engine reads "am" as a word.
std::string spellMorning(std::string text) {
  const size_t p = vel::inStrNoCase(text, " am");
  if (p > 3 && text[p - 2] >= '0' && text[p - 2] <= '9') {
    text = vel::left(text, p - 1) + " eigh em" + vel::mid(text, p + 3);
  }
  return text;
}

// Fixed spellings, matched with their exact letter case, each applied to the whole text in turn.
std::string replaceFixed(std::string text) {
  static const std::pair<const char*, const char*> kReplacements[] = {
      {"100%", "one hundred percent"}, {"199", "19 9"},      {"yeah", "yah"},   {"ooo", "o"},
      {" iq ", " eye cue "},           {":00", " O clock "}, {" soo ", " so "}, {"http /", "http:/"},
  };
  for (const auto& [what, with] : kReplacements) text = vel::replaceAll(text, what, with);
  return text;
}

// In a text about a phone every digit is read on its own.
std::string spaceDigits(std::string text) {
  if (!vel::contains(text, "phone")) return text;
  for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) {
    text = vel::replaceAll(text, digit, std::string(digit) + " ");
  }
  return text;
}

// Bracketed asides are left out unless the first "(" opens words, such as "(i learned that)".
// A "(" skips up to and including the next ")"; one never closed skips the rest.
std::string dropBrackets(std::string text) {
  const size_t p = vel::inStr(text, "(");
  if (p >= 1 && p + 2 < text.size() && !(text[p] >= '1' && text[p] <= '9')) return text;
  std::string kept;
  kept.reserve(text.size());
  bool skipping = false;
  for (char c : text) {
    if (skipping) {
      skipping = c != ')';
    } else if (c == '(') {
      skipping = true;
    } else {
      kept += c;
    }
  }
  return kept;
}

}  // namespace

std::string normaliseForSpeech(std::string text) {
  text = " " + vel::toLower(spellMorning(std::move(text))) + " ";
  text = vel::replaceAll(vel::replaceAll(text, "\n", " "), "\r", " ");
  return dropBrackets(spaceDigits(replaceFixed(std::move(text))));
}

}  // namespace controller
