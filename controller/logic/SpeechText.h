// The text as the speech engine should read it: times, years, numbers and abbreviations spelled so
// that the engine pronounces them well.
#pragma once

#include <string>

namespace controller {

// The longest text that reaches the speech engine; longer texts are cut.
inline constexpr size_t kMaxSpokenLength = 8192;

// Rewrites a text (Windows-1252) for the speech engine, step by step:
// a time's " am" after a digit, lower case between two blanks, line ends as blanks, the fixed
// replacements, spaced digits in phone numbers, and bracketed asides dropped.
std::string normaliseForSpeech(std::string text);

}  // namespace controller
