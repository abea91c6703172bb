// Numbers read from and written to text, always with '.' as the decimal point, whatever locale
// the process runs in: data files, settings and the script language fix their number formats, so
// nothing here consults the C library's locale. Every number text of the program goes through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vel {

// The longest leading decimal number of `text`: an optional sign, digits with at most one point
// (at least one digit in all), then an optional exponent ('e' or 'E', an optional sign, digits;
// an exponent without digits is not read). Returns how many characters were read, 0 when the text
// does not begin with a number (`value` is then 0). Values beyond the range of a double give
// +/-infinity, values below its smallest give +/-0.
size_t readDecimal(std::string_view text, double& value);
// The whole text as such a decimal number; nothing when any character is left over.
std::optional<double> parseDecimal(std::string_view text);
// The whole text as a whole number in base 10 (optional sign, digits); nothing when it is not one
// or lies outside the 64-bit range.
std::optional<int64_t> parseWhole(std::string_view text);

// As printf's "%.<digits>G": at most `digits` significant digits without trailing zeros, the
// exponent form ("1.5E-07", "1E+15") when the exponent is below -4 or not below `digits`;
// infinities and NaN as "INF", "-INF", "NAN".
std::string formatSignificant(double value, int digits);
// As printf's "%.<decimals>e": one digit, the point, `decimals` digits, then "e", the sign and at
// least two exponent digits ("1.50000000000000e+00").
std::string formatScientific(double value, int decimals);

}  // namespace vel
