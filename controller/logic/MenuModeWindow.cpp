// The compact menu window's visibility rule.
#include "controller/logic/MenuModeWindow.h"

namespace controller {

// Returns only a change. With the window uncovered and hidden the result is Show, covered and
// visible gives Hide, and None otherwise, so repeated ticks do nothing. A shown character window
// only covers it while loaded.
MenuModeChange tmrCheckWindowsChange(const MenuModeSight& sight) {
  bool hide = sight.optionsShown || (sight.charWindowLoaded && sight.charWindowShown);
  if (!hide && !sight.menuVisible) return MenuModeChange::Show;
  if (hide && sight.menuVisible) return MenuModeChange::Hide;
  return MenuModeChange::None;
}

}  // namespace controller
