// Whether this desktop can show a window with one opacity for all its pixels.
#pragma once

namespace gui {

// True on X11 while a compositing manager runs (it owns the selection _NET_WM_CM_S<screen>); false
// on every other platform, where window opacity is not carried out.
bool layeredWindowsAvailable();

}  // namespace gui
