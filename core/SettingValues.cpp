// The number forms of stored settings.
#include "core/SettingValues.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/VelError.h"

namespace core {

int16_t toInteger16(double value) {
  // The negated test also rejects NaN. The half-unit margin lets 32767.4 round into range, while
  // 32767.5 rounds half to even to 32768 and is caught by the second check.
  if (!(value >= -32768.5 && value <= 32767.5)) throw vel::VelError(vel::kErrOverflow, "Overflow");
  int64_t rounded = vel::roundHalfEven(value);
  if (rounded < -32768 || rounded > 32767) throw vel::VelError(vel::kErrOverflow, "Overflow");
  return static_cast<int16_t>(rounded);
}

float toSingle(double value) {
  // Written as a negated comparison so that NaN and both infinities fail it along with finite
  // values beyond the float range.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    throw vel::VelError(vel::kErrOverflow, "Overflow");
  return static_cast<float>(value);
}

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// number = [sign] (digits ["." digits*] | "." digits) [exponent]
// exponent = ("e" | "E" | "d" | "D") [sign] digits
// One pass over the text, however long it is.
bool isNumberText(std::string_view text) {
  size_t at = 0;
  auto digits = [&] {
    const size_t from = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at - from;
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t mantissa = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    const size_t fraction = digits();
    // A lone "." or a bare sign has no digits and is rejected, while "5." and ".5" are accepted.
    if (mantissa == 0 && fraction == 0) return false;
    mantissa += fraction;
  }
  if (mantissa == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E' || text[at] == 'd' || text[at] == 'D')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // An exponent letter needs at least one digit after its optional sign, so "1e" fails and
    // "1d+3" passes.
    if (digits() == 0) return false;
  }
  return at == text.size();
}

}  // namespace

int16_t textToInteger16(std::string_view text) {
  std::string trimmed = vel::trim(text);
  if (!isNumberText(trimmed)) throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch");
  return toInteger16(vel::numberValue(trimmed));
}

std::string singleText(float value) {
  std::string text = vel::formatSignificant(static_cast<double>(value), 7);
  // Drops the zero before the point: "0.75" becomes ".75", and on the next line "-0.5" becomes
  // "-.5".
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  // Negative zero is shown as "0" and then gets the leading blank like any number that is not
  // negative.
  if (text == "-0") text = "0";
  return text.front() == '-' ? text : " " + text;
}

}  // namespace core
