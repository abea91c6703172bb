// Dictation between the word pad and the character window: the pad's Begin and Stop Dictation
// reach the character window's recogniser, and each phrase it hears while dictating goes to the
// end of the active document of the newest pad window.
#pragma once

namespace gui {
class QtUi;
}
class CharWindowLink;
class OrganizerLink;

// `ui`, `organizer` and `charWindow` must outlive the windows of `ui`.
void linkDictation(gui::QtUi& ui, OrganizerLink& organizer, CharWindowLink& charWindow);
