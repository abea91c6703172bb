// The microphone level meter's boxes.
#include "charwin/logic/LevelMeterBoxes.h"

#include <algorithm>

#include "base/Text.h"

namespace charwin {

// The peak is raised before the level is clamped, so the bar never exceeds the width. Bar length
// is width × level ÷ peak: a 1500-twip meter at level 50 and peak 100 gets a 750-twip bar.
std::vector<MeterBox> meterBoxes(long level, int32_t& peak, double width, double height, int mode,
                                 double twipsPerPixel) {
  if (level > peak) peak = int32_t(std::min<long>(level, INT32_MAX));
  if (level < 0) level = 0;
  // A positive peak is required because it is the divisor below.
  if (peak <= 0 || width <= 0) return {};
  const double bar = double(vel::roundHalfEven(width * double(level) / double(peak)));
  // The step is about a quarter-pixel-width of bar per box, kept within 10..50. With 15 twips a
  // pixel that is 1500/15/4 = 25, and 750/25 gives a step of 30.
  const double step =
      std::clamp<double>(double(vel::roundHalfEven(bar / ((width / twipsPerPixel) / 4))), 10, 50);
  std::vector<MeterBox> boxes{{0, 0, width, height, MeterBox::Background}};
  if (mode == 1) {
    boxes.push_back({0, 0, bar, height, MeterBox::Foreground});
    return boxes;
  }
  // Each graded box takes the colour worked out on the previous pass, so the first box is pure
  // green (red 0, green 255).
  double last = 0, red = 0, green = 255;
  for (double x = 0; x <= bar; x += step) {
    // Wedge tops rise linearly and reach 0 at x = width; mode 3 always fills the full height.
    const double top = mode == 3 ? 0 : height - height * x / width;
    if (mode == 2) {
      boxes.push_back({last, top, x, height, MeterBox::Foreground});
    } else {
      boxes.push_back({last, top, x, height, MeterBox::Graded, int(vel::roundHalfEven(red)),
                       int(vel::roundHalfEven(green))});
      red = x / width * 255;
      green = 255 - x / width * 255;
    }
    last = x;
  }
  return boxes;
}

}  // namespace charwin
