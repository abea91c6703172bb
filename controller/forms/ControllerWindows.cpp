// The controller's windows in the window directory, and the directory of the whole program.
#include "controller/forms/ControllerWindows.h"

#include "base/WindowNames.h"
#include "charwin/forms/CharWinWindows.h"
#include "controller/forms/frmDebug.h"
#include "setup/forms/SetupWindows.h"

void addControllerWindows(gui::WindowDirectory& directory) {
  directory.addPlain<frmDebug>(vel::window::kFrmDebug);
}

gui::WindowDirectory assistantWindows() {
  gui::WindowDirectory directory;
  addControllerWindows(directory);
  addSetupWindows(directory);
  addCharWinWindows(directory);
  return directory;
}
