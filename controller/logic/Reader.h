// The dialog and clipboard reader: once a tick it reads aloud the texts of a dialog box of
// another program that has come to the front, and every new text put on the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {
class App;
}

namespace controller {

// The class name the desktop gives a standard dialog box.
inline constexpr const char* kDialogClass = "#32770";
// A clipboard text longer than this makes the reader skip the next three ticks.
inline constexpr size_t kLongClipboardText = 4096;

// The window in front and the texts of its static fields, as the desktop shows them.
class WindowInspector {
 public:
  virtual ~WindowInspector() = default;
  // The class name of the window in front; "" when none is known.
  virtual std::string foregroundClass() = 0;
  // The texts of the window's static fields in their order: the first static field first.
  virtual std::vector<std::string> staticTexts() = 0;
  // The text of the window's first fallback text field, read when the static fields hold none.
  virtual std::string fallbackText() = 0;
};

// The clipboard's plain text, and whether the program that put it there marked it as a secret
// (a password manager's copy).
struct ClipboardContent {
  std::string text;  // Windows-1252
  bool secret = false;
};

class ClipboardSource {
 public:
  virtual ~ClipboardSource() = default;
  virtual ClipboardContent read() = 0;
};

class Reader {
 public:
  // It speaks through the voice of the application object's services.
  Reader(core::App& app, WindowInspector& windows, ClipboardSource& clipboard);

  // The handler of the reader's timer tmrMonitor.
  void tmrMonitor_Timer();
  // Takes the clipboard's current text as already seen (at start-up).
  void rememberClipboard();

  // The text a dialog is read as, from its static fields: the first one, then each later one
  // that holds no "%". A first field of a file dialog stands for the whole dialog. The result
  // keeps its ampersands.
  static std::string dialogText(const std::vector<std::string>& statics);

  std::string LastForegroundClass;
  std::string LastClipboardText;
  int16_t ClipboardWait = 0;

 private:
  void readDialog(const std::string& className);
  void readClipboard();

  core::App& m_app;
  WindowInspector& m_windows;
  ClipboardSource& m_clipboard;
};

}  // namespace controller
