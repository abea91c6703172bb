// The program's windows as the controller's menus reach them: the windows of the user interface
// and the controller form's exit and unload. The one implementation of the menus' windows.
#pragma once

#include "controller/logic/TrayWindows.h"

namespace vel {
class Ui;
}
class QWidget;
class frmRightClick;

class ProgramWindows : public controller::TrayWindows {
 public:
  // Windows are loaded and unloaded through the window layer when `ui` is one (else nothing is
  // loaded). `form` is read at each exit or unload: the controller form is made after the menus,
  // whose tray icon it takes. Without a form (a window opened on its own) both end the application.
  ProgramWindows(vel::Ui& ui, frmRightClick* const& form) : m_ui(ui), m_form(form) {}

  bool isLoaded(const std::string& name) override;
  bool isShown(const std::string& name) override;
  void unload(const std::string& name) override;
  void closePad() override;
  void openPad() override;
  void mnuExit_Click() override;
  void unloadController() override;

 private:
  // The loaded window of that name, or null.
  QWidget* window(const std::string& name);
  // Destroys the window of that name, already closed.
  void drop(const std::string& name);

  vel::Ui& m_ui;
  frmRightClick* const& m_form;
};
