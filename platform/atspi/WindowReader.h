// Other programs' windows as the desktop's accessibility bus shows them, as the dialog reader asks
// for them: which window is in front, what kind of window it is, and the texts of its labels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace atspi {

// The active top-level window: its role ("dialog", "alert", "frame"...), whether it is a dialog
// box (a dialog, an alert or a file chooser), and whether it belongs to this process.
struct FrontWindow {
  std::string role;
  bool dialog = false;
  bool ownProcess = false;
};

class WindowReader {
 public:
  virtual ~WindowReader() = default;

  // Connects to the accessibility bus on first use. False when no bus can be reached; the reason
  // is in error().
  virtual bool available() = 0;
  virtual const std::string& error() const = 0;

  // The active top-level window, which is kept for the calls below; nothing when no window is
  // active (or no bus runs).
  virtual std::optional<FrontWindow> foregroundWindow() = 0;

  // The texts of the kept window's labels, in the order a reader meets them (depth first).
  virtual std::vector<std::string> labelTexts() = 0;
  // The text of the kept window's first static text that is no label; "" when it has none.
  virtual std::string staticText() = 0;
};

// The desktop's windows read through the accessibility module (VelAtspi, libatspi behind it),
// which is opened on the first call. Without the module nothing is available, and error() says
// why.
std::unique_ptr<WindowReader> openDesktopWindows();

}  // namespace atspi
