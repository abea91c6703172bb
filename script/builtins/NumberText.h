// Number texts of the script language: Hex and Oct, banker's rounding to a number of decimals,
// and FormatNumber / FormatCurrency / FormatPercent in a script locale.
#pragma once

#include <cstdint>
#include <string>

namespace script::numtext {

// Hex / Oct of a whole number; negative numbers show their two's complement in 16 bits when
// `sixteenBit` (Integer and Byte values) and in 32 bits otherwise.
std::string hexText(int64_t value, bool sixteenBit);
std::string octText(int64_t value, bool sixteenBit);

// Round: half to even at `digits` decimals (digits >= 0).
double roundHalfEven(double value, int digits);

// Tristate of the formatting functions: -1 true, 0 false, -2 the locale's default.
constexpr int kUseDefault = -2;

struct NumberStyle {
  int digits = -1;  // decimals after the point; -1 = the locale's (2)
  int leadingDigit = kUseDefault;
  int parensForNegative = kUseDefault;
  int groupDigits = kUseDefault;
};

// In the locale `localeId` (its separators and currency); the default locale when not given.
std::string formatNumber(double value, const NumberStyle& style, int32_t localeId = 1033);
std::string formatCurrency(double value, const NumberStyle& style, int32_t localeId = 1033);
std::string formatPercent(double value, const NumberStyle& style, int32_t localeId = 1033);

}  // namespace script::numtext
