// What the dialog and clipboard reader reads: the desktop's clipboard, and other programs'
// windows on the desktop's accessibility bus.
#pragma once

#include <memory>

#include "controller/logic/Reader.h"

namespace atspi {
class WindowReader;
}

namespace controller {

// The clipboard's plain text. A copy that a password manager marked as secret (the MIME type
// "x-kde-passwordManagerHint" holding "secret") says so.
class QtClipboardSource : public ClipboardSource {
 public:
  ClipboardContent read() override;
};

// Other programs' windows over the accessibility bus, connected on first use. Without a bus it
// reads nothing and says so once in the debug log.
class DesktopInspector : public WindowInspector {
 public:
  DesktopInspector();
  ~DesktopInspector() override;
  std::string foregroundClass() override;
  std::vector<std::string> staticTexts() override;
  std::string fallbackText() override;

 private:
  std::unique_ptr<atspi::WindowReader> m_windows;
  bool m_toldMissing = false;
};

}  // namespace controller
