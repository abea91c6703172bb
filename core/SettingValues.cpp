// The number forms of stored settings.
#include "core/SettingValues.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/VelError.h"

namespace core {

int16_t toInteger16(double value) {
  if (!(value >= -32768.5 && value <= 32767.5)) throw vel::VelError(vel::kErrOverflow, "Overflow");
  int64_t rounded = vel::roundHalfEven(value);
  if (rounded < -32768 || rounded > 32767) throw vel::VelError(vel::kErrOverflow, "Overflow");
  return static_cast<int16_t>(rounded);
}

float toSingle(double value) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    throw vel::VelError(vel::kErrOverflow, "Overflow");
  return static_cast<float>(value);
}

int16_t textToInteger16(std::string_view text) {
  static const std::regex kNumber(R"([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)");
  std::string trimmed = vel::trim(text);
  if (!std::regex_match(trimmed, kNumber)) throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch");
  return toInteger16(vel::numberValue(trimmed));
}

std::string singleText(float value) {
  std::string text = vel::formatSignificant(static_cast<double>(value), 7);
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  if (text == "-0") text = "0";
  return text.front() == '-' ? text : " " + text;
}

}  // namespace core
