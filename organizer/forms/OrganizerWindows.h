// The organiser's windows in the window directory.
#pragma once

#include "gui/WindowDirectory.h"

void addOrganizerWindows(gui::WindowDirectory& directory);
