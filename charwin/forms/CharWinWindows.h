// The character window in the window directory.
#pragma once

#include "gui/WindowDirectory.h"

// Adds FrmAss, dressed in the settings' skin, with a skin record of its own and without the
// controller's menus; the assistant program replaces it with a factory that passes its own.
void addCharWinWindows(gui::WindowDirectory& directory);
