// Switching users.
#include "setup/logic/UserSwitch.h"

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"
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

// A settings file holds the program's section; any other file copied over the settings would
// lose them all.
bool isSettingsText(std::string_view text) {
  for (const auto& line : vel::splitLines(text))
    if (vel::equalsNoCase(vel::trim(line), "[Brivo Vel Assistant]")) return true;
  return false;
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
  auto text = vel::tryReadWholeFile(*file);
  if (!text || !isSettingsText(*text)) {
    app.ui().messageBox("The file " + chosen + " holds no user settings, so the user was not changed.",
                        app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    return UserSwitchResult::NotSelected;
  }
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": frmUser.Command1_Click");
  if (!trap.run([&] { vel::writeFileAtomic(settingsFilePath(), *text); })) return UserSwitchResult::Stopped;
  ReadWriteINI::LoadOptions();
  bool told = trap.run([&] {
    app.ui().messageBox("The current user has been changed to " + app.options.UsersName, app.appTitle(),
                        vel::MsgButtons::Ok, vel::MsgIcon::None);
  });
  return told ? UserSwitchResult::Switched : UserSwitchResult::Stopped;
}

}  // namespace core
