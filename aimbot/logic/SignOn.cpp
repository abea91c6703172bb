// The sign-on window's load and checks.
#include "aimbot/logic/SignOn.h"

#include "aimbot/logic/BotSettings.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace aimbot {

// Stored values load first; the "-sn:", "-pw:" and "-sp:" switches then override them, whatever
// was stored.
SignOnForm loadSignOn(const CommandLine& commandLine, const std::filesystem::path& programFolder,
                      const std::string& storedPassword) {
  SignOnForm form;
  form.screenName = settings::get("SN");
  form.password = storedPassword;
  form.remember = settings::get("Rem") == "True";
  if (auto sn = commandLine.value("-sn:")) form.screenName = *sn;
  if (auto pw = commandLine.value("-pw:")) form.password = *pw;
  form.brains = scanBrains(programFolder);
  form.scriptFile = settings::get("Script");
  // With no stored script, the installed name is chosen only when the default is absent from the
  // scan and the installed one is present; otherwise the default stays, even when neither exists.
  if (form.scriptFile.empty())
    form.scriptFile =
        findBrain(form.brains, kDefaultScript) < 0 && findBrain(form.brains, kInstalledScript) >= 0
            ? kInstalledScript
            : kDefaultScript;
  if (auto sp = commandLine.value("-sp:")) form.scriptFile = *sp;
  // Sign-on is turned off only when no brain was found and the command line is under 10
  // characters.
  if (form.brains.empty() && commandLine.line().size() < 10) {
    form.noBrainMessage = true;
    form.signOnEnabled = false;
  }
  // Looked up after "-sp:" so the selection follows the final script name.
  form.selected = findBrain(form.brains, form.scriptFile);
  if (commandLine.has("-debug"))
    form.debugMessage = commandLine.masked() + "\r\n\r\n" + (programFolder / form.scriptFile).string();
  form.signOnNow = commandLine.has("-signon");
  return form;
}

std::optional<std::string> signOnCheck(const std::string& screenName, const std::string& password) {
  if (screenName.empty()) return "You must enter a screen name.";
  if (password.empty()) return "You must enter a password.";
  return std::nullopt;
}

ScriptChoice chooseScript(const std::filesystem::path& programFolder, const std::string& scriptFile,
                          const std::vector<BrainPluginEntry>& brains) {
  // Only a file of the program folder itself can be the script.
  const auto found = vel::bareFileIn(programFolder, scriptFile);
  std::error_code error;
  // The error_code overload makes a filesystem failure count as not found instead of throwing.
  if (found && std::filesystem::is_regular_file(*found, error)) return {found->string(), {}};
  // With no brain to fall back on, the chosen name is used as is and no note is given.
  if (brains.empty()) return {(programFolder / scriptFile).string(), {}};
  return {(programFolder / brains.front().file).string(),
          "The brain script " + (scriptFile.empty() ? std::string("(none)") : scriptFile) +
              " was not found, so the brain " + brains.front().name + " (" + brains.front().file +
              ") answers instead."};
}

}  // namespace aimbot
