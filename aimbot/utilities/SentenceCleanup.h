// The bot's sentence clean-up chain: a chat line turned into tidy sentences, with abbreviations and
// typos corrected, shouted words lowered, capitals at sentence starts, an end mark, and a few
// proper nouns capitalised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace modBrain {

// The chain's entry: cleans the text twice and capitalises "capital of" answers, continents and
// a few countries. With `keepAt` an "@" stays (as "<at>"); without, it ends a sentence.
std::string FixProperNouns(std::string_view text, bool keepAt);

// Line breaks become sentence ends, typos are corrected, the text gets an end mark, words with
// more than one capital are lowered and each sentence starts with a capital. "" when nothing is
// left.
std::string CleanSentence(std::string_view text);

// Abbreviations, the word table and the further replacements; the result has one blank at each
// end. A text holding "^" comes back with only its line breaks and blanks tidied; a text of
// fewer than two characters gives "".
std::string FixTypos(std::string_view text);

// The n-th sentence (from 1) of the text, trimmed: a sentence ends after ".", "!" or "?" that a
// blank follows. "" for a text of at most two characters and for a number outside the sentences.
std::string GetSentence(std::string_view text, int16_t n);

}  // namespace modBrain
