// Other programs' windows as the desktop's accessibility bus shows them, over libatspi: which
// window is in front, what kind of window it is, and the texts of its labels. Stands in for the
// window classes, window texts and z-order walk of the Windows desktop. Built into the
// accessibility module (VelAtspi); the program reaches it through openDesktopWindows().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/atspi/WindowReader.h"

namespace atspi {

class DesktopWindows : public WindowReader {
 public:
  DesktopWindows();
  ~DesktopWindows() override;
  DesktopWindows(const DesktopWindows&) = delete;
  DesktopWindows& operator=(const DesktopWindows&) = delete;

  // Connects to the accessibility bus on first use. False when no bus can be reached; the reason
  // is in error().
  bool available() override;
  const std::string& error() const override { return m_error; }

  // The active top-level window, which is kept for the calls below; nothing when no window is
  // active (or no bus runs).
  std::optional<FrontWindow> foregroundWindow() override;

  // The texts of the kept window's labels, in the order a reader meets them (depth first).
  std::vector<std::string> labelTexts() override;
  // The text of the kept window's first static text that is no label; "" when it has none.
  std::string staticText() override;

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::string m_error;
};

}  // namespace atspi
