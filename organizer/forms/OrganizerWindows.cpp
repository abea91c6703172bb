// The organiser's windows in the window directory.
#include "organizer/forms/OrganizerWindows.h"

#include "base/WindowNames.h"

void addOrganizerWindows(gui::WindowDirectory& directory) {
  (void)directory;
}
