// The set-up windows in the window directory.
#include "setup/forms/SetupWindows.h"

#include "base/WindowNames.h"
#include "setup/forms/frmUser.h"

void addSetupWindows(gui::WindowDirectory& directory) {
  directory.addWithApp<frmUser>(vel::window::kFrmUser);
}
