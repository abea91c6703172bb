// Byte and text search for short and long haystacks alike, sixteen positions at a time where the
// processor allows; never reads outside the haystack.
#pragma once

#include <cstddef>
#include <string_view>

namespace matcher {

// The first `c` in [begin, end); nullptr when none.
const char* findByte(const char* begin, const char* end, char c);

// Number of `c` in [begin, end).
std::size_t countByte(const char* begin, const char* end, char c);

// 0-based index of the first occurrence of `needle` in `haystack` that begins at `from` or later;
// npos when none or when the needle is empty.
std::size_t findText(std::string_view haystack, std::string_view needle, std::size_t from = 0);

}  // namespace matcher
