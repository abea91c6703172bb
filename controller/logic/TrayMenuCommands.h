// The commands of the controller's menus: the tray menu, its transparency and window-size items
// and the agent-size menu. No command lets a failure escape: a failure is logged through the debug
// log (and the controller's log category) and the program goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "controller/logic/TrayMenu.h"

namespace core {
class App;
}
namespace win {
class Launcher;
}

namespace controller {

class TrayWindows;

class TrayMenuCommands {
 public:
  // `programsFolder` is where VelAsst lies, and with it the companion programs VelAimBot and
  // VelBrainEditor.
  TrayMenuCommands(core::App& app, TrayWindows& windows, win::Launcher& launcher,
                   std::filesystem::path programsFolder);

  // The check marks and visibility the menus show.
  TrayMenuMarks marks;
  MenuItem mainMenu() const { return mnuPopUp(marks); }
  MenuItem agentSizeMenu() const { return mnuPopUp2(marks); }

  // Runs the command of the item with that id (from either menu). False when no item has that id.
  bool run(const std::string& id);

  // The tray menu or its " Window Size" sub-menu is opening: the window-size mark follows SkinSize.
  void mnuPopUp_Click();
  void mnuSize_Click() { mnuPopUp_Click(); }

  void mnuReadDoc_Click();
  void mnuAppointments_Click();
  void mnuAddress_Click();
  void mnuAIM_Click();
  void mnuWordNet_Click();
  void mnuChangeUser_Click();
  void mnuViewConversation_Click();
  void mnuGenOptions_Click();
  void mnuBrainEdit_Click();
  void mnuLearnTextFile_Click();
  void mnuTran_Click(int16_t Index);
  void mnuWindowSize_Click(int index);  // mnu50_Click ... mnuMaxZoom_Click
  void mnuHelp2_Click();
  // The tutorial; the compact menu window's button leaves out the welcome page.
  void mnuTut_Click() { Tutorial(true); }
  void Tutorial(bool openWelcomePage);
  void mnuAbout_Click();
  // Hands over to the controller's exit command, which asks first.
  void mnuExit_Click();
  void mnuAgentSize_Click(int16_t Index);

  // The address of the online help page.
  std::string helpAddress() const;

  // True when `path` (a file name that may hold the wildcards * and ?) matches a normal file: not a
  // folder and not a hidden (dot) file; letter case is not regarded. False for the empty text.
  static bool FileExists(const std::string& path);

 private:
  // Runs a whole handler, or one statement of a handler that passes over its failures: a failure
  // that reaches here is logged and what was run ends.
  void guard(const char* place, const std::function<void()>& body);
  void startCompanion(const char* place, const char* program, const char* purpose);

  core::App& m_app;
  TrayWindows& m_windows;
  win::Launcher& m_launcher;
  std::filesystem::path m_programsFolder;
};

// Logs a failure of a handler that is being passed over: the debug log in debug mode and the
// controller's log category. Never fails itself. Call only from inside a catch block.
void logHandlerFailure(const std::string& place);

// Runs a handler of a menu, a button or the tray icon; a failure that reaches here is logged under
// `place` and the program goes on.
void runHandler(const std::string& place, const std::function<void()>& handler);

}  // namespace controller
