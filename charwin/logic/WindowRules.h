// The character window's small rules as pure functions: keeping the window on the screen, the
// closing fade, the opacity setting, the face background colour and the 3-D face's engine id.
#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace charwin {

// Twips per pixel of the stored window placement and of the rules written in twips.
inline constexpr int kTwipsPerPixel = 15;

// True when the window (in pixels) lies so far off the screen that it belongs back at (0, 0):
// its left edge within 128 twips of the right screen edge or beyond, its top likewise, or more
// than 80 % of its width off the left or half its height off the top.
bool offScreen(const QRect& window, const QSize& screen);

// The opacity levels of the closing fade for the stored "Transparency" text: its leading number
// a, then a - 15, a - 30, ... while the level is at least 15. Empty when there is no number.
std::vector<int> fadeLevels(const std::string& transparency);

// The window's opacity for the stored "Transparency" text (missing counts as "255"); nothing
// when it is not a number from 0 to 255.
std::optional<int> opacityOf(const std::string& transparency);

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};
// The colour of a nine-digit BGColor text: three digits each for red, green and blue (the last
// three for blue). Parts above 255 count as 255; nothing for a negative part.
std::optional<Rgb> backgroundOf(const std::string& bgColor);

// The engine id handed to a 3-D face: a voice's registry path ("HKEY_LOCAL_MACHINE\...") is
// replaced by its "CLSID" value, read through `clsidAt` with the key path after the first
// backslash; braces are removed.
std::string faceEngineId(const std::string& engineId,
                         const std::function<std::string(const std::string&)>& clsidAt);

// The face class names the 3-D face (its character file ends ".htr").
bool isFace3D(const std::string& faceClass);

}  // namespace charwin
