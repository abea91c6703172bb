// The menus' windows over the program's UI: named windows through the window layer's QtUi (loaded
// once, unloaded by name), the character window's calls on the loaded FrmAss. The controller form
// replaces the pad, the agent and the end of the program with its own where it has them.
#pragma once

#include <functional>

#include "controller/logic/TrayWindows.h"

namespace vel {
class Ui;
}
class FrmAss;

namespace controller {

class UiTrayWindows : public TrayWindows {
 public:
  explicit UiTrayWindows(vel::Ui& ui) : m_ui(ui) {}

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

  // What the controller form provides; each one left empty falls back as described.
  std::function<void(int)> resizeAgent;  // empty: there is no agent character to resize
  std::function<void()> startTutorial;   // empty: the input box waits until the user types
  std::function<void()> closePadForm;    // empty: the pad window is unloaded by name
  std::function<void()> openPadForm;     // empty: the pad window is shown by name
  std::function<void()> exitCommand;     // empty: asks nothing and ends the program
  std::function<void()> endProgram;      // empty: the application quits

 private:
  // The character window, loaded hidden when it is not loaded; null without a window layer.
  FrmAss* charWindow();

  vel::Ui& m_ui;
};

}  // namespace controller
