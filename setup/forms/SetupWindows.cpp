// The set-up windows in the window directory.
#include "setup/forms/SetupWindows.h"

#include "base/WindowNames.h"
#include "setup/forms/frmAbout.h"
#include "setup/forms/frmStartUp.h"
#include "setup/forms/frmUser.h"

void addSetupWindows(gui::WindowDirectory& directory) {
  directory.addWithApp<frmUser>(vel::window::kFrmUser);
  directory.addWithApp<frmStartUp>(vel::window::kFrmStartUp);
  directory.addWithApp<frmAbout>(vel::window::kFrmAbout);
}
