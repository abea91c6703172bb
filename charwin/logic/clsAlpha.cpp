// Whole-window opacity.
#include "charwin/logic/clsAlpha.h"

#include <algorithm>

#include "base/Text.h"

namespace charwin {

void clsAlpha::SetTransparency(LayeredWindow& window, bool on, uint8_t opacity) {
  // The layered style is set first because setOpacity is only to be called on a layered window.
  window.setLayered(on);
  if (on)
    window.setOpacity(opacity);
  else
    window.redrawAll();
}

bool transparencyAllowed(const std::string& faceClass, bool layeredAvailable, bool face3D) {
  return !vel::containsNoCase(faceClass, "directx") && layeredAvailable && !face3D;
}

uint8_t opacityFromLevel(long level) {
  // Clamped into the byte's range: 300 gives 255 and −5 gives 0.
  return static_cast<uint8_t>(std::clamp(level, 0L, 255L));
}

}  // namespace charwin
