// Pasting with nothing on the clipboard: Debian's Qt 6.4 ends the program when an editable plain
// or rich text box pastes data that has no form at all, which is what the clipboard (or the
// selection) gives while no program owns it, as on a fresh desktop before anything was copied, or
// once the program that owned it has quit; and a one-line box pastes the empty text over its
// selected text, which deletes it.
#pragma once

#include <QClipboard>

class QApplication;

namespace gui {

// Whether the clipboard (or, with QClipboard::Selection, the selection) holds data in any form;
// false while no program owns it.
bool somethingToPaste(QClipboard::Mode mode = QClipboard::Clipboard);

// Watches every editable text box of the program (plain or rich text, one-line, and the one-line
// box of a spin box or combo box): a paste key (Ctrl+V, Shift+Insert), the middle button's
// selection paste and the Paste of the box's own context menu do nothing while there is nothing to
// paste into it, asked at the moment the paste would run. Code that calls a box's paste() asks
// somethingToPaste first. setupApplication installs it in every program.
void guardPastes(QApplication& application);

}  // namespace gui
