// The character window's small rules.
#include "charwin/logic/WindowRules.h"

#include <cctype>
#include <cmath>

#include "base/Text.h"

namespace charwin {

// Everything is compared in twips so that the 128-twip margin applies. On a 1920-pixel screen
// (28800 twips) a left edge at 1912 px (28680 twips) exceeds 28672 and counts as off screen. A 200
// px wide window counts as off screen from left −161 px (−2415 < −2400).
bool offScreen(const QRect& window, const QSize& screen) {
  const double left = window.left() * double(kTwipsPerPixel);
  const double top = window.top() * double(kTwipsPerPixel);
  const double width = window.width() * double(kTwipsPerPixel);
  const double height = window.height() * double(kTwipsPerPixel);
  return left > screen.width() * double(kTwipsPerPixel) - 128 ||
         top > screen.height() * double(kTwipsPerPixel) - 128 || left < -0.8 * width || top < -0.5 * height;
}

std::vector<int> fadeLevels(const std::string& transparency) {
  std::vector<int> levels;
  const double a = std::floor(vel::numberValue(transparency));
  // The negated comparison also rejects NaN and values of a million or more, keeping the start
  // level within int.
  if (!(a < 1e6)) return levels;
  // "100" gives 100, 85, 70, 55, 40, 25 and stops before 10; a start below 15, such as "10", gives
  // no levels.
  for (int level = static_cast<int>(a); level >= 15; level -= 15) levels.push_back(level);
  return levels;
}

namespace {
// A plain decimal number: optional sign, digits, at most one point, blanks around it.
bool isPlainNumber(std::string_view text) {
  const std::string t = vel::trim(text);
  size_t i = 0, digits = 0, points = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i])))
      ++digits;
    else if (t[i] == '.' && ++points == 1)
      continue;
    else
      return false;
  }
  // A sign or point alone ("+", ".", "-.") has no digits and is rejected.
  return digits > 0;
}
}  // namespace

std::optional<int> opacityOf(const std::string& transparency) {
  const std::string text = transparency.empty() ? "255" : transparency;
  if (!isPlainNumber(text)) return std::nullopt;
  // Rounding is half to even, so "254.5" gives 254, while "255.5" gives 256 and is then rejected
  // by the range check.
  const int64_t value = vel::roundHalfEven(vel::numberValue(text));
  if (value < 0 || value > 255) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<Rgb> backgroundOf(const std::string& bgColor) {
  const double parts[3] = {vel::numberValue(vel::mid(bgColor, 1, 3)),
                           vel::numberValue(vel::mid(bgColor, 4, 3)),
                           vel::numberValue(vel::right(bgColor, 3))};
  int out[3];
  for (int i = 0; i < 3; ++i) {
    if (parts[i] < 0) return std::nullopt;
    // Clamped before rounding: a part of "300" becomes 255, while a negative part has already
    // ended the parse.
    out[i] = parts[i] > 255 ? 255 : static_cast<int>(vel::roundHalfEven(parts[i]));
  }
  return Rgb{out[0], out[1], out[2]};
}

std::string faceEngineId(const std::string& engineId,
                         const std::function<std::string(const std::string&)>& clsidAt) {
  std::string id = engineId;
  if (vel::containsNoCase(id, "HKEY")) {
    const size_t slash = id.find('\\');
    // Without a backslash the callback gets an empty key path.
    id = clsidAt(slash == std::string::npos ? std::string() : id.substr(slash + 1));
  }
  // Every brace is removed, not just the outer ones: "{AB}{C}" becomes "ABC".
  id = vel::replaceAll(id, "{", "");
  return vel::replaceAll(id, "}", "");
}

bool isFace3D(const std::string& faceClass) {
  return vel::containsNoCase(faceClass, ".htr");
}

}  // namespace charwin
