// The set-up windows in the window directory.
#pragma once

#include "gui/WindowDirectory.h"

void addSetupWindows(gui::WindowDirectory& directory);
