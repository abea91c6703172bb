// Switching users.
#include "setup/logic/UserSwitch.h"

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "core/App.h"
#include "core/ReadWriteINI.h"
#include "core/SettingsFiles.h"

namespace core {

namespace {

// The chosen file when it is a plain name of more than four characters naming a file of the folder.
std::optional<std::filesystem::path> chosenFile(const App& app, const std::string& chosen) {
  if (chosen.size() <= 4 || chosen.find_first_of("/\\") != std::string::npos) return std::nullopt;
  std::filesystem::path file = programFolder(app) / vel::cp1252ToUtf8(chosen);
  if (!vel::isReadableFile(file)) return std::nullopt;
  return file;
}

}  // namespace

UserChoice userChoice(const App& app) {
  return {"The current user is " + app.options.UsersName, userSettingsFiles(programFolder(app))};
}

UserSwitchResult switchUser(App& app, const std::string& chosen) {
  auto file = chosenFile(app, chosen);
  if (!file) {
    app.ui().messageBox("You didn't select a different user", app.appTitle(), vel::MsgButtons::Ok,
                        vel::MsgIcon::None);
    return UserSwitchResult::NotSelected;
  }
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": frmUser.Command1_Click");
  if (!trap.run([&] { vel::writeFileAtomic(settingsFilePath(), vel::readWholeFile(*file)); }))
    return UserSwitchResult::Stopped;
  ReadWriteINI::LoadOptions();
  bool told = trap.run([&] {
    app.ui().messageBox("The current user has been changed to " + app.options.UsersName, app.appTitle(),
                        vel::MsgButtons::Ok, vel::MsgIcon::None);
  });
  return told ? UserSwitchResult::Switched : UserSwitchResult::Stopped;
}

}  // namespace core
