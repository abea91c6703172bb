// The directory of every window of the assistant program: the one place that knows every window
// folder.
#include "controller/AssistantWindows.h"

#include "charwin/forms/CharWinWindows.h"
#include "controller/forms/ControllerWindows.h"
#include "organizer/forms/OrganizerWindows.h"
#include "setup/forms/SetupWindows.h"

gui::WindowDirectory assistantWindows() {
  gui::WindowDirectory directory;
  addControllerWindows(directory);
  addSetupWindows(directory);
  addOrganizerWindows(directory);
  addCharWinWindows(directory);
  return directory;
}
