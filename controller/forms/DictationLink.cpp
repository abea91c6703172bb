// Dictation between the word pad and the character window.
#include "controller/forms/DictationLink.h"

#include "base/WindowNames.h"
#include "controller/forms/CharWindowLink.h"
#include "controller/forms/OrganizerLink.h"
#include "gui/QtUi.h"
#include "gui/Text.h"
#include "organizer/forms/frmMain.h"

void linkDictation(gui::QtUi& ui, OrganizerLink& organizer, CharWindowLink& charWindow) {
  organizer.startDictation = [&charWindow] { return charWindow.startDictation(); };
  organizer.stopDictation = [&charWindow] { charWindow.stopDictation(); };
  // The pad window of the moment is the one loaded under its name (PadForm).
  ui.dictationTarget = [&ui](const std::string& text) {
    return appendDictation(ui.window(vel::window::kFrmMain), gui::toQString(text));
  };
}
