// Pasting with nothing on the clipboard: Debian's Qt 6.4 ends the program when an editable plain
// or rich text box pastes data that has no form at all, which is what the clipboard (or the
// selection) gives while no program owns it, as on a fresh desktop before anything was copied.
#pragma once

#include <QClipboard>

class QApplication;

namespace gui {

// Whether the clipboard (or, with QClipboard::Selection, the selection) holds data in any form;
// false while no program owns it.
bool somethingToPaste(QClipboard::Mode mode = QClipboard::Clipboard);

// Watches every editable plain or rich text box of the program: a paste key (Ctrl+V, Shift+Insert)
// or the middle button's selection paste does nothing while there is nothing to paste. The boxes'
// own context menus offer Paste only with something to paste; code that calls a box's paste() asks
// somethingToPaste first. setupApplication installs it in every program.
void guardPastes(QApplication& application);

}  // namespace gui
