// Text rules shared by every subsystem: case-blind and exact search with 1-based positions,
// replace-all, blank trimming, the number value of a text, half-to-even rounding, the boolean rule,
// control characters shown as blanks.
// Texts hold Windows-1252 bytes, one byte a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// Upper / lower case of one Windows-1252 character (letters with accents included).
char upperChar(char c);
char lowerChar(char c);
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

bool equalsNoCase(std::string_view a, std::string_view b);

// The exact (binary) text order: 16-bit character codes compared position by position, a text
// before every longer text that begins with it. Negative, zero or positive, as a is before,
// equal to or after b.
int compareBinary(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// Position (from 1) of the first occurrence of `what` in `text` at or after position `start`;
// 0 when there is none. An empty `what` is found at `start` while start <= length + 1.
size_t inStr(std::string_view text, std::string_view what, size_t start = 1);
size_t inStrNoCase(std::string_view text, std::string_view what, size_t start = 1);
// Position (from 1) of the last occurrence; 0 when there is none.
size_t inStrRev(std::string_view text, std::string_view what);
size_t inStrRevNoCase(std::string_view text, std::string_view what);
bool contains(std::string_view text, std::string_view what);
bool containsNoCase(std::string_view text, std::string_view what);

// Replaces every occurrence from left to right; the inserted text is not searched again.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);
std::string replaceAllNoCase(std::string_view text, std::string_view what, std::string_view with);

// Blanks (spaces) only, as the language's Trim does.
std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

// Substrings with 1-based, forgiving positions: out-of-range requests give what exists.
std::string left(std::string_view text, size_t count);
std::string right(std::string_view text, size_t count);
std::string mid(std::string_view text, size_t start, size_t count = std::string_view::npos);

std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

// The number value of a text: blanks, tabs and line feeds are ignored wherever they stand; the
// longest leading part that reads as a decimal number gives the value; anything else gives 0.
double numberValue(std::string_view text);
// Rounds half to even, as whole-number fields do (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond
// the 64-bit range give its ends; NaN gives 0.
int64_t roundHalfEven(double value);
// The boolean rule of stored settings: true exactly when the trimmed, upper-cased text is "TRUE".
bool isTrueText(std::string_view text);
// "TRUE" or "FALSE".
const char* boolText(bool value);

// The text as a log line or a window shows it: every control character (a line end, a tab, a bell,
// an escape, DEL) becomes a blank, so that text from outside stays on its line and carries no
// terminal codes. The other characters stay as they are.
std::string shownInLog(std::string text);

}  // namespace vel
