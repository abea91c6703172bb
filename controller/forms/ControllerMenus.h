// What the controller form owns of its menus: the commands with their check marks, the tray icon,
// the pop-up menus and the compact menu window. The form forwards its tray and menu calls here,
// and the character window reaches the menus through it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "controller/forms/TrayIcon.h"
#include "controller/forms/UiTrayWindows.h"
#include "controller/logic/TrayMenuCommands.h"
#include "controller/logic/WindowSizeMenu.h"

namespace core {
class App;
}
namespace win {
class Launcher;
}
class frmMenuMode;

namespace controller {

class ControllerMenus : public QObject {
 public:
  // `programsFolder` holds VelAsst and its companion programs.
  ControllerMenus(core::App& app, win::Launcher& launcher, std::filesystem::path programsFolder,
                  QObject* parent = nullptr);
  ~ControllerMenus() override;

  UiTrayWindows windows;
  TrayMenuCommands commands;
  TrayIcon tray;

  // 1 when the desktop has a notification area.
  int TaskbarExists();
  // The main menu at a screen position (the character window's menu spot); the agent-size menu.
  void popUpMainMenu(QPoint screenPosition);
  void popUpAgentSizeMenu(QPoint screenPosition);
  void setTransparencyMenuVisible(bool visible) { commands.marks.transparencyVisible = visible; }
  void checkMaxSizeMenu() { commands.marks.windowSize = kMaxZoomItem; }
  // The transparency mark a command tag chose; -1 marks none.
  void markTransparency(int item);
  // Shows the compact menu window, creating it once.
  void showMenuMode();
  frmMenuMode* menuMode() const { return m_menuMode; }

 private:
  QMenu* mainMenu();

  core::App& m_app;
  QPointer<frmMenuMode> m_menuMode;
};

}  // namespace controller
