// The controller's windows in the window directory, and the directory of every window of the
// assistant program.
#pragma once

#include "gui/WindowDirectory.h"

// Adds the controller's windows.
void addControllerWindows(gui::WindowDirectory& directory);

// Every window of the assistant program: each window folder's registration function.
gui::WindowDirectory assistantWindows();
