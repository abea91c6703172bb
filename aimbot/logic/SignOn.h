// The sign-on window's behaviour: what its load puts into the controls, the checks of Sign On,
// and the brain a sign-on uses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "aimbot/logic/BrainScan.h"
#include "aimbot/logic/CommandLine.h"

namespace aimbot {

// The brain list's help: what a brain script may do on the user's computer.
inline constexpr const char* kBrainTrustText =
    "A brain is a script that runs as you: it can read, write and delete your files (it cannot start "
    "programs or reach the network). Use only brains from people you trust.";

struct SignOnForm {
  std::string screenName, password;
  bool remember = false;
  std::vector<BrainPluginEntry> brains;
  int selected = -1;       // the brain shown as chosen; -1 for none
  std::string scriptFile;  // `Script` or "-sp:"
  bool noBrainMessage = false;
  bool signOnEnabled = true;
  std::string debugMessage;  // the "-debug" box; empty without the switch
  bool signOnNow = false;    // "-signon"

  static constexpr const char* kNoBrainText =
      "No brain files have been found. Brain projects must be saved in the same path as the Brivo Vel AIM Bot.";
};

// The load: the stored values (`SN`, the remembered password, `Rem`, `Script`), the command line
// and the brains of the program folder.
SignOnForm loadSignOn(const CommandLine& commandLine, const std::filesystem::path& programFolder,
                      const std::string& storedPassword);

// The message box of a Sign On that cannot go ahead; nothing when it can.
std::optional<std::string> signOnCheck(const std::string& screenName, const std::string& password);

// The script a sign-on runs: the chosen file when it exists in the folder, otherwise the first
// brain found (with a status line that says so), otherwise the chosen file still. A name that
// is not a bare file name never leaves the folder.
struct ScriptChoice {
  std::string path;  // the script's full path
  std::string note;  // the status line about a substitute; empty when none was needed
};
ScriptChoice chooseScript(const std::filesystem::path& programFolder, const std::string& scriptFile,
                          const std::vector<BrainPluginEntry>& brains);

}  // namespace aimbot
