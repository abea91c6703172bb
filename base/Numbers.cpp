/*
 * Converts decimal text to numbers and back through std::from_chars and std::to_chars, which never
 * consult the locale. readDecimal lets scan find the number's extent and converts only that span
 * without its sign. When from_chars reports the value out of range, decimalOrder decides between
 * infinity and zero. parseDecimal and parseWhole accept a text only when every character is
 * consumed, and the two formatters spell NaN and infinity themselves.
 */
#include "base/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vel {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Extent of the number at the start of `t` (sign included): 0 when there is none.
struct Extent {
  size_t mantissaBegin = 0;  // after the sign
  size_t mantissaEnd = 0;    // before the exponent
  size_t end = 0;            // after the exponent's digits, or mantissaEnd
};

// All offsets stay 0 when no digit is found, so end == 0 means no number; "-.5e3x" gives
// mantissaBegin 1, mantissaEnd 3, end 5.
Extent scan(std::string_view t) {
  Extent x;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  x.mantissaBegin = i;
  bool digits = false;
  while (i < t.size() && isDigit(t[i])) ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, digits = true;
  }
  if (!digits) return {};
  x.mantissaEnd = x.end = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t k = i + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    // An exponent without digits is left unread, so "2e+" reads just 1 character.
    if (k < t.size() && isDigit(t[k])) {
      while (k < t.size() && isDigit(t[k])) ++k;
      x.end = k;
    }
  }
  return x;
}

// Decimal order of a number the double range cannot hold: above zero for a huge one, at most
// zero for a tiny one. Only its sign matters.
long long decimalOrder(std::string_view mantissa, std::string_view exponent) {
  long long order = 0;
  const size_t point = mantissa.find('.');
  const size_t intEnd = point == std::string_view::npos ? mantissa.size() : point;
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  // The value lies below 10^order: "123.4" gives 3 and "0.00012" gives -3; with the exponent
  // added, "1e-400" ends at -399, so it becomes zero.
  order =
      first < intEnd ? static_cast<long long>(intEnd - first) : -static_cast<long long>(first - intEnd - 1);
  long long e = 0;
  bool negative = false;
  for (char c : exponent) {
    if (c == '-') negative = true;
    // Taking no digits past 100000 keeps e from overflowing.
    if (isDigit(c) && e < 100000) e = e * 10 + (c - '0');
  }
  return order + (negative ? -e : e);
}

}  // namespace

size_t readDecimal(std::string_view text, double& value) {
  value = 0;
  const Extent x = scan(text);
  if (x.end == 0) return 0;
  const bool negative = text[0] == '-';
  const char* begin = text.data() + x.mantissaBegin;
  const char* end = text.data() + x.end;
  double magnitude = 0;
  // from_chars takes no leading '+', so only the unsigned span is handed over and the sign is
  // applied afterwards.
  const auto [ptr, ec] = std::from_chars(begin, end, magnitude, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    const long long order = decimalOrder(text.substr(x.mantissaBegin, x.mantissaEnd - x.mantissaBegin),
                                         text.substr(x.mantissaEnd, x.end - x.mantissaEnd));
    magnitude = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  value = negative ? -magnitude : magnitude;
  return x.end;
}

std::optional<double> parseDecimal(std::string_view text) {
  double value = 0;
  if (text.empty() || readDecimal(text, value) != text.size()) return std::nullopt;
  return value;
}

std::optional<int64_t> parseWhole(std::string_view text) {
  const size_t i = !text.empty() && text[0] == '+' ? 1 : 0;
  // from_chars takes a '-' but no '+': the '+' is skipped by hand, and "+-5" would then pass as
  // -5, so a second sign is refused.
  if (i == 1 && text.size() > 1 && (text[1] == '+' || text[1] == '-')) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + i, end, value, 10);
  // Trailing text such as "12a" or a value beyond int64 such as "9223372036854775808" gives
  // nothing.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string formatSignificant(double value, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                    digits < 1 ? 1 : digits);
  std::string text(buffer, result.ptr);
  // to_chars writes a lowercase 'e', where %G uses 'E'.
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string formatScientific(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace vel
