// The searching and splitting string functions of the script language on plain texts, with the
// binary (exact) and text (case-blind) compare modes. Positions are 1-based; the callers check
// argument ranges and Null before calling.
#pragma once

#include <cstdint>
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

}  // namespace script::strsearch
