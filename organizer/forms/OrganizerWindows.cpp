// The organiser's windows in the window directory.
#include "organizer/forms/OrganizerWindows.h"

#include "base/WindowNames.h"
#include "core/App.h"
#include "organizer/forms/PadWindows.h"
#include "organizer/forms/frmAddEntry.h"
#include "organizer/forms/frmDialer.h"
#include "organizer/forms/frmEditPhone.h"
#include "organizer/forms/frmEvents.h"
#include "organizer/forms/frmVelCal.h"
#include "organizer/logic/OrganizerHost.h"
#include "platform/win/Launcher.h"

namespace {

// The desktop launcher through which the dialer hands numbers to the call handler.
win::Launcher& desktopLauncher() {
  // One SystemLauncher is made on first use and shared by every dialer window the directory
  // builds.
  static win::SystemLauncher launcher;
  return launcher;
}

}  // namespace

void addOrganizerWindows(gui::WindowDirectory& directory) {
  directory.addWithApp<frmVelCal>(vel::window::kFrmVelCal);
  directory.addWithApp<frmEvents>(vel::window::kFrmEvents);
  directory.addWithApp<frmAddEntry>(vel::window::kFrmAddEntry);
  directory.addWithApp<frmEditPhone>(vel::window::kFrmEditPhone);
  // The factory reads the modem port option each time a dialer window is made, so a changed option
  // reaches the next dialer built.
  directory.add(vel::window::kFrmDialer, [](const gui::WindowContext& context) {
    return std::make_unique<frmDialer>(
        context.app, organizer::makeTelephony(context.app.options.ModemPort, desktopLauncher()));
  });
  // One ServicesHost is made here, and the word pad, the dictionary and the learning window all
  // share it.
  addPadWindows(directory, std::make_shared<organizer::ServicesHost>());
}
