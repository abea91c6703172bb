// What the controller's menus need from the program's windows beyond the UI seam and the
// character window of the program services: loading and unloading windows, the pad and the end
// of the program. The
// program implements it with its real forms; tests record the calls.
#pragma once

#include <string>

namespace controller {

class TrayWindows {
 public:
  virtual ~TrayWindows() = default;

  // Whether the named window is loaded / loaded and visible (a minimized window counts as visible).
  // Neither test loads the window.
  virtual bool isLoaded(const std::string& name) = 0;
  virtual bool isShown(const std::string& name) = 0;
  // Unloads the named window when it is loaded; its unload handler runs.
  virtual void unload(const std::string& name) = 0;

  // Unloads the pad window last opened, when there is one, and forgets it.
  virtual void closePad() = 0;
  // Opens a new pad window (which takes the transcript when PadPreload is set) and remembers it as
  // the pad window last opened.
  virtual void openPad() = 0;

  // The controller's exit command: asks the user, then ends the program on Yes.
  virtual void mnuExit_Click() = 0;
  // Unloads the controller form without asking: the shutdown sequence runs.
  virtual void unloadController() = 0;
};

}  // namespace controller
