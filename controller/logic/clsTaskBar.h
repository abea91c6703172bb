// Whether the desktop has a task bar with a notification area that can hold the program's icon.
#pragma once

#include <cstdint>
#include <functional>

namespace core {
class App;
}

class clsTaskBar {
 public:
  // `trayAvailable` asks the desktop; the window layer passes the system tray's own test.
  explicit clsTaskBar(std::function<bool()> trayAvailable) : m_trayAvailable(std::move(trayAvailable)) {}

  // 1 when a notification area exists, 0 otherwise. A failing probe goes through the common error
  // trap of `app` and counts as no notification area.
  int32_t TaskbarExists(core::App& app) const;

 private:
  std::function<bool()> m_trayAvailable;
};
