// What the controller's start-up, shutdown and command tags need from the windows and devices
// around them, beyond the character window and the voice of the program services. The hidden
// controller form implements it with the real windows; tests with fakes.
#pragma once

#include <string>

namespace controller {

class ControllerHost {
 public:
  virtual ~ControllerHost() = default;

  // Named windows of the program, modeless or modal (the modal call returns when it has closed).
  virtual void showWindow(const std::string& name) = 0;
  virtual void showModal(const std::string& name) = 0;
  // Opens a fresh pad. `closePrevious` closes the pad last opened first; `preloadTranscript`
  // puts the conversation into its first document; a non-empty file is loaded into it.
  virtual void openPad(bool closePrevious, bool preloadTranscript, const std::string& file) = 0;
  // Drops the reference to the pad last opened.
  virtual void releasePad() = 0;

  // The idle-remark timer TimePassage. An interval of 0 keeps it from ever firing.
  virtual int timePassageInterval() const = 0;
  virtual void setTimePassageInterval(int milliseconds) = 0;
  virtual void setTimePassageEnabled(bool on) = 0;

  // The notification area and the other timers of the controller.
  virtual bool taskbarExists() = 0;
  virtual void GoSystemTray() = 0;
  virtual void removeTrayIcon() = 0;
  virtual void markTransparency(int item) = 0;  // the tray menu's check mark; -1 marks none
  // See-through windows show as such on this desktop (a compositing manager runs).
  virtual bool layeredWindowsAvailable() = 0;
  virtual void Appointments_Timer() = 0;
  virtual void rememberClipboard() = 0;  // the reader takes the clipboard's text as seen
  virtual void enableMonitor() = 0;      // the dialog and clipboard reader's timer

  // The local command channel answers other programs (link mode 1) or refuses them (0).
  virtual void setLinkMode(int mode) = 0;

  // The brain object is made anew.
  virtual void createBrain() = 0;
  virtual void releaseBrain() = 0;

  // Lets pending events run.
  virtual void doEvents() = 0;
  virtual void sleepMs(int milliseconds) = 0;
  // Asks every open window to close; false when one refuses (it holds unsaved work).
  virtual bool closeAllWindows() = 0;
  // Unloads every window that is still open, whether it agrees or not.
  virtual void unloadAllWindows() = 0;
  // The program has been asked to end (the session ends): the start-up stops after the step it is in.
  virtual bool endRequested() const { return false; }
};

}  // namespace controller
