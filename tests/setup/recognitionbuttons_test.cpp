// The options dialog's recognition buttons over the program's real windows: "Microphone
// Settings..." opens the microphone dialog, which names the sound server's recording device and
// shows how loud it hears it; "Training..." says that the recognizer needs none. Both unload the
// recognition form afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <thread>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "setup/forms/SetupWindows.h"
#include "setup/forms/frmMicrophone.h"
#include "setup/forms/frmOptions1.h"
#include "setup/logic/OptionsHost.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/WhenModal.h"

namespace {

using testing_support::whenModal;

// Opens frmOptions1's Speech page through a real QtUi and clicks its recognition buttons.
// windows() registers the setup windows plus a plain QWidget under the recognition form's name.
// Each test registers a whenModal callback before the click, because the click opens a modal
// dialog or box. That callback reads what is shown and then closes it, so the click returns.
// Afterwards the tests check that the recognition form loaded by clickOnSpeechPage is gone.
gui::WindowDirectory windows() {
  gui::WindowDirectory directory;
  addSetupWindows(directory);
  // The recognition form, loaded while the recognizer is in use.
  directory.add(vel::window::kFrmSR, [](const gui::WindowContext&) { return std::make_unique<QWidget>(); });
  return directory;
}

class RecognitionButtons : public ::testing::Test {
 protected:
  RecognitionButtons() {
    // VelDir is converted to the single-byte encoding and ends with "/", so the skins and
    // characters paths can simply be appended to it.
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.shared.SkinsFolder = app.shared.VelDir + "skins/";
    app.shared.CharactersFolder = app.shared.VelDir + "characters/";
    app.options.SREnabled = true;
    ui->attach(app);
  }
  // The destructor body runs before the members are destroyed, so all windows are unloaded while
  // ui and app still exist.
  ~RecognitionButtons() override { ui->unloadAll(); }

  // Clicks a button of the options dialog's Speech page, opened as the program opens it, while the
  // recognition form is loaded.
  void clickOnSpeechPage(QPushButton* frmOptions1::*button) {
    // The recognition form is loaded first, so the tests can check that the button unloads it.
    ui->load(vel::window::kFrmSR);
    ui->showWindow(vel::window::kFrmOptions1);
    auto* options = dynamic_cast<frmOptions1*>(ui->window(vel::window::kFrmOptions1));
    ASSERT_NE(options, nullptr);
    options->Form_Activate();
    // Index 4 selects the Speech tab. The timer handler is then called directly, and the button
    // must be enabled before it is clicked.
    options->tbsOptions->setCurrentIndex(4);
    options->Timer1_Timer();
    ASSERT_TRUE((options->*button)->isEnabled());
    (options->*button)->click();
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  std::shared_ptr<gui::QtUi> ui = std::make_shared<gui::QtUi>(windows());
  core::App app{ui, "Brivo Vel Assistant"};
};

TEST_F(RecognitionButtons, MicrophoneSettingsShowsTheDeviceAndHowLoudItHearsIt) {
  testing_support::PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  const auto tone = program.path() / "tone.wav";
  // sox writes a 2-second, 440 Hz mono sine wave at 16 kHz and 0.8 volume.
  ASSERT_TRUE(testing_support::runProgram(
      {"sox", "-n", "-r", "16000", "-c", "1", tone.string(), "synth", "2", "sine", "440", "vol", "0.8"}));
  QString device;
  int quiet = -1, loudest = 0;
  std::thread player;
  // The level is read once before anything plays, as the silent value. The tone then plays on its
  // own thread while the level is polled for up to 10000 ms until it reaches 25. The wait's result
  // is ignored, since the loudest level is checked afterwards.
  whenModal<frmMicrophone>([&](frmMicrophone* dialog) {
    device = dialog->lblDevice->text();
    quiet = dialog->prgLevel->value();
    player = std::thread([&] { server.play(tone); });
    (void)QTest::qWaitFor(
        [&] {
          loudest = std::max(loudest, dialog->prgLevel->value());
          return loudest >= 25;
        },
        10000);
    dialog->cmdClose->click();
  });
  clickOnSpeechPage(&frmOptions1::Command8);
  // The player thread holds server and tone by reference, so it is joined before they go out of
  // scope.
  if (player.joinable()) player.join();
  EXPECT_FALSE(device.isEmpty());
  EXPECT_FALSE(device.startsWith("No microphone")) << device.toStdString();
  EXPECT_LT(quiet, 5) << "silence before the tone";
  EXPECT_GE(loudest, 25) << "the tone plays at 80% of full scale";
  EXPECT_EQ(ui->window(vel::window::kFrmMicrophone), nullptr);
  EXPECT_EQ(ui->window(vel::window::kFrmSR), nullptr) << "the recognition form is unloaded";
}

TEST_F(RecognitionButtons, TrainingSaysTheRecognizerNeedsNone) {
  QString told, title;
  whenModal<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  clickOnSpeechPage(&frmOptions1::Command14);
  EXPECT_EQ(told.toStdString(), setup::kNoTrainingNeeded);
  // The box title is the name given to the App in the fixture.
  EXPECT_EQ(title, "Brivo Vel Assistant");
  EXPECT_EQ(ui->window(vel::window::kFrmSR), nullptr) << "the recognition form is unloaded";
}

}  // namespace
