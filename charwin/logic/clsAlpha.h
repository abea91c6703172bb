// Whole-window opacity: clsAlpha switches a window's layered style and its opacity, and the rule
// by which the character window may be made see-through at all.
#pragma once

#include <cstdint>
#include <string>

namespace charwin {

// What clsAlpha needs of a window; the window layer implements it over the real window.
class LayeredWindow {
 public:
  virtual ~LayeredWindow() = default;
  virtual void setLayered(bool on) = 0;
  // Opacity 0 (invisible) to 255 (opaque); only called on a layered window.
  virtual void setOpacity(uint8_t opacity) = 0;
  // Repaints the whole window, its frame and its children.
  virtual void redrawAll() = 0;
};

class clsAlpha {
 public:
  // Layered with the given opacity when `on`, else not layered and repainted.
  void SetTransparency(LayeredWindow& window, bool on, uint8_t opacity);
  void ClearTransparency(LayeredWindow& window) { SetTransparency(window, false, 255); }
};

// True when the character window may be made see-through: the face is neither a "directx" face
// (any case) nor a 3-D one, and the system has layered windows.
bool transparencyAllowed(const std::string& faceClass, bool layeredAvailable, bool face3D);

// A transparency level as an opacity byte: levels outside 0 to 255 are clamped.
uint8_t opacityFromLevel(long level);

}  // namespace charwin
