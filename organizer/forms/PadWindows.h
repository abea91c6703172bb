// The word pad, the dictionary and the learning window in the window directory, each built with
// the controller's voice and dictation as `host` gives them.
#pragma once

#include <memory>
#include <string>

#include "gui/WindowDirectory.h"

namespace core {
class App;
}
namespace gui {
class QtUi;
}

namespace organizer {
class OrganizerHost;
}

void addPadWindows(gui::WindowDirectory& directory, std::shared_ptr<organizer::OrganizerHost> host);

// Each phrase heard while dictating goes to the end of the active document of the pad window
// loaded in `ui` (the pad of the moment); `ui` must outlive its windows.
void takeDictation(gui::QtUi& ui);

// Opens the pad as the controller's menus and command tags do. `closePrevious` closes the pad
// window first (which asks about unsaved documents; the user may keep it, and then that window
// is shown again). Without it, an open pad gets a new document for a pending transcript. A
// non-empty `file` (Windows-1252, "\\" or "/" separators) is loaded into the active document.
void showPad(gui::QtUi& ui, core::App& app, bool closePrevious, const std::string& file);
