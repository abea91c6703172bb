// What the character window asks of the rest of the program: the controller's menus and the
// speech recogniser. The controller implements it; tests record the calls.
#pragma once

#include <QPoint>

namespace charwin {

class WindowServices {
 public:
  virtual ~WindowServices() = default;
  // Pops up the main menu (the notification-area menu) at a screen position.
  virtual void popUpMainMenu(QPoint screenPosition) = 0;
  // Pops up the agent-size menu at a screen position.
  virtual void popUpAgentSizeMenu(QPoint screenPosition) = 0;
  // Shows or hides the "Window Transparency" menu item.
  virtual void setTransparencyMenuVisible(bool visible) = 0;
  // Puts the "Window Size" menu's check mark on "Max Size" alone.
  virtual void checkMaxSizeMenu() = 0;
  // Pauses and resumes listening for speech.
  virtual void PauseRec() = 0;
  virtual void ResumeRec() = 0;
};

// Stands in where there is no controller (developer tools, benchmarks): nothing happens.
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
