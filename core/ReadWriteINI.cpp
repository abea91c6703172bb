// The settings loader.
#include "core/ReadWriteINI.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <variant>
#include <vector>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/SettingValues.h"
#include "core/SettingsFiles.h"
#include "platform/win/IniFile.h"
#include "platform/win/modRegistry.h"

namespace ReadWriteINI {

namespace {

namespace fs = std::filesystem;
using core::Options;

using Member = std::variant<std::string Options::*, bool Options::*, int16_t Options::*, float Options::*>;

struct Field {
  const char* key;
  Member member;
  bool userText = false;  // typed by the user and echoed in replies: read as text only, never a tag
};

// The keys of the file in the order they are read.
const Field kFields[] = {
    {"UsersName", &Options::UsersName, true},
    {"VelsName", &Options::VelsName, true},
    {"FaceClass", &Options::FaceClass},
    {"IntroBMP", &Options::IntroBMP},
    {"FacePrvw", &Options::FacePrvw},
    {"BGColor", &Options::BGColor},
    {"ModemPort", &Options::ModemPort},
    {"ScriptName", &Options::ScriptName},
    {"ScriptFile", &Options::ScriptFile},
    {"ScriptLanguage", &Options::ScriptLanguage},
    {"UpdateDB", &Options::UpdateDB},
    {"SayGreeting", &Options::SayGreeting},
    {"TheGreeting", &Options::TheGreeting},
    {"SayDate", &Options::SayDate},
    {"SayTime", &Options::SayTime},
    {"MSVoice", &Options::MSVoice},
    {"AgentChar", &Options::AgentChar},
    {"LearnLevel", &Options::LearnLevel},
    {"SkinSize", &Options::SkinSize},
    {"SREnabled", &Options::SREnabled},
    {"AlwaysOnTop", &Options::AlwaysOnTop},
    {"VulgarFilter", &Options::VulgarFilter},
    {"DisappearAfterRun", &Options::DisappearAfterRun},
    {"SkinINI", &Options::SkinINI},
    {"myWebVelUser", &Options::myWebVelUser},
    {"myWebVelPass", &Options::myWebVelPass},
    {"PopUser", &Options::PopUser},
    {"PopServer", &Options::PopServer},
    {"PopPass", &Options::PopPass},
    {"PopEnabled", &Options::PopEnabled},
    {"PopPlainLogin", &Options::PopPlainLogin},
};

// One key of the loaded file, as GetFromINI gives it.
std::string readKey(const win::IniFile& ini, std::string_view key) {
  std::string value = ini.value(core::kSettingsSection, key).value_or("");
  if (value.size() > win::kProfileBufferSize - 1) value.resize(win::kProfileBufferSize - 1);
  return value;
}

// Stores the text into the field by the rule of the field's type.
void assign(Options& options, const Member& member, const std::string& text) {
  std::visit(
      [&](auto pointer) {
        using T = std::remove_reference_t<decltype(options.*pointer)>;
        if constexpr (std::is_same_v<T, std::string>) {
          options.*pointer = text;
        } else if constexpr (std::is_same_v<T, bool>) {
          options.*pointer = vel::isTrueText(text);
        } else if constexpr (std::is_same_v<T, int16_t>) {
          options.*pointer = core::toInteger16(vel::numberValue(vel::toUpper(vel::trim(text))));
        } else {
          options.*pointer = core::toSingle(vel::numberValue(vel::toUpper(vel::trim(text))));
        }
      },
      member);
}

bool registrySwitch(const char* key, const char* defaultValue) {
  return vel::isTrueText(modRegistry::GetRegSetting(core::kRegistryApplication, core::kRegistryConfigSection,
                                                    key, defaultValue));
}

// Blanks the password in the file when the file holds exactly that value.
void blankPasswordIn(const fs::path& file, const char* key, const std::string& value) {
  vel::skipFailure([&] {
    if (!fs::exists(file)) return;
    win::IniFile::update(file, [&](win::IniFile& ini) {
      if (ini.value(core::kSettingsSection, key) != value) return false;
      ini.setValue(core::kSettingsSection, key, "");
      return true;
    });
  });
}

// A password still found in the settings file (written by an older installation) moves into the
// secret store and is blanked in the files.
std::string loadPassword(core::App& app, const fs::path& file, const char* key, const std::string& inFile) {
  const std::string& user = app.options.UsersName;
  if (app.passwords.remember(user, key, inFile, app.ui(), app.appTitle())) {
    blankPasswordIn(file, key, inFile);
    blankPasswordIn(core::userSettingsPath(app, user), key, inFile);
  }
  return inFile;
}

// Lets other handlers run for the settle time, sleeping 10 ms between turns; the last sleep is only
// what is left of the time, so the wait ends when the time is up rather than up to a sleep later.
void settle(core::Services& services) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + services.settingsSettleTime;
  constexpr Clock::duration kTurn = std::chrono::milliseconds(10);
  // At least one turn, however late the wait starts.
  do {
    std::this_thread::sleep_for(
        std::clamp<Clock::duration>(until - Clock::now(), Clock::duration::zero(), kTurn));
    if (services.events) services.events->doEvents();
  } while (Clock::now() < until);
}

}  // namespace

std::string GetFromINI(std::string_view section, std::string_view key, const std::string& file) {
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": ReadWriteINI.GetFromINI");
  std::string result;
  trap.run([&] { result = win::GetPrivateProfileStringA(section, key, "", win::kProfileBufferSize, file); });
  return result;
}

void LoadOptions() {
  core::App& app = core::app();
  Options& options = app.options;
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": ReadWriteINI.LoadOptions");
  options.StartupAuto = registrySwitch("StartupAuto", "");
  fs::path file;  // stays empty, and every key reads as missing, without a configuration folder
  vel::skipFailure([&] { file = core::settingsFilePath(); });
  win::IniFile ini = win::IniFile::load(file);
  for (const Field& field : kFields)
    if (!trap.run([&] {
          const std::string text = readKey(ini, field.key);
          assign(options, field.member, field.userText ? vel::neutralizeUserText(text) : text);
        }))
      return;
  // A password kept in the secret store is asked for now and collected after the wait below (or
  // when loading stops early), so the store answers while the wait goes on.
  struct PendingPasswords {
    Options& options;
    std::vector<std::pair<std::string Options::*, std::function<std::string()>>> asked;
    void collect() {
      for (auto& entry : asked) vel::skipFailure([&] { options.*entry.first = entry.second(); });
      asked.clear();
    }
    ~PendingPasswords() { collect(); }
  } pending{options, {}};
  for (auto member : {&Options::myWebVelPass, &Options::PopPass}) {
    const char* key = member == &Options::PopPass ? "PopPass" : "myWebVelPass";
    if (!trap.run([&] {
          if ((options.*member).empty())
            pending.asked.emplace_back(member, app.passwords.recallLater(options.UsersName, key));
          else
            options.*member = loadPassword(app, file, key, options.*member);
        }))
      return;
  }
  bool mailOk = trap.run([&] {
    if (auto& mail = app.services.mailCheck) options.PopEnabled ? mail->enableCheck() : mail->unloadCheck();
  });
  if (!mailOk) return;
  bool voiceOk = trap.run([&] {
    if (auto& speech = app.services.speech)
      speech->SetStringProperty(core::CSPEngine, readKey(ini, "VoiceName"));
  });
  if (!voiceOk) return;
  options.ReadClipboard = registrySwitch("ReadClipboard", "FALSE");
  options.ReadDialog = registrySwitch("ReadDialog", "FALSE");
  settle(app.services);
  pending.collect();
  trap.run([&] {
    options.myWebVelEnabled = vel::isTrueText(readKey(win::IniFile::load(file), "myWebVelEnabled"));
  });
}

std::string GetEntryFromString(std::string_view text, std::string_view key) {
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": ReadWriteINI.GetEntryFromString");
  std::string result;
  trap.run([&] {
    if (text.size() > 32767) throw vel::VelError(vel::kErrOverflow, "Overflow");
    size_t start = vel::inStrNoCase(text, key);
    if (start == 0) return;
    size_t valueStart = start - 1 + key.size();
    size_t lineEnd = text.find_first_of("\r\n", start - 1);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    if (lineEnd < valueStart) lineEnd = valueStart;
    result = vel::trim(text.substr(valueStart, lineEnd - valueStart));
  });
  return result;
}

}  // namespace ReadWriteINI
