// The directory of every window of the assistant program.
#pragma once

#include "gui/WindowDirectory.h"

// Every window of the assistant program: each window folder's registration function.
gui::WindowDirectory assistantWindows();
