// The start-up sequence and the shutdown, with the windows recorded.
#include "controller/logic/StartUp.h"
#include "base/Encoding.h"
#include "base/Text.h"
#include "controller/logic/Autostart.h"
#include "controller/logic/Shutdown.h"
#include "controller/logic/WelcomePage.h"
#include "core/SettingsFiles.h"
#include "skills/AssistantLaunch.h"
#include "skills/SkillChain.h"
#include "tests/controller/logic/ControllerFixture.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/StandInOpener.h"

namespace controller_test {
namespace {

using controller::StartOutcome;
using vel::MsgResult;

// Fixture for the start-up tests. Each test begins with a shortcut marker file, a brain script
// whose load and unload functions return speech, and a settings file that points at that script.
class StartUpTest : public ControllerTest {
 protected:
  StartUpTest() {
    // The marker's presence keeps a start out of the first-run path. The first-run tests remove it
    // to enter that path.
    vel::writeFileAtomic(folder.path() / "shortcut.dat", "");
    // What these two functions return is what the tests later find as "SpeakVel loaded" after a
    // start and "SpeakVel bye" during shutdown.
    writeScript(
        "Function script_load()\n script_load = \"<SPEAK>loaded</SPEAK>\"\nEnd Function\n"
        "Function script_unload()\n script_unload = \"<SPEAK>bye</SPEAK>\"\nEnd Function\n");
    // The settings folder may not exist yet, so it is created before the atomic write into it.
    std::filesystem::create_directories(core::settingsFilePath().parent_path());
    vel::writeFileAtomic(core::settingsFilePath(),
                         "[Brivo Vel Assistant]\r\nScriptFile=brain.bvp\r\nScriptLanguage=VBScript\r\n");
  }

  // Builds a new StartUp for every call. Its hand-over callback records the command line and
  // returns otherInstance, so passing true makes this start act as a second instance, which ends
  // the start. The lambda captures by reference and only lives for this call.
  StartOutcome start(const std::string& commandLine, bool otherInstance = false) {
    controller::StartUp startUp(host, commands, [&](const std::string& line) {
      handedOver.push_back(line);
      return otherInstance;
    });
    return startUp.Form_Load(commandLine);
  }
  // Reads back a stored setting so a test can check what a start or a shutdown wrote.
  static std::string reg(const char* application, const char* section, const char* key) {
    return modRegistry::GetRegSetting(application, section, key);
  }
  // Message box texts in the order they were shown, so a whole run of questions can be compared at
  // once.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui->boxes) texts.push_back(box.text);
    return texts;
  }

  // Every line handed to another instance, newest last. It is kept across the several starts
  // within one test.
  std::vector<std::string> handedOver;
};

// host.at gives the recorded position of a call, so each named step must come strictly after the
// one before it.
TEST_F(StartUpTest, APlainStartRunsEveryStepInOrder) {
  EXPECT_EQ(start(""), StartOutcome::Running);
  const std::vector<std::string> order = {"setLinkMode 1",          "rememberClipboard",  "createBrain",
                                          "closeCharWindow",        "Appointments_Timer", "SpeakVel loaded",
                                          "showWindow frmMenuMode", "enableMonitor"};
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(host.at(order[i - 1]), host.at(order[i])) << order[i];
  EXPECT_TRUE(ui->boxes.empty());
  // A start sets the run mark to FALSE, and only a completed shutdown sets it to TRUE. A start
  // that never ends cleanly therefore leaves FALSE, and the next start reads that.
  EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "FALSE");
  EXPECT_FALSE(reg(controller::kRunMarkApplication, "LastStart", "DateTime").empty());
  // The stored folder has no trailing slash, but the shared value always ends in one.
  EXPECT_EQ(reg(core::kRegistryApplication, "VelConfig", "VelDir") + "/", app.shared.VelDir);
  EXPECT_EQ(app.shared.VelDir, folder.path().string() + "/");
  EXPECT_EQ(app.shared.SkinsFolder, app.shared.VelDir + "skins/");
  EXPECT_TRUE(app.shared.RemindersAllowed);
  EXPECT_EQ(app.shared.OSPlatform, "NT");
}

// Both cases hand over their line and end without a single host call. An empty line shows the
// already-running message, while a line with content is passed over silently.
TEST_F(StartUpTest, ASecondStartHandsItsCommandLineOver) {
  struct Case {
    const char* commandLine;
    size_t boxes;
  };
  for (const Case& c : {Case{"", 1}, Case{"<SPEAK>hi</SPEAK>", 0}}) {
    ui->boxes.clear();
    host.calls.clear();
    EXPECT_EQ(start(c.commandLine, true), StartOutcome::Ended);
    EXPECT_EQ(handedOver.back(), c.commandLine);
    ASSERT_EQ(ui->boxes.size(), c.boxes);
    if (c.boxes) EXPECT_EQ(ui->boxes[0].text, controller::kMsgAlreadyRunning);
    EXPECT_TRUE(host.calls.empty());
    // An ended second start writes no run mark, so it cannot look like an unclean end of the
    // running instance.
    EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "");
  }
}

// Removing the marker makes this a first run, which brings the tutorial questions and the
// FirstSetup wizard.
TEST_F(StartUpTest, FirstRunQuestions) {
  std::filesystem::remove(folder.path() / "shortcut.dat");
  // Without a restart pending the wizard comes first.
  app.shared.RebootRequiredFlag = vel::utf8ToCp1252((folder.path() / "reboot-required").string());
  ui->answers = {MsgResult::No};
  EXPECT_EQ(start(""), StartOutcome::Running);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{controller::kMsgTutorial, controller::kMsgTutorialLater}));
  EXPECT_TRUE(host.contains("showModal FirstSetup"));

  // A package asked for a restart: the question comes first, and Yes quits before the wizard.
  vel::writeFileAtomic(folder.path() / "reboot-required", "");
  ui->boxes.clear();
  host.calls.clear();
  skills->calls.clear();
  // Clears the FALSE left by the previous start, so the improper-shutdown question does not join
  // the boxes being counted.
  modRegistry::SaveRegSetting(controller::kRunMarkApplication, "LastRun", "Successfull", "");
  ui->answers = {MsgResult::Yes};
  // Yes to the not-restarted question ends the start before the wizard and before any run mark is
  // written.
  EXPECT_EQ(start(""), StartOutcome::Ended);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{controller::kMsgNotRestarted});
  EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "");
  EXPECT_FALSE(host.contains("showModal FirstSetup"));

  // No to the restart question goes on, giving three boxes: not restarted, the tutorial question,
  // and tutorial-later.
  ui->boxes.clear();
  ui->answers = {MsgResult::No, MsgResult::No};
  EXPECT_EQ(start(""), StartOutcome::Running);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{controller::kMsgNotRestarted, controller::kMsgTutorial,
                                                  controller::kMsgTutorialLater}));
  EXPECT_TRUE(host.contains("showModal FirstSetup"));
  // The Yes start quit before reaching the welcome page, so this run is the only one recorded.
  EXPECT_EQ(skills->calls, std::vector<std::string>{"RunProgram welcome.html"});
  // Declining the tutorial shortens nothing.
  EXPECT_LT(host.at("showModal FirstSetup"), host.at("SpeakVel loaded"));
  EXPECT_TRUE(host.contains("enableMonitor"));

  // Started with the session: no restart question, the wizard all the same.
  ui->boxes.clear();
  // "-startup" skips the restart question even though the flag file exists, but the wizard still
  // comes first. Yes to the tutorial then starts it after the wizard.
  host.calls.clear();
  ui->answers = {MsgResult::Yes};
  EXPECT_EQ(start("-startup"), StartOutcome::Running);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{controller::kMsgTutorial});
  EXPECT_LT(host.at("showModal FirstSetup"), host.at("startTutorial"));
}

// The welcome page goes to the desktop through the real skills; a desktop with no program for web
// pages cannot open it, and the user is told where the page is.
TEST_F(StartUpTest, AFirstRunOnADesktopThatCannotOpenTheWelcomePageSaysWhereItIs) {
  testing_support::coreApplication();
  std::filesystem::remove(folder.path() / "shortcut.dat");
  app.shared.RebootRequiredFlag = vel::utf8ToCp1252((folder.path() / "reboot-required").string());
  const std::filesystem::path page = folder.write("welcome.html", "<html><body>Welcome</body></html>");
  Assistant::DesktopLaunchHost desktop;
  // Real skills over the desktop launch host, so the welcome page goes through the desktop opener
  // instead of the recording skills.
  app.setSkills(std::make_shared<Assistant::SkillChain>(desktop));
  // With the opener built here, opening the page fails; the first box is the not-opened message.
  testing_support::StandInOpener opener(3);
  // The opener's verdict comes at once: the user hears of the page before the tutorial is offered.
  ui->answers = {MsgResult::Ok, MsgResult::No};
  EXPECT_EQ(start(""), StartOutcome::Running);
  // The verdict arrives through events, so they are pumped until three boxes exist. Ok answers the
  // not-opened box, and No declines the tutorial, which brings the tutorial-later box.
  ASSERT_TRUE(testing_support::StandInOpener::runEventsUntil([&] { return boxTexts().size() == 3; }))
      << vel::join(boxTexts(), "\n");
  EXPECT_EQ(opener.target(), page.string());
  EXPECT_EQ(boxTexts().front(), controller::welcomePageNotOpened(page.string()));
  // The message puts a CRLF before the path, so the path stands on a line of its own.
  EXPECT_NE(boxTexts().front().find("\r\n" + page.string()), std::string::npos)
      << "the path stands on a line of its own";
  EXPECT_EQ(ui->boxes.front().title, "Brivo Vel Assistant");
}

// "TRUE" is a clean end and "" is no record, and neither asks. " false ", with spaces and lower
// case, still asks. "-CONFIG" asks even after a clean end. Yes then opens the wizard.
TEST_F(StartUpTest, ImproperShutdownOffersTheWizard) {
  struct Case {
    const char* lastRun;
    const char* commandLine;
    bool asked;
  };
  const Case cases[] = {
      {"TRUE", "", false}, {" false ", "", true}, {"TRUE", "-CONFIG", true}, {"", "", false}};
  for (const Case& c : cases) {
    ui->boxes.clear();
    host.calls.clear();
    modRegistry::SaveRegSetting(controller::kRunMarkApplication, "LastRun", "Successfull", c.lastRun);
    ui->answers = {MsgResult::Yes};
    start(c.commandLine);
    EXPECT_EQ(boxTexts().size(), c.asked ? 1u : 0u) << c.lastRun << c.commandLine;
    EXPECT_EQ(host.contains("showModal FirstSetup"), c.asked);
    if (c.asked) {
      EXPECT_EQ(ui->boxes[0].title, controller::kTitleImproperShutdown);
      EXPECT_EQ(ui->boxes[0].defaultButton, vel::MsgDefault::Second) << "No is the default button";
    }
  }
}

// With these switches the link mode becomes 0 instead of the plain start's 1. Debug mode opens the
// debug window and turns speech recognition off, and "<SHOWVEL>" shows the character window at the
// end.
TEST_F(StartUpTest, Switches) {
  EXPECT_EQ(start("x -DEBUG -dde -setup <SHOWVEL>"), StartOutcome::Running);
  EXPECT_TRUE(app.shared.DebugMode);
  EXPECT_TRUE(host.contains("showWindow frmDebug"));
  EXPECT_TRUE(host.contains("setLinkMode 0"));
  EXPECT_TRUE(host.contains("showModal FirstSetup"));
  EXPECT_FALSE(app.options.SREnabled);
  // Each progress line must appear in the debug text; only presence is checked, not order.
  for (const char* line :
       {"Debug Mode has been enabled", "Configuration Loaded", "Brain Loaded",
        "Speech Recognition has been deactivated because of Debug mode.", "More Configuration Loaded",
        "Program Database Loaded", "System Tray Icon Created", "Appointments Checked"})
    EXPECT_NE(ui->debugText.find(line), std::string::npos) << line;
  // The character window is closed after the splash and shown by the command line at the end.
  EXPECT_LT(host.at("closeCharWindow"), host.at("showCharWindow"));
}

// With autostart turned off, a session start ends at once and does not run the "<SHOWVEL>"
// command. It still writes TRUE, so the next start does not see an improper shutdown.
TEST_F(StartUpTest, StartedWithTheSessionWhileThatIsOffEndsCleanly) {
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "StartupAuto", "FALSE");
  EXPECT_EQ(start("-startup <SHOWVEL>"), StartOutcome::Ended);
  EXPECT_FALSE(host.contains("showCharWindow"));
  EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "TRUE");
}

// StartupAuto TRUE writes an autostart entry that runs the program with "-startup" from the
// program folder, and tray mode goes to the tray instead of the menu window. FALSE then removes
// the entry.
TEST_F(StartUpTest, TrayAndAutostartEntry) {
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "StartupAuto", "TRUE");
  host.tray = true;
  start("");
  EXPECT_TRUE(host.contains("GoSystemTray"));
  EXPECT_FALSE(host.contains("showWindow frmMenuMode"));
  const auto entry = vel::readWholeFile(controller::Autostart::entryPath());
  EXPECT_NE(entry.find(" -startup\n"), std::string::npos);
  EXPECT_NE(entry.find("Path=" + folder.path().string() + "\n"), std::string::npos);
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "StartupAuto", "FALSE");
  host.tray = false;
  start("");
  EXPECT_FALSE(std::filesystem::exists(controller::Autostart::entryPath()));
  EXPECT_TRUE(host.contains("showWindow frmMenuMode"));
}

// A path with spaces is quoted and "$" is escaped with a backslash. A newline would add lines to
// the entry, so it throws VelError instead.
TEST_F(StartUpTest, AutostartEntryQuotesItsProgram) {
  EXPECT_NE(controller::Autostart::entryText("/opt/my vel/Vel$1", "/home/a")
                .find("Exec=\"/opt/my vel/Vel\\$1\" -startup"),
            std::string::npos);
  EXPECT_THROW(controller::Autostart::entryText("/opt/a\nExec=evil", "/home"), vel::VelError);
}

TEST_F(StartUpTest, StoredTransparencyMarksItsMenuItem) {
  // The item is (255 - stored) / 15: 240 gives 1 and 120 gives 9. A stored 0 gives 17, which is
  // outside the ten items, so like junk it marks no item (-1).
  const std::pair<const char*, int> cases[] = {{"255", 0}, {"240", 1}, {"120", 9}, {"0", -1}, {"junk", -1}};
  for (const auto& [stored, item] : cases) {
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "Transparency", stored);
    start("");
    EXPECT_EQ(host.transparencyItem, item) << stored;
    EXPECT_TRUE(app.shared.LayeredAvailable);
  }
}

TEST_F(StartUpTest, WithoutACompositingManagerTransparencyIsNotOffered) {
  // With no compositor, transparency is unavailable and the item is -2. That is distinct from the
  // -1 for a stored value that matches no item.
  host.compositor = false;
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", "Transparency", "240");
  start("");
  EXPECT_FALSE(app.shared.LayeredAvailable);
  EXPECT_EQ(host.transparencyItem, -2) << "no item marked";
}

// The shutdown shares host and commands with the start-up fixture, so a test can start and then
// shut down against the same recordings.
class ShutdownTest : public StartUpTest {
 protected:
  controller::Shutdown shutdown{host, commands};
};

// No leaves everything untouched. Yes closes the windows and removes the tray icon, lets the
// script speak its unload text before speech and the brain are released, and unloads all windows
// last. It then stops the timer, writes TRUE to the run mark and stamps the close time.
TEST_F(ShutdownTest, ExitAsksFirst) {
  start("");
  host.calls.clear();
  ui->answers = {MsgResult::No};
  EXPECT_FALSE(shutdown.mnuExit_Click());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(ui->boxes.back().text, controller::kMsgCloseAssistant);
  EXPECT_EQ(ui->boxes.back().title, controller::kTitleCloseAssistant);

  ui->answers = {MsgResult::Yes};
  EXPECT_TRUE(shutdown.mnuExit_Click());
  const std::vector<std::string> order = {"closeAllWindows", "removeTrayIcon",  "SpeakVel bye",
                                          "ChantStopSpeech", "releaseBrain",    "UnloadSynthesis",
                                          "releasePad",      "unloadAllWindows"};
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(host.at(order[i - 1]), host.at(order[i])) << order[i];
  EXPECT_FALSE(host.timerOn);
  EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "TRUE");
  EXPECT_FALSE(reg(controller::kRunMarkApplication, "LastClose", "DateTime").empty());
  EXPECT_TRUE(shutdown.ended());
}

// The "<AUTO>" start leaves the timer on. A window that refuses to close stops shutdown right
// after closeAllWindows, with the timer still running and the run mark still FALSE. A later unload
// with closable windows completes.
TEST_F(ShutdownTest, AWindowWithUnsavedWorkStopsTheShutdown) {
  start("<AUTO>5000</AUTO>");
  host.calls.clear();
  host.windowsClose = false;
  EXPECT_FALSE(shutdown.unload());
  EXPECT_EQ(host.calls, std::vector<std::string>{"closeAllWindows"});
  EXPECT_TRUE(host.timerOn);
  EXPECT_FALSE(shutdown.ended());
  EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "FALSE");
  host.windowsClose = true;
  EXPECT_TRUE(shutdown.unload());
  EXPECT_EQ(reg(controller::kRunMarkApplication, "LastRun", "Successfull"), "TRUE");
}

}  // namespace
}  // namespace controller_test
