// Talking to the character window: a sentence played into a private sound server is heard by
// the window's recogniser, lands in the input box, and the auto-respond countdown sends it to the
// assistant through the talk button.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/forms/frmSR.h"
#include "core/App.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/SpeechRecording.h"
#include "tests/support/TempDir.h"

namespace {

struct Assistant : charwin::Responder {
  std::string GetResponse(std::string& input) override { return "You said: " + input; }
};

// The microphone button reaches the window's own recogniser, as the controller passes it on.
struct Microphone : core::Recognition {
  charwin::FrmAssBehaviour* behaviour = nullptr;
  void PauseRec() override { behaviour->logic().speech().PauseRec(); }
  void ResumeRec() override { behaviour->logic().speech().ResumeRec(); }
  void SetupRec() override {}
  bool beginDictation() override { return false; }
  void pauseDictation() override {}
};

TEST(SpokenInput, ASpokenSentenceIsAnsweredAfterTheCountdown) {
  VEL_REQUIRE_SPEECH_RECORDINGS();
  testing_support::PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::ScopedConfigHome config;
  testing_support::TempDir dir;
  const auto sentence = testing_support::speechRecording(dir.path(), "slt", "what time is it");
  ASSERT_FALSE(sentence.empty());

  auto ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui};
  app.options.UsersName = "Ann";
  app.options.VelsName = "Vel";
  app.options.SREnabled = true;
  app.options.SkinSize = 1;
  Assistant assistant;
  auto microphone = std::make_shared<Microphone>();
  app.services.recognition = microphone;
  skin::SkinData skin;
  com::Registry registry;
  charwin::FaceFactory faces{registry};
  FrmAss window(app, skin);
  auto* behaviour = new charwin::FrmAssBehaviour(window, skin, app, assistant, faces);
  microphone->behaviour = behaviour;
  behaviour->logic().Form_Load();
  window.show();
  behaviour->logic().Form_Activate();
  ASSERT_TRUE(behaviour->logic().speech().RecognitionLoaded);
  EXPECT_TRUE(window.skinMic->isHidden());

  QTest::mousePress(window.skinMicHotspot, Qt::LeftButton);
  EXPECT_TRUE(window.skinMic->isVisible());
  EXPECT_EQ(window.skinTalk->text(), "Microphone is ON");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return behaviour->recognitionForm()->XChantSR1.microphoneOpen(); }, 15000));
  // What an unclean playback brought is heard out, answered and cleared: a clean one is judged.
  ASSERT_TRUE(server.playCleanly(sentence, [&] {
    QTest::qWait(2000);
    (void)QTest::qWaitFor([&] { return window.skinUser->text().isEmpty(); }, 15000);
    window.skinVel->clear();
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.skinUser->text() == "what time is it "; }, 15000))
      << window.skinUser->text().toStdString();
  EXPECT_EQ(window.skinTalk->text(), "Microphone is ON");
  EXPECT_FALSE(window.ProgressBar1->boxes().empty());  // the meter moved with the voice
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.SpchInfo->text().startsWith("Auto Respond in"); }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.skinVel->toPlainText().isEmpty(); }, 5000));
  EXPECT_EQ(window.skinVel->toPlainText(), "You said: what time is it");
  EXPECT_EQ(window.skinUser->text(), "");
  EXPECT_TRUE(ui->boxes.empty());

  // Microphone off: a sentence is no longer heard.
  QTest::mousePress(window.skinMicHotspot, Qt::LeftButton);
  EXPECT_EQ(window.skinTalk->text(), "Microphone is OFF");
  ASSERT_TRUE(server.playCleanly(sentence, {}));
  QTest::qWait(400);
  EXPECT_EQ(window.skinUser->text(), "");
}

}  // namespace
