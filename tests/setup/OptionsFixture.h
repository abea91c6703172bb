// The options dialog's test bench: a program folder of real descriptions and pictures, a settings
// fixture, and recordings of what the dialog asks of the controller, the skills and the commands.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTabBar>
#include <memory>
#include <string>
#include <vector>

#include "core/PipelineServices.h"
#include "platform/speech/TtsControl.h"
#include "setup/forms/frmOptions1.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/QuietSkills.h"

namespace options_test {

// What the dialog asked of the controller, in order.
class RecordingHost : public setup::OptionsHost {
 public:
  speech::TtsControl* XChantTTS1() override { return tts; }
  void LoadSynthesis() override { calls.push_back("LoadSynthesis"); }
  void UnloadSynthesis() override { calls.push_back("UnloadSynthesis"); }
  void SpeakVel(const std::string& text) override { calls.push_back("SpeakVel " + text); }
  void unloadCharWindow() override { calls.push_back("unloadCharWindow"); }
  void showModal(const std::string& name) override { calls.push_back("showModal " + name); }
  void unloadWindow(const std::string& name) override { calls.push_back("unloadWindow " + name); }
  void chooseRecognitionEngine() override { calls.push_back("chooseRecognitionEngine"); }
  void launchBrainEditor() override { calls.push_back("launchBrainEditor"); }
  void showRecognitionDialog(int dialog) override {
    calls.push_back("showRecognitionDialog " + std::to_string(dialog));
  }
  void SetupRec() override { calls.push_back("SetupRec"); }
  bool called(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  speech::TtsControl* tts = nullptr;
  std::vector<std::string> calls;
};

// A text-to-speech control with a fixed list of engines.
class EngineList : public speech::TtsControl {
 public:
  int GetResourceCount(int resource) override {
    return resource == speech::CSREngine ? static_cast<int>(engines.size()) : 0;
  }
  speech::ChantResource GetResource(int, int index) override {
    return engines.at(static_cast<size_t>(index));
  }
  void RemoveResource(int, int) override {}
  void RegisterCallback(int) override {}
  void StartPlayback(const std::string&) override {}
  void StopPlayback() override {
    calls.push_back("StopPlayback");
    if (onStop) onStop();
  }
  std::string GetStringProperty(int) override { return engine; }
  void SetStringProperty(int, const std::string& value) override {
    calls.push_back("engine " + value);
    engine = value;
  }
  std::string silentReason() override { return ""; }
  bool IsSupported(int what) override { return dialogs && what == speech::CENChantDialog; }
  void ShowDialog(int dialog) override { calls.push_back("dialog " + std::to_string(dialog)); }
  bool dialogs = false;          // the engine has its own dialogs
  std::function<void()> onStop;  // runs as playback is stopped (a voice is being chosen)
  std::vector<speech::ChantResource> engines;
  std::string engine;
  std::vector<std::string> calls;
};

class RecordingCommands : public core::CommandSink {
 public:
  void VelCommand(const std::string& commands) override { calls.push_back(commands); }
  std::vector<std::string> calls;
};

// Records what the dialog hands to the launcher.
class RecordingSkills : public testing_support::QuietSkills {
 public:
  std::string RunProgram(const std::string& what) override {
    programs.push_back(what);
    return "";
  }
  std::vector<std::string> programs;
};

class OptionsTest : public settings_test::SettingsTest {
 protected:
  OptionsTest() {
    app.shared.SkinsFolder = app.shared.VelDir + "skins/";
    app.shared.CharactersFolder = app.shared.VelDir + "characters/";
    app.setCommands(commands);
    app.setSkills(skills);
  }

  // A dialog as the program opens it: loaded, shown and activated once, and what it fills in
  // after it shows filled in.
  std::unique_ptr<frmOptions1> open() {
    auto dialog = std::make_unique<frmOptions1>(app, host);
    dialog->show();
    dialog->Form_Activate();
    fillLater(*dialog);
    return dialog;
  }
  // Runs events until the dialog has filled in what it fills after it shows (for at most 20 s).
  static void fillLater(frmOptions1& dialog) {
    QDeadlineTimer deadline(20000);
    while (dialog.voiceListPending() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(dialog.voiceListPending()) << "the dialog never filled its voice list";
  }
  // Clicks a control as a user does: its tab selected first, so that its page is shown and enabled.
  static void click(frmOptions1& d, QAbstractButton* control) {
    for (int tab = 0; tab < 7; ++tab)
      if (d.PicOptions[static_cast<size_t>(tab)]->isAncestorOf(control)) d.tbsOptions->setCurrentIndex(tab);
    d.Timer1_Timer();
    control->click();
  }
  void picture(const std::string& name, int width, int height) const {
    const std::filesystem::path file = program / name;
    std::filesystem::create_directories(file.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(QString::fromStdString(file.string()));
  }

  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  std::shared_ptr<RecordingCommands> commands = std::make_shared<RecordingCommands>();
  std::shared_ptr<RecordingSkills> skills = std::make_shared<RecordingSkills>();
};

}  // namespace options_test
