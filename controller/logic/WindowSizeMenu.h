// The " Window Size" sub-menu: the scales of the character window, the item that carries the check
// mark for a scale, and the choice of a scale, stored in both settings files.
#pragma once

#include <array>
#include <optional>

namespace core {
class App;
}

namespace controller {

struct WindowSizeItem {
  const char* id;
  const char* caption;
  float SkinSize;
};

inline constexpr std::array<WindowSizeItem, 8> kWindowSizes{{
    {"mnu50", "50%", 0.5f},
    {"mnu75", "75%", 0.75f},
    {"mnu100", "100%", 1.0f},
    {"mnu125", "125%", 1.25f},
    {"mnu150", "150%", 1.5f},
    {"mnu175", "175%", 1.75f},
    {"mnu200", "200%", 2.0f},
    {"mnuMaxZoom", "Max Size", 10.0f},
}};
inline constexpr int kMaxZoomItem = 7;

// The item (index into kWindowSizes) that carries the check mark for `skinSize`: "Max Size" above
// 2, otherwise the item of exactly that scale; none for any other scale.
std::optional<int> windowSizeMark(float skinSize);

// Chooses item `index`: the character window is laid out anew at that scale (it may lower the scale
// to fit the screen) and the resulting scale is written to "VelAsst.ini" and to the user's ".vla"
// file. A file that cannot be written is passed over. Returns the item that carries the check mark
// afterwards.
std::optional<int> chooseWindowSize(core::App& app, int index);

}  // namespace controller
