// The first-run wizard without its window.
#include "setup/logic/FirstSetupWriter.h"

#include "base/Text.h"
#include "base/UserText.h"
#include "core/App.h"
#include "core/SettingsFiles.h"
#include "platform/win/modRegistry.h"
#include "setup/logic/OptionsWriter.h"

namespace setup {

// Shown above the text from recognitionNotes on the wizard's recognition page.
const char* const kRecognitionIntro =
    "In order to setup speech recognition you must first setup your microphone properly, and then make sure "
    "the computer can hear your voice clearly.";

std::string recognitionNotes(const std::string& assistantName) {
  // A blank or whitespace-only name falls back to "Vel". Otherwise the trimmed name is used in all
  // three places the notes name the assistant.
  const std::string name = vel::trim(assistantName).empty() ? std::string("Vel") : vel::trim(assistantName);
  return "The microphone is set up in your desktop's sound settings, not by " + name +
         ": choose your microphone as the input device there and set its level so that normal speech fills "
         "about half of the meter. " +
         name +
         "'s speech recognition engine needs no voice training. Speech recognition is switched off for now; "
         "once your microphone is set up, switch it on in " +
         name + "'s options (Speech page, \"Use Speech Recognition\").";
}

namespace {

// A registry application name kept apart from core::kRegistryApplication; only the plug-in's
// last-update value is written under it.
constexpr const char* kOldApplication = "Brivo Vel Assistant 4.0";

// Gives the trimmed text, or the fallback when trimming leaves nothing.
std::string orDefault(const std::string& text, const char* fallback) {
  std::string trimmed = vel::trim(text);
  return trimmed.empty() ? fallback : trimmed;
}

}  // namespace

void writeFreshRegistryValues() {
  // The value is written empty rather than deleted.
  modRegistry::SaveRegSetting(kOldApplication, "myWebVel", "LastUpdate", "");
  // Top and Left of 0 put the character window at the top left of the screen.
  modRegistry::SaveRegSetting(core::kRegistryApplication, "VelPos", "Top", "0");
  modRegistry::SaveRegSetting(core::kRegistryApplication, "VelPos", "Left", "0");
  modRegistry::SaveRegSetting(core::kRegistryApplication, "VelPos", "WindowState", "1");
}

void writeStartWithSession() {
  // Written as the text "TRUE" under the shared configuration section.
  modRegistry::SaveRegSetting(core::kRegistryApplication, core::kRegistryConfigSection, "StartupAuto",
                              "TRUE");
}

std::string gatheredUserName(const std::string& text) {
  // Trims, falls back to "User", then neutralizes. writeFirstSetup uses this same function for the
  // password's owner and for the user file's name, so all three agree.
  return vel::neutralizeUserText(orDefault(text, "User"));
}

std::vector<std::pair<const char*, std::string>> firstSetupKeys(const FirstSetupAnswers& a,
                                                                const core::Options& o) {
  // Only the trimmed lengths decide myWebVelEnabled below. A three-letter user name leaves it
  // "FALSE" even with a long password.
  const std::string user = vel::trim(a.webUser), pass = vel::trim(a.WebPass);
  const std::string greeting = vel::trim(a.Text3);
  // Some values are fixed whatever the options hold (modem port 2, learn level 25, recognition
  // off, skin size 1), while face, skin, script and background are copied from the options
  // unchanged. A greeting shorter than two characters after trimming becomes kShortGreeting, and
  // the password key is always empty.
  return {{"UsersName", gatheredUserName(a.Text1)},
          {"VelsName", vel::neutralizeUserText(orDefault(a.Text2, "Vel"))},
          {"ModemPort", "2"},
          {"UpdateDB", "TRUE"},
          {"SayGreeting", "TRUE"},
          {"TheGreeting", greeting.size() < 2 ? kShortGreeting : greeting},
          {"SayDate", "TRUE"},
          {"SayTime", "TRUE"},
          {"MSVoice", "TRUE"},
          {"LearnLevel", "25"},
          {"SREnabled", "FALSE"},
          {"AlwaysOnTop", "FALSE"},
          {"FaceClass", o.FaceClass},
          {"IntroBMP", o.IntroBMP},
          {"BGColor", o.BGColor},
          {"FacePrvw", o.FacePrvw},
          {"VulgarFilter", a.Check7 == 1 ? "TRUE" : "FALSE"},
          {"ScriptName", o.ScriptName},
          {"ScriptFile", o.ScriptFile},
          {"ScriptLanguage", o.ScriptLanguage},
          {"DisappearAfterRun", "FALSE"},
          {"SkinINI", o.SkinINI},
          {"SkinSize", "1"},
          {"myWebVelEnabled", user.size() >= 4 && pass.size() >= 4 ? "TRUE" : "FALSE"},
          {"myWebVelUser", user},
          {"myWebVelPass", ""},
          {"AgentChar", o.AgentChar ? "True" : "False"},
          {"VoiceName", a.voice}};
}

bool writeFirstSetup(core::App& app, const FirstSetupAnswers& answers) {
  // The keys are built once, and the same list goes to both files.
  const auto keys = firstSetupKeys(answers, app.options);
  const std::string user = gatheredUserName(answers.Text1);
  // The password is stored before either file is written, so it is kept even when a write then
  // fails.
  app.passwords.remember(user, "myWebVelPass", vel::trim(answers.WebPass), app.ui(), app.appTitle());
  // The shared settings file comes first; when it fails, the user file is not attempted and false
  // is returned.
  if (!core::writeSettingsKeys(
          app, [] { return core::settingsFilePath(); }, keys))
    return false;
  // The user file's result alone decides the return once the shared file is written.
  return core::writeSettingsKeys(
      app, [&] { return core::userSettingsPath(app, user); }, keys);
}

}  // namespace setup
