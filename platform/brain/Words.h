// Word tokens of a Windows-1252 text: where each word stands, so callers can rewrite words and keep
// everything between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brain {

// A letter of Windows-1252 (ASCII and accented letters).
bool isLetter(char c);
bool isDigit(char c);
// A character that belongs to a word: a letter, a digit, or an apostrophe between two of them.
bool isApostrophe(char c);

struct WordToken {
  size_t start = 0;   // 0-based offset in the text
  size_t length = 0;  // bytes
};

// The words of a text in order. A word is a run of letters and digits; an apostrophe (straight or
// typographic) inside such a run belongs to the word ("don't", "I'm"). Hyphens split words.
std::vector<WordToken> splitWords(std::string_view text);

// The word in upper case with a typographic apostrophe turned straight, for comparing.
std::string wordKey(std::string_view word);

}  // namespace brain
