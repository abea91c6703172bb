// The choices a first run makes before the user has a settings file.
#include "core/FirstRun.h"

#include <filesystem>

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "core/Options.h"
#include "core/ReadWriteINI.h"
#include "core/SettingsFiles.h"

namespace core {

void SelectDefaultBrain(Options& options) {
  options.ScriptName = kDefaultBrainName;
  options.ScriptFile = kDefaultBrainFile;
  options.ScriptLanguage = kDefaultBrainLanguage;
}

namespace {

bool settingsFileExists() {
  bool haveFile = false;  // without a configuration folder there is no file to read either
  vel::skipFailure([&] { haveFile = std::filesystem::exists(settingsFilePath()); });
  return haveFile;
}

}  // namespace

void LoadStartupOptions() {
  const bool haveFile = settingsFileExists();
  ReadWriteINI::LoadOptions();
  if (haveFile) return;
  SelectDefaultBrain(app().options);
  // The assistant talks and shows its face out of the box; the settings it is given later decide
  // from then on.
  Options& options = app().options;
  options.MSVoice = true;
  options.FaceClass = kDefaultFaceClass;
  options.BGColor = "255255255";
  options.SkinSize = 1;
  // The names the first-run wizard gives when none is typed.
  options.UsersName = "User";
  options.VelsName = "Vel";
}

std::string StartupScriptFile() {
  return settingsFileExists() ? app().options.ScriptFile : kDefaultBrainFile;
}

}  // namespace core
