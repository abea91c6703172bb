// The program's menus, composed once: the commands with their check marks over the headless menu
// descriptions, the tray icon, the pop-up menus rendered from those descriptions and the compact
// menu window. It is the program's menu service: windows reach the menus through it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>

#include "controller/forms/TrayIcon.h"
#include "controller/logic/TrayMenuCommands.h"
#include "controller/logic/TrayWindows.h"
#include "controller/logic/WindowSizeMenu.h"
#include "core/ProgramServices.h"

namespace core {
class App;
}
namespace win {
class Launcher;
}
class frmMenuMode;

namespace controller {

class ControllerMenus : public QObject, public core::ProgramMenus {
 public:
  // `windows` are the program's windows as the commands reach them; `programsFolder` holds VelAsst
  // and its companion programs; `showCharWindow` is the tray icon's left click (without one, the
  // character window is shown by name).
  ControllerMenus(core::App& app, TrayWindows& windows, win::Launcher& launcher,
                  std::filesystem::path programsFolder, std::function<void()> showCharWindow = {},
                  QObject* parent = nullptr);
  ~ControllerMenus() override;

  TrayMenuCommands commands;
  // The program's windows as the commands reach them.
  TrayWindows& windows() { return m_windows; }
  TrayIcon tray;

  // 1 when the desktop has a notification area.
  int TaskbarExists();
  // The main menu at a screen position (the character window's menu spot); the agent-size menu.
  void popUpMainMenu(QPoint screenPosition);
  void popUpAgentSizeMenu(QPoint screenPosition);
  // The main menu built afresh, its check marks set; the caller owns it.
  QMenu* mainMenu();

  // ProgramMenus.
  void popUpMainMenu(int x, int y) override { popUpMainMenu(QPoint(x, y)); }
  void popUpAgentSizeMenu(int x, int y) override { popUpAgentSizeMenu(QPoint(x, y)); }
  void resetAgentSizeMenu() override { commands.marks.agentSize = 0; }
  void setTransparencyMenuVisible(bool visible) override { commands.marks.transparencyVisible = visible; }
  void checkMaxSizeMenu() override { commands.marks.windowSize = kMaxZoomItem; }
  // The transparency mark a command tag chose; -1 marks none.
  void markTransparency(int item);
  // Shows the compact menu window, creating it once.
  void showMenuMode();
  frmMenuMode* menuMode() const { return m_menuMode; }

 private:
  core::App& m_app;
  TrayWindows& m_windows;
  QPointer<frmMenuMode> m_menuMode;
};

}  // namespace controller
