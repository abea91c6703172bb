// Switching users: the chosen per-user settings file replaces "VelAsst.ini" and the settings are
// reloaded.
#pragma once

#include <string>
#include <vector>

namespace core {

class App;

enum class UserSwitchResult {
  Switched,     // the settings were replaced and reloaded; the dialog closes
  NotSelected,  // no usable file was chosen; the dialog stays open
  Stopped,      // the user chose Abort in the error box; the dialog stays open
};

// What the "Change User" dialog shows when it opens.
struct UserChoice {
  std::string Label1;              // "The current user is <name>"
  std::vector<std::string> File1;  // the ".vla" files of the program folder
};
UserChoice userChoice(const App& app);

// Switches to the user whose file `chosen` (a name in the program folder, Windows-1252) names.
// "VelAsst.ini" is replaced through a temporary file and a rename, so it is never missing.
UserSwitchResult switchUser(App& app, const std::string& chosen);

}  // namespace core
