// Starting the suite's companion programs.
#include "core/CompanionPrograms.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "base/Encoding.h"
#include "base/Ui.h"
#include "core/App.h"
#include "core/SettingsFiles.h"
#include "platform/win/Launcher.h"

namespace core {

namespace fs = std::filesystem;

bool startCompanion(App& app, win::Launcher& launcher, const fs::path& programsFolder, const char* program,
                    const char* purpose) {
  const fs::path path = programsFolder / program;
  std::error_code ec;
  const std::string title = app.appTitle();
  // The program must be a regular file this process may execute; otherwise the user is told where
  // it belongs and nothing is started.
  if (!fs::is_regular_file(path, ec) || ::access(path.c_str(), X_OK) != 0) {
    app.ui().messageBox(std::string("The ") + purpose + " (" + program +
                            ") is not installed yet. It belongs beside " + "VelAsst in " +
                            vel::utf8ToCp1252(programsFolder.string()) + ".",
                        title, vel::MsgButtons::Ok, vel::MsgIcon::Information);
    return false;
  }
  // It starts with no arguments and the program folder as its work folder.
  if (launcher.startProgram(path.string(), {}, programFolder(app).string())) return true;
  // A start that fails, or a launcher that declines it, ends in this warning.
  app.ui().messageBox(std::string("The ") + purpose + " (" + program + ") could not be started.", title,
                      vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  return false;
}

}  // namespace core
