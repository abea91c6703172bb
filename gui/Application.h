// The set-up every program's main() and the window tests share: names, number format, style, font.
#pragma once

#include <functional>

class QApplication;

namespace gui {

enum class Look {
  Desktop,  // the desktop's font and colours, in the program's own widget style
  Pinned,   // one fixed style, palette and font, so tests and screenshots look the same anywhere
};

// Names the application "VelAsst" (organisation "Brivo"), keeps numbers in the C format whatever
// the desktop's locale, lets a write past a file-size limit fail rather than end the program
// (vel::setupProcess), sets the widget style and font, and keeps a paste with nothing on the
// clipboard from ending the program (guardPastes), and keeps a window let go of while a handler
// waits until that handler has returned (keepWindowsWhileNested). Call right after creating the
// application object, before any window exists.
void setupApplication(QApplication& application, Look look = Look::Desktop);

// Opens the font database, the image format plug-ins and the mouse pointer theme, whose first use
// is slow, so that windows built afterwards find them ready: for a moment the program waits anyway.
void warmUpRendering();

// Runs the program's events until `done` is true, so its windows repaint and its timers and
// connections go on while it waits for a service (the desktop's secret store, which may first ask
// the user something). The user's input waits its turn, so no window's handler is entered again;
// what the events ask for meanwhile that would destroy what the waiting code uses is put off
// (NestedWait).
void waitWithEvents(const std::function<bool()>& done);

}  // namespace gui
