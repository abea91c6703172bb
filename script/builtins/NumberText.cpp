// Hex, Oct, Round and the three number-formatting functions.
#include "script/builtins/NumberText.h"

#include <cmath>

#include "base/Numbers.h"
#include "script/builtins/ScriptLocales.h"

namespace script::numtext {

namespace {

// Builds the digits from the low end, `shift` bits at a time (4 for hex, 3 for octal). A negative
// value is first cut to its low 16 or 32 bits, so -1 in 16 bits gives FFFF in hex. The do-while
// makes zero give "0".
std::string radixText(int64_t value, bool sixteenBit, unsigned shift) {
  uint64_t v = static_cast<uint64_t>(value);
  if (value < 0) v &= sixteenBit ? 0xFFFFu : 0xFFFFFFFFu;
  const unsigned mask = (1u << shift) - 1;
  std::string out;
  do {
    out.insert(out.begin(), "0123456789ABCDEF"[v & mask]);
    v >>= shift;
  } while (v != 0);
  return out;
}

// The magnitude rounded half away from zero at `digits` decimals, as digit text with a point,
// working on the value's fifteen significant digits as the language does.
std::string roundedDigits(double magnitude, int digits) {
  // d.dddddddddddddde[+-]xx
  const std::string scientific = vel::formatScientific(magnitude, 14);
  std::string mantissa;
  mantissa += scientific[0];
  // The leading digit plus the fourteen digits after the point make the fifteen-digit mantissa,
  // with the point left out.
  mantissa.append(scientific, 2, 14);
  // Index 16 holds the 'e', so substr(17) starts at the exponent's sign and parseWhole reads a
  // signed exponent.
  const int exponent = static_cast<int>(vel::parseWhole(std::string_view(scientific).substr(17)).value_or(0));
  // Digits before the point: exponent + 1.
  int intDigits = exponent + 1;
  std::string all = mantissa;
  // Values below 1 get zeros in front. For 0.00123, the exponent is -3 and intDigits is -2, so
  // three zeros go in and the text reads 000123… with one integer digit.
  if (intDigits <= 0) {
    all.insert(0, static_cast<size_t>(-intDigits + 1), '0');
    intDigits = 1;
  }
  // `keep` digits stay and the one after them decides the rounding. The text is padded so that
  // digit always exists.
  const size_t keep = static_cast<size_t>(intDigits + digits);
  if (all.size() < keep + 1) all.append(keep + 1 - all.size(), '0');
  // Only the first dropped digit counts: 5 or more rounds the magnitude up, which is half away
  // from zero.
  const bool roundUp = all[keep] >= '5';
  all.resize(keep);
  if (roundUp) {
    int i = static_cast<int>(keep) - 1;
    // A carry turns trailing nines into zeros. For 9.995 at two decimals, 999 becomes 000 and the
    // carry runs off the front, so a 1 is prepended and intDigits grows, giving 10.00.
    for (; i >= 0 && all[static_cast<size_t>(i)] == '9'; --i) all[static_cast<size_t>(i)] = '0';
    if (i < 0) {
      all.insert(all.begin(), '1');
      ++intDigits;
    } else {
      ++all[static_cast<size_t>(i)];
    }
  }
  std::string intPart = all.substr(0, static_cast<size_t>(intDigits));
  const size_t firstNonZero = intPart.find_first_not_of('0');
  // Strips the zeros added by padding, keeping a lone "0" when nothing else is left.
  intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
  const std::string frac = all.substr(static_cast<size_t>(intDigits));
  return frac.empty() ? intPart : intPart + "." + frac;
}

bool isOn(int tristate, bool localeDefault) {
  // -2 takes the default; any other nonzero value, such as -1, means on.
  return tristate == kUseDefault ? localeDefault : tristate != 0;
}

std::string group(const std::string& intPart, const char* separator) {
  std::string out;
  const size_t n = intPart.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes before each digit that has a multiple of three digits after it, so 1234567
    // gives 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += intPart[i];
  }
  return out;
}

// The number without its sign, formatted by the style; `negative` says whether it shows one.
std::string body(double value, const NumberStyle& style, bool& negative, const locales::LocaleInfo& loc) {
  const int digits = style.digits < 0 ? 2 : style.digits;
  std::string text = roundedDigits(std::fabs(value), digits);
  // The sign shows only when a nonzero digit survives rounding. So -0.001 at two decimals prints
  // 0.00 with no minus.
  negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  const size_t point = text.find('.');
  std::string intPart = text.substr(0, point);
  std::string frac = point == std::string::npos ? "" : text.substr(point);
  // frac still begins with the point, which is swapped for the locale's decimal character.
  if (!frac.empty()) frac[0] = loc.decimal;
  if (isOn(style.groupDigits, true)) intPart = group(intPart, loc.group);
  // With leadingDigit off, a zero integer part disappears: 0.5 gives .50. A whole number keeps its
  // 0.
  if (intPart == "0" && !isOn(style.leadingDigit, true) && !frac.empty()) intPart.clear();
  return intPart + frac;
}

}  // namespace

std::string hexText(int64_t value, bool sixteenBit) {
  return radixText(value, sixteenBit, 4);
}

std::string octText(int64_t value, bool sixteenBit) {
  return radixText(value, sixteenBit, 3);
}

double roundHalfEven(double value, int digits) {
  // nearbyint follows the current rounding mode, which by default is to nearest with halves to
  // even. So 2.5 gives 2 and 3.5 gives 4.
  if (digits == 0) return std::nearbyint(value);
  const double factor = std::pow(10.0, digits);
  const double scaled = value * factor;
  // When scaling overflows, the value is returned unrounded.
  if (!std::isfinite(scaled)) return value;
  return std::nearbyint(scaled) / factor;
}

std::string formatNumber(double value, const NumberStyle& style, int32_t localeId) {
  bool negative = false;
  const std::string text = body(value, style, negative, locales::info(localeId));
  if (!negative) return text;
  return isOn(style.parensForNegative, false) ? "(" + text + ")" : "-" + text;
}

std::string formatCurrency(double value, const NumberStyle& style, int32_t localeId) {
  const locales::LocaleInfo& loc = locales::info(localeId);
  bool negative = false;
  const std::string number = body(value, style, negative, loc);
  // Depending on the locale, the symbol comes before the number or after it following a space.
  const std::string text = loc.currencyAfter ? number + " " + loc.currency : loc.currency + number;
  if (!negative) return text;
  // Unlike Number and Percent, whose default is a minus sign, the currency default for parentheses
  // comes from the locale.
  return isOn(style.parensForNegative, loc.currencyParens) ? "(" + text + ")" : "-" + text;
}

std::string formatPercent(double value, const NumberStyle& style, int32_t localeId) {
  bool negative = false;
  // Scaled by 100 before rounding and grouping, so 0.5 with two digits gives 50.00%.
  const std::string text = body(value * 100.0, style, negative, locales::info(localeId)) + "%";
  if (!negative) return text;
  return isOn(style.parensForNegative, false) ? "(" + text + ")" : "-" + text;
}

}  // namespace script::numtext
