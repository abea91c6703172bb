// Whole-word search and replacement over Windows-1252 text, for the skills' word tables.
#pragma once

#include <string>
#include <string_view>

namespace skills {

// A letter or digit of Windows-1252.
bool isWordChar(char c);
// A letter of Windows-1252.
bool isLetter(char c);

// What may not touch a whole word: letters and digits, or letters only (digits may join it).
enum class WordEdge { LettersAndDigits, Letters };

// Position (from 1) of the first occurrence of `what` at or after `start` that stands as whole
// words: when `what` begins with a word character, no character of the `edge` kind may stand before
// it, and when it ends with one, none may follow it. 0 when there is none.
size_t findWord(std::string_view text, std::string_view what, size_t start = 1, bool caseBlind = false,
                WordEdge edge = WordEdge::LettersAndDigits);

// Replaces every whole-word occurrence from left to right; the inserted text is not searched again.
std::string replaceWords(std::string_view text, std::string_view what, std::string_view with,
                         bool caseBlind = false, WordEdge edge = WordEdge::LettersAndDigits);

}  // namespace skills
