// The organiser's windows in the window directory.
#include "organizer/forms/OrganizerWindows.h"

#include "base/WindowNames.h"
#include "organizer/forms/PadWindows.h"
#include "organizer/logic/OrganizerHost.h"

void addOrganizerWindows(gui::WindowDirectory& directory) {
  addPadWindows(directory, std::make_shared<organizer::SilentHost>());
}
