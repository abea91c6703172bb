// The matching library's text helpers: ASCII upper-casing, trimming, searching, word splitting,
// replacing and the stop-word remover. Texts are 8-bit bytes compared byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace matcher {

// A word holds at most this many characters; longer words are cut.
inline constexpr std::size_t kWordLimit = 63;

// Turns the letters a to z into A to Z; every other byte stays as it is.
void ToUpperAscii(std::string& text);
// Removes leading blanks and trailing white space; a text of blanks alone becomes empty.
void TrimBlanks(std::string& text);
// Puts one blank before and one after the text.
void PadBlanks(std::string& text);

// 1-based position of the first occurrence of `pattern`; 0 when none or when the pattern is empty.
std::size_t FindFirst(std::string_view text, std::string_view pattern);
// 1-based position of the first occurrence that begins at index start + 1 or later; 0 when none.
std::size_t FindAfter(std::size_t start, std::string_view text, std::string_view pattern);
// Like FindAfter, but the 0-based index of the occurrence; -1 when none.
long FindIndexAfter(std::size_t start, std::string_view text, std::string_view pattern);
// Number of occurrences of `pattern`, overlapping ones counted.
std::size_t CountMatches(std::string_view text, std::string_view pattern);
// 0 for an empty text, otherwise the number of blanks plus one.
std::size_t CountWords(std::string_view text);

// The first n characters (empty when n <= 0).
std::string CopyHead(std::string_view text, long n);
// The characters from `index` to the end (empty when the index is at or past the end).
std::string CopyTail(std::string_view text, std::size_t index);
// The characters at indexes a to b - 1 (empty when a is not below b).
std::string CopyRange(std::string_view text, std::size_t a, std::size_t b);

// Splits a text of words, each followed by one blank, into exactly n words of at most
// kWordLimit characters each.
std::vector<std::string> SplitWords(std::string_view text, std::size_t n);
// True when the occurrence of `word` at 1-based `position`, or a later one that begins at least
// three characters after it, has a blank on both sides.
bool IsWholeWord(std::string_view text, std::string_view word, std::size_t position);

// The text with its first occurrence of `pattern` replaced by one blank.
std::string ReplaceFirstBySpace(std::string_view text, std::string_view pattern);
// Replaces `pattern` by one blank again and again until it no longer occurs.
void ReplaceAllBySpace(std::string& text, std::string_view pattern);

// The stop-word list in the order it is applied.
const std::vector<std::string>& StopWords();
// Pads the text with blanks and replaces every stop word by one blank; blanks are not collapsed.
void DropStopWords(std::string& text);

}  // namespace matcher
