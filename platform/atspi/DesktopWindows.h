// Other programs' windows as the desktop's accessibility bus shows them: which window is in
// front, what kind of window it is, and the texts of its labels. Stands in for the window
// classes, window texts and z-order walk of the Windows desktop.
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

class DesktopWindows {
 public:
  DesktopWindows();
  ~DesktopWindows();
  DesktopWindows(const DesktopWindows&) = delete;
  DesktopWindows& operator=(const DesktopWindows&) = delete;

  // Connects to the accessibility bus on first use. False when no bus can be reached; the reason
  // is in error().
  bool available();
  const std::string& error() const { return m_error; }

  // The active top-level window, which is kept for the calls below; nothing when no window is
  // active (or no bus runs).
  std::optional<FrontWindow> foregroundWindow();

  // The texts of the kept window's labels, in the order a reader meets them (depth first).
  std::vector<std::string> labelTexts();
  // The text of the kept window's first static text that is no label; "" when it has none.
  std::string staticText();

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::string m_error;
};

}  // namespace atspi
