// The program's windows as the controller's menus reach them: the windows of the user interface,
// the character window and the controller form's exit and unload.
#pragma once

#include "controller/logic/TrayWindows.h"

namespace gui {
class QtUi;
}
class CharWindowLink;
class frmRightClick;

class ProgramWindows : public controller::TrayWindows {
 public:
  ProgramWindows(gui::QtUi& ui, CharWindowLink& charWindow, frmRightClick& form)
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
  gui::QtUi& m_ui;
  CharWindowLink& m_charWindow;
  frmRightClick& m_form;
};
