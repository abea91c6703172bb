// The start-up sequence.
#include "controller/logic/StartUp.h"

#include <filesystem>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "controller/logic/Autostart.h"
#include "controller/logic/CommandTags.h"
#include "controller/logic/ControllerHost.h"
#include "controller/logic/WelcomePage.h"
#include "core/App.h"
#include "core/AssistantAgentPlugins.h"
#include "core/AssistantDebugLog.h"
#include "core/FirstRun.h"
#include "core/SettingsFiles.h"
#include "core/Y2KFix.h"
#include "core/basCommon.h"
#include "platform/win/modRegistry.h"
#include "skills/AssistantAppointmentFile.h"

namespace controller {

const char* const kMsgAlreadyRunning =
    "Brivo Vel Assistant is already running. You should see a compture face icon in your system tray.  The "
    "system tray is located in the task bar by the clock, which is usually in the lower right hand corner of "
    "the screen. Simply click on the computer face icon and Vel will pop up.";
const char* const kMsgNotRestarted =
    "It appears that you did not restart your computer before running this program. You MUST restart your "
    "computer to make sure all of Vel's components are completely installed. If you continue with Vel now, the "
    "missing components will not work and will not be installed later. You should quit Vel now and restart "
    "your computer. Would you like to like this program to quit now so that you can restart your computer? "
    "(clicking no may make your Vel work improperly and will force you to reinstall)";
const char* const kTitleNotRestarted = "COMPUTER WAS NOT PROPERLY RESTARTED BEFORE RUNNING";
const char* const kMsgImproperShutdown =
    "Your computer or the Brivo Vel Assistant software was improperly shut down. If this is because Windows "
    "crashed or your computer was not shut down properly, then there is no cause for concern. If, however, Vel "
    "is crashing and you can't get it to start, a malfunctioning plug-in may be at fault. If this is the case "
    "you may wish to reconfigure Vel with different plugins. Would you like to reconfigure Vel? (You should only "
    "reconfigure Vel if Vel is inoperable.)";
const char* const kTitleImproperShutdown = "Improper Shutdown";
const char* const kMsgTutorial =
    "Would you like a 5 minute tutorial of Brivo Vel Assistant?  It will explain to you what Brivo Vel "
    "Assistant is and how you can use it.";
const char* const kMsgTutorialLater =
    "If you would like the tutorial later, right click on Vel and click on \"Tutorial\"";

namespace {

using vel::MsgButtons;
using vel::MsgIcon;
using vel::MsgResult;
using vel::skipFailure;

// Failures of the debug log are swallowed, so logging never stops the start-up.
void log(std::string_view line) {
  skipFailure([&] { Assistant::DebugLog(line); });
}

// The relative name resolves against the current folder, the one setFolders takes as the program
// folder. A filesystem error counts as no file.
bool shortcutListExists() {
  std::error_code error;
  return std::filesystem::exists("shortcut.dat", error);
}

// An installation waits for the computer to restart while the system's flag is there.
bool restartPending() {
  std::error_code error;
  // The flag path is held in Windows-1252 and converted to UTF-8 for the filesystem. An error
  // counts as no pending restart.
  return std::filesystem::exists(vel::cp1252ToUtf8(core::app().shared.RebootRequiredFlag), error);
}

MsgResult ask(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon,
              vel::MsgDefault defaultButton = vel::MsgDefault::First) {
  // If the box fails, every question is answered No.
  MsgResult answer = MsgResult::No;
  skipFailure([&] {
    vel::Ui& ui = core::app().ui();
    // The default button is passed only when it is not the first.
    answer = defaultButton == vel::MsgDefault::First
                 ? ui.messageBox(text, title, buttons, icon)
                 : ui.messageBox(text, title, buttons, icon, defaultButton);
  });
  return answer;
}

}  // namespace

bool hasSwitch(const std::string& commandLine, const char* name) {
  // Matches anywhere in the command line and ignores case, so "/x -Debug" contains "-debug".
  return vel::containsNoCase(commandLine, name);
}

StartOutcome StartUp::Form_Load(const std::string& commandLine) {
  // The later steps read their switches from this stored command line.
  m_commandLine = commandLine;
  // Runs first because VelDir is used by the hand-over check and every later step.
  setFolders();
  // Another instance takes the command line; a plain second start is told where the first one is.
  if (m_handOver && m_handOver(commandLine)) {
    // A command line holding "<" carries commands for the first instance, so no message is shown.
    if (!vel::contains(commandLine, "<")) ask(kMsgAlreadyRunning, kAppTitle, MsgButtons::Ok, MsgIcon::None);
    return StartOutcome::Ended;
  }
  markTransparency();
  skipFailure([] { core::Y2KFix::setDatePartOrderFromLocale(); });
  // Ended only when the user chose to quit to restart the computer.
  if (!firstRunOrImproperShutdown()) return StartOutcome::Ended;
  // Asked to end while a question or the wizard was up: the rest of the start-up is left out.
  if (m_host.endRequested()) return StartOutcome::Running;
  // Runs after the improper-shutdown check, because that check must read LastRun before it is set
  // to FALSE here.
  writeRunMarks();
  actOnSwitches();
  if (m_host.endRequested()) return StartOutcome::Running;
  // Ended comes after LastRun was set back to TRUE, so this quiet end does not count as improper.
  if (endsWithoutStartupAuto()) return StartOutcome::Ended;
  loadSettingsAndServices();
  recordProgramFolder();
  // This is checked again, not reused, so it reflects the file as it is after the setup windows
  // have run.
  m_firstRun = !shortcutListExists();
  // Every system this runs on counts as a later NT: layered windows and the NT help exist.
  core::app().shared.OSPlatform = "NT";
  log("More Configuration Loaded");
  showSplash();
  if (m_host.endRequested()) return StartOutcome::Running;
  trayAndAppointments();
  offerTutorial();
  if (m_host.endRequested()) return StartOutcome::Running;
  // The command line's own commands run before the brain script's load hook.
  m_commands.VelCommand(commandLine);
  m_commands.VelCommand("<script>script_load</script>");
  // StartupAuto may have been cleared by trayAndAppointments when there is no taskbar, and then
  // the compact menu window is shown here.
  if (!core::app().options.StartupAuto) skipFailure([&] { m_host.showWindow(vel::window::kFrmMenuMode); });
  skipFailure([&] { m_host.enableMonitor(); });
  return StartOutcome::Running;
}

void StartUp::setFolders() {
  auto& shared = core::app().shared;
  std::error_code error;
  std::string folder = vel::utf8ToCp1252(std::filesystem::current_path(error).string());
  // Ends the path with exactly one '/'. For example, "/opt/vel" becomes "/opt/vel/", and an empty
  // path after an error becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  shared.VelDir = folder;
  shared.SkinsFolder = folder + "skins/";
  shared.CharactersFolder = folder + "characters/";
}

// See-through windows are offered only where a compositing manager shows them as such; then the
// tray menu marks the stored opacity.
void StartUp::markTransparency() {
  auto& shared = core::app().shared;
  const std::string platform = basCommon::GetVersion32();
  const int major = basCommon::GetOSMajorVersion();
  // Only an NT platform with a major version above 4 is checked for see-through windows.
  if (platform != "NT" || major <= 4) return;
  shared.LayeredAvailable = m_host.layeredWindowsAvailable();
  if (!shared.LayeredAvailable) return;
  skipFailure([&] {
    const double n = vel::numberValue(modRegistry::GetRegSetting(
        core::kRegistryApplication, core::kRegistryConfigSection, "Transparency", "255"));
    // Values outside the 16-bit range leave the menu unmarked.
    if (n < -32768 || n > 32767) return;
    // Each step of 15 in opacity is one menu item. For example, 255 gives item 0 and 120 gives
    // (135)/15 = 9. A value of 0 gives 17, which is outside 0–9, so -1 marks nothing.
    const int64_t item = vel::roundHalfEven((255 - vel::roundHalfEven(n)) / 15.0);
    m_host.markTransparency(item >= 0 && item <= 9 ? static_cast<int>(item) : -1);
  });
}

// False when the user chose to quit so that the computer can be restarted.
bool StartUp::firstRunOrImproperShutdown() {
  auto& app = core::app();
  if (!shortcutListExists()) {
    // A start with the session skips the restart question, and so does an answer of No.
    if (!hasSwitch(m_commandLine, "-startup") && restartPending() &&
        ask(kMsgNotRestarted, kTitleNotRestarted, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes)
      return false;
    skipFailure([&] { m_host.showModal(vel::window::kFirstSetup); });
    // Cleared once the modal wizard has returned.
    app.shared.WizardRunning = false;
    skipFailure([&] { openWelcomePage(app); });
    return true;
  }
  // The default of TRUE means a missing mark counts as a clean end.
  const std::string last = modRegistry::GetRegSetting(kRunMarkApplication, "LastRun", "Successfull", "TRUE");
  // "-config" asks the reconfigure question even after a clean end.
  if (vel::toUpper(vel::trim(last)) == "FALSE" || hasSwitch(m_commandLine, "-config")) {
    // The second button, No, is the default, so reconfiguring needs a deliberate Yes.
    if (ask(kMsgImproperShutdown, kTitleImproperShutdown, MsgButtons::YesNo, MsgIcon::None,
            vel::MsgDefault::Second) == MsgResult::Yes)
      skipFailure([&] { m_host.showModal(vel::window::kFirstSetup); });
  }
  return true;
}

void StartUp::writeRunMarks() {
  core::app().shared.WizardRunning = false;
  // Both marks in one write, made in the background: a write of the store waits for the disk, and
  // only the next start reads the marks. A later write of the store waits for this one.
  skipFailure([] {
    // FALSE stays until Form_Unload writes TRUE, so a crash leaves FALSE for the next start to
    // find.
    modRegistry::SaveRegSettingsInBackground(
        kRunMarkApplication,
        {{"LastRun", "Successfull", "FALSE"}, {"LastStart", "DateTime", core::Y2KFix::Y2KNow()}});
  });
}

// "-setup", "-dde", "-debug"
void StartUp::actOnSwitches() {
  if (hasSwitch(m_commandLine, "-setup")) skipFailure([&] { m_host.showModal(vel::window::kFirstSetup); });
  // Link mode is 0 with "-dde" and 1 otherwise.
  skipFailure([&] { m_host.setLinkMode(hasSwitch(m_commandLine, "-dde") ? 0 : 1); });
  if (hasSwitch(m_commandLine, "-debug")) {
    core::app().shared.DebugMode = true;
    skipFailure([&] { m_host.showWindow(vel::window::kFrmDebug); });
    log("Debug Mode has been enabled");
  }
  // The agent control (Agent1) is made with the program's parts before the start-up runs (main.cpp).
}

// Started with the session while the user turned that off: ends at once, counted as a clean end.
bool StartUp::endsWithoutStartupAuto() {
  // Only a start with the session can end here.
  if (!hasSwitch(m_commandLine, "-startup")) return false;
  const std::string autoStart = modRegistry::GetRegSetting(
      core::kRegistryApplication, core::kRegistryConfigSection, "StartupAuto", "TRUE");
  // Only an explicit FALSE turns it off; a missing value counts as on.
  if (vel::toUpper(vel::trim(autoStart)) != "FALSE") return false;
  // This overwrites the FALSE that writeRunMarks wrote just before.
  skipFailure([] { modRegistry::SaveRegSetting(kRunMarkApplication, "LastRun", "Successfull", "TRUE"); });
  return true;
}

void StartUp::loadSettingsAndServices() {
  auto& app = core::app();
  // The options are loaded before anything below reads them, such as MSVoice.
  skipFailure([] { core::LoadStartupOptions(); });
  skipFailure([&] { Autostart::sync(); });
  log("Configuration Loaded");
  // Takes the current clipboard as seen before the monitor is enabled at the end of Form_Load.
  skipFailure([&] { m_host.rememberClipboard(); });
  skipFailure([&] { m_host.createBrain(); });
  log("Brain Loaded");
  if (app.options.MSVoice) {
    skipFailure([&] {
      if (const auto& voice = app.services.voice) voice->LoadSynthesis();
    });
    log("Voice has been loaded.");
  }
  if (app.shared.DebugMode) {
    log("Speech Recognition has been deactivated because of Debug mode.");
    // Turned off after the options are loaded, so debug mode overrides the stored setting for this
    // run.
    app.options.SREnabled = false;
  }
  app.shared.RemindersAllowed = true;
  skipFailure([] { Assistant::MakeAgentPlugins(); });
}

void StartUp::recordProgramFolder() {
  std::string folder = core::app().shared.VelDir;
  // Stored without its trailing '/', except when the folder is "/" itself.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Each key is written in its own trap, so one failing write does not stop the others.
  for (const char* application : {core::kRegistryApplication, kRunMarkApplication, "Brivo Vel Assistant 4.5"})
    skipFailure([&] { modRegistry::SaveRegSetting(application, "VelConfig", "VelDir", folder); });
}

void StartUp::showSplash() {
  // The start-up window is shown only when UpdateDB is set.
  if (core::app().options.UpdateDB) skipFailure([&] { m_host.showModal(vel::window::kFrmStartUp); });
  skipFailure([&] {
    if (const auto& window = core::app().services.charWindow) window->close();
  });
  log("Program Database Loaded");
}

void StartUp::trayAndAppointments() {
  bool tray = false;
  // A failing check counts as no taskbar.
  skipFailure([&] { tray = m_host.taskbarExists(); });
  if (tray)
    skipFailure([&] { m_host.GoSystemTray(); });
  else
    core::app().options.StartupAuto = false;
  log("System Tray Icon Created");
  skipFailure([] {
    std::string prefix;
    Assistant::SortCal(prefix);
  });
  // Checks the appointments once now instead of waiting for the timer's first tick.
  skipFailure([&] { m_host.Appointments_Timer(); });
  log("Appointments Checked");
}

void startIntroduction(core::CharacterWindow& window) {
  // The reply text is set before the tutorial starts.
  window.setReplyText("Starting Introduction.  Please wait...");
  window.startTutorial();
}

void StartUp::offerTutorial() {
  // Only a first run, with no shortcut list found, is offered the tutorial.
  if (!m_firstRun) return;
  if (ask(kMsgTutorial, kAppTitle, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
    skipFailure([&] {
      // Without a character window, a Yes answer does nothing.
      if (const auto& window = core::app().services.charWindow) startIntroduction(*window);
    });
  else
    ask(kMsgTutorialLater, kAppTitle, MsgButtons::Ok, MsgIcon::None);
}

}  // namespace controller
