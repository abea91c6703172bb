// The program's windows as the controller's menus reach them: the windows of the user interface,
// the character window and the controller form's exit and unload. The one implementation of the
// menus' windows.
#pragma once

#include "controller/logic/TrayWindows.h"

namespace vel {
class Ui;
}
class CharWindowLink;
class FrmAss;
class QWidget;
class frmRightClick;

class ProgramWindows : public controller::TrayWindows {
 public:
  // Windows are loaded and unloaded through the window layer when `ui` is one (else nothing is
  // loaded); the character window's calls go to `charWindow` (none: they do nothing). `form` is
  // read at each exit or unload: the controller form is made after the menus, whose tray icon it
  // takes. Without a form (a window opened on its own) both end the application.
  ProgramWindows(vel::Ui& ui, CharWindowLink* charWindow, frmRightClick* const& form)
      : m_ui(ui), m_charWindow(charWindow), m_form(form) {}

  bool isLoaded(const std::string& name) override;
  bool isShown(const std::string& name) override;
  void unload(const std::string& name) override;
  void hideCharWindow() override;
  void SetTrans(int16_t opacity) override;
  void ResizeAgent(int percent) override;
  void ReDrawSkin() override;
  void setReplyText(const std::string& text) override;
  void startDemo() override;
  void closePad() override;
  void openPad() override;
  void mnuExit_Click() override;
  void unloadController() override;

 private:
  // The loaded window of that name, or null.
  QWidget* window(const std::string& name);
  // The character window, loaded hidden when it is not; null without one.
  FrmAss* charWindow();

  vel::Ui& m_ui;
  CharWindowLink* m_charWindow;
  frmRightClick* const& m_form;
};
