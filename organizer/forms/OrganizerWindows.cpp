// The organiser's windows in the window directory.
#include "organizer/forms/OrganizerWindows.h"

#include "base/WindowNames.h"
#include "organizer/forms/frmAddEntry.h"
#include "organizer/forms/frmEvents.h"
#include "organizer/forms/frmVelCal.h"

void addOrganizerWindows(gui::WindowDirectory& directory) {
  directory.addWithApp<frmVelCal>(vel::window::kFrmVelCal);
  directory.addWithApp<frmEvents>(vel::window::kFrmEvents);
  directory.addWithApp<frmAddEntry>(vel::window::kFrmAddEntry);
}
