// The character window's saved placement.
#include "charwin/logic/VelPos.h"

#include <string>

#include "base/Text.h"
#include "charwin/logic/WindowRules.h"
#include "core/App.h"
#include "platform/win/modRegistry.h"

namespace charwin {
namespace {

// All placement keys live in this registry section under the application key.
constexpr const char* kSection = "VelPos";

std::string value(const char* key) {
  return modRegistry::GetRegSetting(core::kApplicationKey, kSection, key);
}

int pixels(const char* key) {
  // Stored twips divided by 15 and rounded half to even: "1515" gives 101, and "112.5" gives 7.5,
  // which rounds to 8.
  return static_cast<int>(vel::roundHalfEven(vel::numberValue(value(key)) / kTwipsPerPixel));
}

void save(const char* key, int number) {
  modRegistry::SaveRegSetting(core::kApplicationKey, kSection, key, std::to_string(number));
}

}  // namespace

SavedPlacement VelPos::read() {
  SavedPlacement placement;
  const std::string state = value("WindowState");
  // The state is left empty when the key is missing, so a caller can tell "never saved" from a
  // saved state of 0.
  if (!state.empty()) placement.windowState = static_cast<int>(vel::roundHalfEven(vel::numberValue(state)));
  placement.rect = QRect(pixels("Left"), pixels("Top"), pixels("Width"), pixels("Height"));
  return placement;
}

void VelPos::savePosition(const QRect& window) {
  // Pixels times 15 as decimal text: a width of 100 is saved as "1500", which read() turns back
  // into 100.
  save("Width", window.width() * kTwipsPerPixel);
  save("Height", window.height() * kTwipsPerPixel);
  save("Top", window.top() * kTwipsPerPixel);
  save("Left", window.left() * kTwipsPerPixel);
}

void VelPos::savePlacement(const QRect& window, int windowState) {
  // The four position keys are written before "WindowState".
  savePosition(window);
  save("WindowState", windowState);
}

std::string storedTransparency() {
  return modRegistry::GetRegSetting(core::kApplicationKey, "Config", "Transparency", "255");
}

}  // namespace charwin
