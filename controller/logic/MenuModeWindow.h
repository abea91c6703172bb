// The compact menu window's rule for keeping out of the way: it hides while the character window
// or the options dialog is shown and comes back when both are gone.
#pragma once

namespace controller {

enum class MenuModeChange { None, Show, Hide };

struct MenuModeSight {
  bool menuVisible;       // the compact menu window's own visibility
  bool optionsShown;      // the options dialog is loaded and visible
  bool charWindowLoaded;  // the shared flag CharWindowLoaded
  bool charWindowShown;   // the character window is visible (minimized counts as visible)
};

// What one tick of the window's timer does.
MenuModeChange tmrCheckWindowsChange(const MenuModeSight& sight);

}  // namespace controller
