// The character window's saved placement: section "VelPos" of the registry settings, in twips
// as the settings of earlier installations hold it; pixels everywhere else.
#pragma once

#include <QRect>
#include <optional>
#include <string>

namespace charwin {

struct SavedPlacement {
  std::optional<int> windowState;  // nothing when no state was saved
  QRect rect;                      // pixels; missing values count as 0
};

namespace VelPos {

SavedPlacement read();
// Deactivation: "Width", "Height", "Top", "Left".
void savePosition(const QRect& window);
// Close request: the same, then "WindowState".
void savePlacement(const QRect& window, int windowState);

}  // namespace VelPos

// The "Transparency" value of section "Config" (the window's opacity as decimal text, "255"
// when missing).
std::string storedTransparency();

}  // namespace charwin
