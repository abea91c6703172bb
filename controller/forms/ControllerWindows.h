// The controller's windows in the window directory.
#pragma once

#include "gui/WindowDirectory.h"

// Adds the controller's windows.
void addControllerWindows(gui::WindowDirectory& directory);
