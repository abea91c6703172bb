// The microphone level meter: the boxes one level draws, in the meter's units (twips), for each
// of the skin's meter modes.
#pragma once

#include <cstdint>
#include <vector>

#include "charwin/logic/WindowRules.h"

namespace charwin {

struct MeterBox {
  enum Paint { Background, Foreground, Graded };
  double left, top, right, bottom;  // filled, corners included
  Paint paint;
  int red = 0, green = 0;  // Graded: the box's colour, blue 0
};

// The boxes for one audio level on a meter of width × height twips. `peak` is the loudest level
// heard so far and is raised to `level`; nothing is drawn while it is not positive. Mode 1 is a
// solid bar, 2 a stepped wedge, 3 graded colour steps, any other value a graded wedge.
std::vector<MeterBox> meterBoxes(long level, int32_t& peak, double width, double height, int mode,
                                 double twipsPerPixel = kTwipsPerPixel);

}  // namespace charwin
