// The searching and splitting string functions of the script language on plain texts, with the
// binary (exact) and text (case-blind) compare modes. Positions are 1-based; the callers check
// argument ranges and Null before calling.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace script::strsearch {

enum class Compare { Binary = 0, Text = 1 };

// InStr: position of `what` in `text` at or after `start` (>= 1); 0 when not found or when start
// lies past the end; `start` for an empty `what`.
int64_t inStr(int64_t start, std::string_view text, std::string_view what, Compare mode);
// InStrRev: last position of `what` lying wholly within the first `start` characters
// (start -1 = the whole text); 0 when not found or start past the end.
int64_t inStrRev(std::string_view text, std::string_view what, int64_t start, Compare mode);
// Replace: the text from `start` on, with at most `count` (-1 = all) occurrences replaced.
// Throws std::length_error when the result would grow past `maxLength`.
std::string replace(std::string_view text, std::string_view what, std::string_view with, int64_t start,
                    int64_t count, Compare mode, size_t maxLength = std::string::npos);
// Split: parts divided by `delimiter`; at most `count` parts (-1 = all), the last holding the rest.
// An empty text gives no parts; an empty delimiter gives the whole text.
std::vector<std::string_view> split(std::string_view text, std::string_view delimiter, int64_t count,
                                    Compare mode);
// The same into `parts` (cleared first), which keeps its storage from call to call.
void split(std::string_view text, std::string_view delimiter, int64_t count, Compare mode,
           std::vector<std::string_view>& parts);
// Filter: the entries that hold (include) or do not hold `value`.
std::vector<std::string> filter(const std::vector<std::string>& items, std::string_view value, bool include,
                                Compare mode);
// StrComp: -1, 0 or 1.
int strComp(std::string_view a, std::string_view b, Compare mode);

// Whether the first and the last sizeof(Word) bytes of two texts of n bytes (at least that many)
// are equal: for n up to twice that, whether the texts are.
template <class Word>
inline bool sameEnds(const char* a, const char* b, size_t n) {
  Word a1, a2, b1, b2;
  std::memcpy(&a1, a, sizeof(Word));
  std::memcpy(&b1, b, sizeof(Word));
  std::memcpy(&a2, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b2, b + n - sizeof(Word), sizeof(Word));
  return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

// Whether two texts of n bytes are equal; short ones (most keys and needles) without a library
// call.
inline bool sameBytes(const char* a, const char* b, size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return sameEnds<uint64_t>(a, b, n);
  if (n >= 4) return sameEnds<uint32_t>(a, b, n);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace script::strsearch
