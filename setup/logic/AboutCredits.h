// The about box's credits roll: the lines it prints, the colour of each letter, and how far the
// roll moves on each tick of its timer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace setup {

// Line styles: heading, entry and link colour each letter along a ramp; kRandomLetters colours
// each letter at random; any other style is the colour of the whole line (red + 256 green +
// 65536 blue).
enum CreditStyle : int32_t {
  kRandomLetters = 1,
  kHeading = 2,
  kEntry = 3,
  kLink = 4,
};

inline constexpr int32_t kRed = 0x000000FF;
inline constexpr int32_t kWhite = 0x00FFFFFF;

// One PrintText call of the credits, with the picture's font size set first when `size` is not 0.
struct CreditLine {
  int size = 0;
  std::string text;
  int32_t style = 0;
  int16_t depth = 0;
};

// The credits from top to bottom.
std::vector<CreditLine> creditsScript();

// The font size (points) a style sets, or 0 when the style keeps the current size.
int styleFontSize(int32_t style);

// The packed colour of each letter of `text` in `style`. `random` gives numbers in [0, 1), three
// per letter (red, green, blue) for kRandomLetters.
std::vector<int32_t> letterColours(const std::string& text, int32_t style,
                                   const std::function<float()>& random);

// The roll's top position after tick number `tick` (counted from 1) that found it at `top`.
int nextScrollTop(int top, int tick);

// Red, green and blue of a packed colour.
inline int redOf(int32_t colour) {
  return colour & 0xFF;
}
inline int greenOf(int32_t colour) {
  return (colour >> 8) & 0xFF;
}
inline int blueOf(int32_t colour) {
  return (colour >> 16) & 0xFF;
}
inline int32_t packColour(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

}  // namespace setup
