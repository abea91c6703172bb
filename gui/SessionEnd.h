// The end of the desktop session (SIGTERM, SIGHUP) or an interrupt (SIGINT) for a program with
// windows: the signal is taken to the event loop, where the program ends in order.
#pragma once

#include <functional>

class QObject;

namespace gui {

// Calls `onEnd` from the event loop for each of the three signals; `owner` keeps the watch.
void watchEndSignals(QObject& owner, std::function<void()> onEnd);
// Every box or dialog still open closes: a message box as its escape button would, any other
// dialog as if cancelled.
void closeModalWindows();

}  // namespace gui
