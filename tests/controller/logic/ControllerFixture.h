// A program folder and configuration folder in temporary folders, the real script host, and a
// host that records what the controller asks of the windows, the character window and the voice.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "controller/logic/CommandTags.h"
#include "controller/logic/ControllerHost.h"
#include "core/App.h"
#include "core/PipelineServices.h"
#include "core/ScriptHost.h"
#include "core/SettingsFiles.h"
#include "platform/com/Registry.h"
#include "platform/win/modRegistry.h"
#include "script/ScriptControl.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

namespace controller_test {

// Stands in for the controller host, the character window and the voice at once. Action calls
// append one readable line to `calls`. Queries answer from the public fields below, so a test can
// set up a state and then check both the calls made and the fields written.
class RecordingHost : public controller::ControllerHost, public core::CharacterWindow, public core::Voice {
 public:
  void show() override { note("showCharWindow"); }
  void close() override { note("closeCharWindow"); }
  void setReplyText(const std::string& text) override { note("setReplyText " + text); }
  void typeResponse(const std::string& sentence, bool fromChannel) override {
    // A call from the channel gets the suffix " (channel)", so "typeResponse hi" and "typeResponse
    // hi (channel)" tell the two sources apart.
    note("typeResponse " + sentence + (fromChannel ? " (channel)" : ""));
  }
  // Records the member and its arguments as one line. For example, member "Play" with args
  // {"Wave"} becomes "face Play Wave". It returns `faceAnswers`, so a test can make every face
  // call fail.
  bool callFace(const std::string& member, const std::vector<std::string>& args) override {
    std::string line = "face " + member;
    for (const auto& arg : args) line += " " + arg;
    note(line);
    return faceAnswers;
  }
  void startTutorial() override { note("startTutorial"); }
  void showWindow(const std::string& name) override { note("showWindow " + name); }
  void showModal(const std::string& name) override { note("showModal " + name); }
  void openPad(bool closePrevious, bool preload, const std::string& file) override {
    // For example, openPad(true, true, "a.txt") records "openPad fresh transcript a.txt", and
    // openPad(false, false, "") records "openPad beside".
    note(std::string("openPad") + (closePrevious ? " fresh" : " beside") + (preload ? " transcript" : "") +
         (file.empty() ? "" : " " + file));
  }
  void releasePad() override { note("releasePad"); }
  void SpeakVel(const std::string& text) override { note("SpeakVel " + text); }
  void LoadSynthesis() override { note("LoadSynthesis"); }
  void ChantStopSpeech() override { note("ChantStopSpeech"); }
  void UnloadSynthesis() override { note("UnloadSynthesis"); }
  void stopPlayback() override { note("stopPlayback"); }
  // Never reports speech in progress, so code that waits for the voice to finish goes straight on.
  bool isSpeaking() const override { return false; }
  std::string engineId() override { return {}; }
  std::string voiceName() override { return {}; }
  void updateFace() override { note("updateFace"); }
  // The idle timer is kept in `interval` and `timerOn` rather than in `calls`, so tests read its
  // last state directly.
  int timePassageInterval() const override { return interval; }
  void setTimePassageInterval(int milliseconds) override { interval = milliseconds; }
  void setTimePassageEnabled(bool on) override { timerOn = on; }
  bool taskbarExists() override { return tray; }
  void GoSystemTray() override { note("GoSystemTray"); }
  void removeTrayIcon() override { note("removeTrayIcon"); }
  // Stores the item instead of recording it. `transparencyItem` stays -2 until this runs.
  void markTransparency(int item) override { transparencyItem = item; }
  bool layeredWindowsAvailable() override { return compositor; }
  void Appointments_Timer() override { note("Appointments_Timer"); }
  void rememberClipboard() override { note("rememberClipboard"); }
  void enableMonitor() override { note("enableMonitor"); }
  void setLinkMode(int mode) override { note("setLinkMode " + std::to_string(mode)); }
  void createBrain() override { note("createBrain"); }
  void releaseBrain() override { note("releaseBrain"); }
  // Both are no-ops, so controller loops that pump events or pause run without delay.
  void doEvents() override {}
  void sleepMs(int) override {}
  // The result comes from `windowsClose`, so a test can act out a window that refuses to close.
  bool closeAllWindows() override {
    note("closeAllWindows");
    return windowsClose;
  }
  void unloadAllWindows() override { note("unloadAllWindows"); }

  void note(const std::string& line) { calls.push_back(line); }
  bool contains(const std::string& line) const {
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }
  // Position of the call in the record; -1 when it was not made.
  int at(const std::string& line) const {
    auto it = std::find(calls.begin(), calls.end(), line);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }

  std::vector<std::string> calls;
  int interval = 1000;
  bool timerOn = false;
  bool tray = false;
  bool compositor = true;
  bool faceAnswers = true;
  bool windowsClose = true;
  int transparencyItem = -2;
};

// Skills that record the launcher and dialer calls.
class RecordingSkills : public core::SkillServices {
 public:
  std::string RunProgram(const std::string& what) override {
    calls.push_back("RunProgram " + what);
    return "";
  }
  std::string RunCommand(std::string&) override { return ""; }
  std::string LearnPhone(std::string&, const std::string&) override { return ""; }
  std::string CallPerson(std::string&, const std::string&) override { return ""; }
  std::string VelDialer(std::string& sentence, const std::string&) override {
    calls.push_back("VelDialer " + sentence);
    return "";
  }
  std::string LearnEmail(std::string&) override { return ""; }
  std::string GetAppointment(std::string&) override { return ""; }
  bool GetHelp(const std::string&, const std::string&) override { return false; }
  std::string WindowsHelp(const std::string&) override { return ""; }
  std::vector<std::string> calls;
};

// The text-to-speech control's engine properties.
class RecordingSpeech : public core::SpeechControl {
 public:
  void SetStringProperty(int property, const std::string& value) override { values[property] = value; }
  std::string GetStringProperty(int property) override { return values[property]; }
  std::map<int, std::string> values;
};

// Builds an App on the recording UI, with its folder as the program folder, a VBScript brain file
// and recording skills and speech. Members are built in declaration order: `ui` before `app`,
// which takes it; `registry` before the script that uses it; and `host` before `commands`.
class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui, "Brivo Vel Assistant") {
    // Entered in the body, after every member exists, so the test runs inside the temporary
    // program folder.
    m_here.enter(folder.path());
    app.shared.VelDir = folder.path().string() + "/";
    // writeScript writes this same name into the folder, so the script the app loads is whatever a
    // test wrote.
    app.options.ScriptFile = "brain.bvp";
    app.options.ScriptLanguage = "VBScript";
    app.setVelScript(core::makeVelScript(*ui, registry));
    app.setSkills(skills);
    app.services.speech = speech;
    // A zero settle time keeps settings changes from delaying the tests.
    app.services.settingsSettleTime = std::chrono::milliseconds(0);
    // The recording host stands for the character window and the voice (it outlives their use).
    app.services.charWindow = std::shared_ptr<core::CharacterWindow>(std::shared_ptr<void>(), &host);
    app.services.voice = std::shared_ptr<core::Voice>(std::shared_ptr<void>(), &host);
  }

  void writeScript(const std::string& code) { vel::writeFileAtomic(folder.path() / "brain.bvp", code); }
  void allowChannelPrograms() {
    // Writes "TRUE" under the controller's channel-programs key in the registry section "Config".
    modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", controller::kChannelRunsProgramsKey,
                                "TRUE");
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir folder;
  std::shared_ptr<testing_support::RecordingUi> ui;
  com::Registry registry;
  core::App app;
  std::shared_ptr<RecordingSkills> skills = std::make_shared<RecordingSkills>();
  std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
  RecordingHost host;
  controller::CommandTags commands{host};

 private:
  testing_support::ScopedCurrentFolder m_here;
};

}  // namespace controller_test
