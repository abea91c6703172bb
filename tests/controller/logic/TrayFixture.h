// A fresh application for the controller's menu tests: the settings fixture's folders and recording
// UI, a recording of the window calls, the launcher and the skills' RunProgram.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/VelError.h"
#include "controller/logic/TrayMenuCommands.h"
#include "controller/logic/TrayWindows.h"
#include "core/PipelineServices.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/RecordingLauncher.h"

namespace tray_test {

// Records every call, the character window's too, as one line; `failing` names a call that throws
// instead.
class RecordingWindows : public controller::TrayWindows, public core::CharacterWindow {
 public:
  // Both answers come from the `loaded` and `shown` lists the test fills in; nothing recorded
  // changes them.
  bool isLoaded(const std::string& name) override { return contains(loaded, name); }
  bool isShown(const std::string& name) override { return contains(shown, name); }
  void unload(const std::string& name) override { record("unload " + name); }
  void hide() override { record("hideCharWindow"); }
  void SetTrans(int16_t opacity) override { record("SetTrans " + std::to_string(opacity)); }
  void ResizeAgent(int percent) override { record("ResizeAgent " + std::to_string(percent)); }
  void ReDrawSkin() override {
    record("ReDrawSkin");
    // When `fitTo` is set, it writes that scale into the app's options, acting out a window that
    // resizes itself while redrawing.
    if (fitTo) core::app().options.SkinSize = *fitTo;
  }
  void setReplyText(const std::string& text) override { record("skinVel " + text); }
  void enableUnloader() override { record("enableUnloader"); }
  void startTutorial() override { record("startDemo"); }
  void closePad() override { record("closePad"); }
  // Records whether the app asked for a preloaded pad at the moment of the call.
  void openPad() override { record(core::app().shared.PadPreload ? "openPad preloaded" : "openPad"); }
  void mnuExit_Click() override { record("mnuExit_Click"); }
  void unloadController() override { record("unloadController"); }

  std::vector<std::string> calls;
  std::vector<std::string> loaded;
  std::vector<std::string> shown;
  std::string failing;
  std::optional<float> fitTo;  // the scale ReDrawSkin fits the window to

 private:
  static bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  void record(const std::string& call) {
    // rfind(failing, 0) == 0 is a prefix test. With `failing` set to "SetTrans", SetTrans 50
    // throws error 5 and is not recorded. An empty `failing` never throws.
    if (!failing.empty() && call.rfind(failing, 0) == 0)
      throw vel::VelError(5, "Invalid procedure call or argument");
    calls.push_back(call);
  }
};

class RecordingSkills : public core::SkillServices {
 public:
  std::string RunProgram(const std::string& what) override {
    run.push_back(what);
    return "I opened it.";
  }
  std::string RunCommand(std::string&) override { return {}; }
  std::string LearnPhone(std::string&, const std::string&) override { return {}; }
  std::string CallPerson(std::string&, const std::string&) override { return {}; }
  std::string VelDialer(std::string&, const std::string&) override { return {}; }
  std::string LearnEmail(std::string&) override { return {}; }
  std::string GetAppointment(std::string&) override { return {}; }
  bool GetHelp(const std::string&, const std::string&) override { return false; }
  std::string WindowsHelp(const std::string&) override { return {}; }
  std::vector<std::string> run;
};

// `commands` is declared last, so the windows, launcher and programs folder it takes are already
// built when it is made.
class TrayTest : public settings_test::SettingsTest {
 protected:
  TrayTest()
      : skills(std::make_shared<RecordingSkills>()), commands(app, windows, launcher, programs.path()) {
    app.setSkills(skills);
    // The pointer owns nothing, so the app never deletes the fixture's `windows`.
    app.services.charWindow = std::shared_ptr<core::CharacterWindow>(std::shared_ptr<void>(), &windows);
  }

  RecordingWindows windows;
  testing_support::RecordingLauncher launcher;
  testing_support::TempDir programs;  // where VelAsst and its companion programs lie
  std::shared_ptr<RecordingSkills> skills;
  controller::TrayMenuCommands commands;
};

}  // namespace tray_test
