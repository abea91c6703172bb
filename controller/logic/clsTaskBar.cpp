// The task-bar test.
#include "controller/logic/clsTaskBar.h"

#include "base/ErrorTrap.h"
#include "core/App.h"

int32_t clsTaskBar::TaskbarExists(core::App& app) const {
  int32_t result = 0;
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": clsTaskBar.TaskbarExists");
  // An empty probe counts as no notification area; a probe that throws leaves the result at 0.
  trap.run([&] { result = m_trayAvailable && m_trayAvailable() ? 1 : 0; });
  return result;
}
