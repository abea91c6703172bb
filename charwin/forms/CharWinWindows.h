// The character window in the window directory.
#pragma once

#include "charwin/logic/WindowServices.h"
#include "gui/WindowDirectory.h"

namespace charwin {

// Stands in for the controller where there is none: its menus and the recogniser do nothing.
class NoWindowServices : public WindowServices {
 public:
  void popUpMainMenu(QPoint) override {}
  void popUpAgentSizeMenu(QPoint) override {}
  void setTransparencyMenuVisible(bool) override {}
  void checkMaxSizeMenu() override {}
  void PauseRec() override {}
  void ResumeRec() override {}
};

}  // namespace charwin

// Adds FrmAss, dressed in the settings' skin, with a skin record of its own and without the
// controller's menus; the assistant program replaces it with a factory that passes its own.
void addCharWinWindows(gui::WindowDirectory& directory);
