// The application object: the module-level state that the program's parts share, held in one
// place. The program creates one; every test creates a fresh one.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "base/Files.h"
#include "base/Ui.h"
#include "core/ConversationState.h"
#include "core/Options.h"
#include "core/Passwords.h"
#include "core/PipelineServices.h"
#include "core/RandomSource.h"
#include "core/Services.h"

namespace brain {
class Brain;
}
namespace script {
class ScriptControl;
}

namespace core {

// Flags and texts shared across modules; all start empty, false or 0 and none is saved.
struct SharedState {
  std::string VelDir;            // program folder, with a trailing separator
  std::string SkinsFolder;       // VelDir + "skins/"
  std::string CharactersFolder;  // VelDir + "characters/"
  std::array<std::string, 3> DatePartOrder{"MM", "DD", "YYYY"};
  std::string OSPlatform;  // "NT" on this system
  bool LayeredAvailable = false;
  bool DebugMode = false;
  bool RemindersAllowed = false;
  bool Speaking = false;
  bool SynthesisLoaded = false;
  bool DialogReading = false;
  bool CharWindowLoaded = false;
  bool FaceEngineFailed = false;
  bool Face3D = false;
  bool RegionMade = false;
  bool WizardRunning = false;        // the first-run wizard is open
  bool SkinRedrawBlocked = false;    // the skin layout does nothing while set
  bool DictationMode = false;        // recognised speech goes into the newest pad window
  bool OptionsOnSpeechPage = false;  // the options dialog opens on its speech page
  int16_t AutoRespondCount = 0;      // auto-respond countdown, in ticks of the character window's timer
  int32_t PeakLevel = 0;             // the loudest microphone level heard since the program started
  double IdleStart = 0;  // monotonic clock reading (seconds) when the quiet spell began, 0 when not started
  std::string Transcript;
  bool PadPreload = false;
  std::string PendingHelpProgram;
  std::string PendingHelpFile;
  std::string NumberToDial;
  std::string DialReply;
  // While a conversation turn answers: a call refused meanwhile leaves its reason here for the
  // turn's reply to tell, in place of the claim that the call was on its way.
  bool TurnAnswering = false;
  std::string RefusedCall;
  std::string AddEntryDate;           // the day the add-entry window adds to, "m/d/yyyy" as the book chose it
  std::string MissingDataFolderTold;  // the brain data folder last reported missing
  // The system's flag that an installed package needs a restart of the computer.
  std::string RebootRequiredFlag = "/run/reboot-required";
};

// The application key of this release's registry settings.
inline constexpr const char* kApplicationKey = "Brivo Vel Assistant 5.0";
// The web address that "<WEBADDRESS>" stands for, unless the settings name another.
inline constexpr const char* kDefaultWebAddress = "https://velasst.org/";

class App {
 public:
  explicit App(std::shared_ptr<vel::Ui> ui, std::string appTitle = "VelAsst");
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  vel::Ui& ui() { return *m_ui; }
  const std::string& appTitle() const { return m_appTitle; }

  SharedState shared;
  Options options;
  ConversationState conversation;
  FollowUps followUps;
  bool DiagnosticsMode = false;
  bool Responding = false;    // a GetResponse call is running
  int channelInputDepth = 0;  // text from the command channel is being answered (core::ChannelInput)
  RandomSource random;
  // Told when typing starts the quiet spell afresh (IdleStart back to 0): the idle-remark timer,
  // resting until the spell is long enough for a remark, goes back to its beat.
  std::function<void()> idleRestarted;
  // The local wall-clock time; tests replace it to run on a fixed day and time.
  std::function<std::tm()> localNow = systemLocalNow;

  static std::tm systemLocalNow();
  Services services;
  Passwords passwords;
  // The brain script's text, read from disk again only when the file changed.
  vel::CachedFile brainScriptFile;

  // The brain object, the script host of the brain script, the skills and the command-tag
  // interpreter. Using one that was not provided fails with error 91, as a call on an object
  // that could not be created does.
  brain::Brain& brain();
  script::ScriptControl& VelScript();
  SkillServices& skills();
  CommandSink& commands();
  void setBrain(std::shared_ptr<brain::Brain> brain) { m_brain = std::move(brain); }
  void setVelScript(std::shared_ptr<script::ScriptControl> host) { m_velScript = std::move(host); }
  void setSkills(std::shared_ptr<SkillServices> skills) { m_skills = std::move(skills); }
  void setCommands(std::shared_ptr<CommandSink> commands) { m_commands = std::move(commands); }

  // The address that "<WEBADDRESS>" stands for.
  std::string webAddress() const;

 private:
  std::shared_ptr<vel::Ui> m_ui;
  std::string m_appTitle;
  std::shared_ptr<brain::Brain> m_brain;
  std::shared_ptr<script::ScriptControl> m_velScript;
  std::shared_ptr<SkillServices> m_skills;
  std::shared_ptr<CommandSink> m_commands;
  App* m_previous;
};

// The application object of this process; the most recently created one that still lives.
// Calling it while none exists is a programming error and aborts.
App& app();

}  // namespace core
