// The number forms of stored settings: 16-bit whole numbers, strict whole-number conversion of a
// typed text, and the text form of a single-precision number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The value rounded half to even as a 16-bit integer. Throws VelError 6 (overflow) outside the range.
int16_t toInteger16(double value);

// The value as a single-precision number. Throws VelError 6 (overflow) beyond its range.
float toSingle(double value);

// The 16-bit integer a typed text stands for: the whole text, blanks around it allowed, must be a
// decimal number. Throws VelError 13 (type mismatch) for any other text, 6 for an overflow.
int16_t textToInteger16(std::string_view text);

// The text form of a single-precision number: at most seven significant digits, a leading blank
// for a number that is not negative, no zero before the point (" 1.5", " .75", "-.5", " 1E+20").
std::string singleText(float value);

}  // namespace core
