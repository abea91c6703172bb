// The UI seam: what the headless code needs from windows. The program implements it with its real
// forms; tests use a recording fake. Texts are Windows-1252.
#pragma once

#include <string>

namespace vel {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgResult { Ok, Cancel, Abort, Retry, Ignore, Yes, No };
// The default button of a message box, the one Enter chooses, counted from the left.
enum class MsgDefault { First, Second, Third };

class Ui {
 public:
  virtual ~Ui() = default;
  // A modal message box; returns the button the user chose.
  virtual MsgResult messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                               MsgIcon icon) = 0;
  // The same box with a button other than the first as its default one. A seam that cannot mark
  // a default button shows the plain box.
  virtual MsgResult messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                               MsgIcon icon, MsgDefault defaultButton) {
    (void)defaultButton;
    return messageBox(text, title, buttons, icon);
  }
  // A modal one-line question; returns the text entered, or the empty text on cancel.
  virtual std::string inputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // Shows one of the program's named windows ("frmVelCal", "frmDialer", ...), modeless.
  virtual void showWindow(const std::string& name) = 0;
  // Unloads one of the program's named windows when it is loaded.
  virtual void unloadWindow(const std::string& name) { (void)name; }
  // Unloads the loaded window of that name through its own close (which may ask about unsaved work
  // and keep the window), then shows a newly made one; a window that stayed is shown again.
  virtual void showNewWindow(const std::string& name) {
    unloadWindow(name);
    showWindow(name);
  }
  // Shows a named window modally: returns once it has closed, and unloads it then.
  virtual void showModal(const std::string& name) { showWindow(name); }
  // Rings the desktop bell.
  virtual void beep() = 0;
  // Appends to the trace text of the debug window, which is loaded (hidden) when it is not yet.
  virtual void appendDebugText(const std::string& text) = 0;
  // Appends dictated text at the end of the active document of the newest pad window (PadForm),
  // keeping its formatting. False when there is no pad window or no document to take it.
  virtual bool appendDictation(const std::string& /*text*/) { return false; }
};

}  // namespace vel
