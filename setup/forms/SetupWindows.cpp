// The set-up windows in the window directory.
#include "setup/forms/SetupWindows.h"

#include "base/WindowNames.h"
#include "setup/forms/FirstSetup.h"
#include "setup/forms/UiOptionsHost.h"
#include "setup/forms/frmAbout.h"
#include "setup/forms/frmMicrophone.h"
#include "setup/forms/frmOptions1.h"
#include "setup/forms/frmStartUp.h"
#include "setup/forms/frmUser.h"

// Registers each set-up window under its name: the first four through addWithApp, the microphone
// dialog from a factory that takes nothing from the context.
void addSetupWindows(gui::WindowDirectory& directory) {
  directory.addWithApp<frmUser>(vel::window::kFrmUser);
  directory.addWithApp<frmStartUp>(vel::window::kFrmStartUp);
  directory.addWithApp<frmAbout>(vel::window::kFrmAbout);
  directory.addWithApp<FirstSetup>(vel::window::kFirstSetup);
  directory.add(vel::window::kFrmMicrophone,
                [](const gui::WindowContext&) { return std::make_unique<frmMicrophone>(); });
  // Each opening builds a fresh options dialog over a new UiOptionsHost given no speech control,
  // which that host passes on as none.
  directory.add(vel::window::kFrmOptions1, [](const gui::WindowContext& context) {
    auto dialog =
        std::make_unique<frmOptions1>(context.app, std::make_shared<setup::UiOptionsHost>(context.app));
    dialog->setAttribute(Qt::WA_DeleteOnClose);  // each opening loads it afresh
    return dialog;
  });
}
