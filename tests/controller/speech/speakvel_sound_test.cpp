// SpeakVel with the real text-to-speech control: heard through a private sound server, or, with
// no sound server, simulated and explained.
#include <QCoreApplication>

#include <QTest>
#include "tests/support/ChildProcess.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/ScopedCurrentFolder.h"

#include "controller/logic/SpeechOutput.h"
#include "platform/speech/TextToSpeech.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::PulseAudioServer;

class Window : public core::CharWindowForSpeech {
 public:
  bool isVisible() const override { return true; }
  void AgentSpeak(const std::string&) override {}
  void UpdateFace() override { speakingSeen = speakingSeen || (app && app->shared.Speaking); }
  void ResumeRec() override { ++resumed; }
  std::string talkCaption() const override { return {}; }
  void setTalkCaption(const std::string&) override {}

  core::App* app = nullptr;
  bool speakingSeen = false;
  int resumed = 0;
};

// The assistant's voice as the controller wires it.
struct Voice {
  testing_support::TempDir dir;
  testing_support::ScopedCurrentFolder here;
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  speech::TextToSpeech tts;
  controller::SpeechOutput out{app, tts};
  Window window;

  Voice() {
    testing_support::coreApplication();
    here.enter(dir.path());
    QObject::connect(&tts, &speech::TextToSpeech::HasEvent, &out, &controller::SpeechOutput::HasEvent);
    window.app = &app;
    out.setCharWindow(&window);
    app.shared.CharWindowLoaded = true;
    app.shared.DebugMode = true;
    app.options.MSVoice = true;
    out.LoadSynthesis();
  }
};

TEST(SpeakVelSound, AReplyIsHeardWhileSpeakingIsSetAndListeningResumesAfterIt) {
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  Voice v;
  auto recording = server.record();
  ASSERT_TRUE(recording);
  v.out.SpeakVel("Meet me at 10 am.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return v.window.resumed > 0; }, 30000));
  const auto samples = recording->stop();
  EXPECT_GT(testing_support::loudSamples(samples), 2000u);
  EXPECT_TRUE(v.window.speakingSeen);
  EXPECT_FALSE(v.app.shared.Speaking);
  EXPECT_FALSE(v.out.OffSpeak().isActive());
}

// The engine is handed a text once control is back in the event loop: a text stopped before then is
// never synthesised, and of two texts in a row the second is heard.
TEST(SpeakVelSound, ATextStoppedBeforeItStartsIsNeverPlayedAndOfTwoInARowTheSecondIsHeard) {
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  Voice v;
  v.out.SpeakVel("This text is stopped before it starts.");
  v.out.ChantStopSpeech();
  QCoreApplication::processEvents();  // the queued start has had its turn
  EXPECT_FALSE(v.tts.playing());

  auto recording = server.record();
  ASSERT_TRUE(recording);
  v.out.SpeakVel("This text is replaced before it starts.");
  v.out.SpeakVel("Meet me at 10 am.");
  EXPECT_EQ(v.out.SpokenText(), "Meet me at 10 am.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return v.window.resumed > 0; }, 30000)) << "the second text never ended";
  const auto samples = recording->stop();
  EXPECT_GT(testing_support::loudSamples(samples), 2000u);
  EXPECT_TRUE(v.window.speakingSeen);
  EXPECT_EQ(v.window.resumed, 1);
  EXPECT_FALSE(v.app.shared.Speaking);
}

TEST(SpeakVelSound, WithoutASoundServerSpeechIsSimulatedAndTheLogSaysWhy) {
  // Sound clients connect once a process: none must have connected to a server before.
  if (testing_support::rerunInOwnProcess()) return;
  testing_support::TempDir none;
  ::setenv("PULSE_SERVER", ("unix:" + (none / "no-server").string()).c_str(), 1);
  Voice v;
  v.out.SpeakVel("hello");
  EXPECT_TRUE(v.app.shared.Speaking);
  EXPECT_EQ(v.out.OffSpeak().interval(), 7 * 175);
  EXPECT_TRUE(v.out.OffSpeak().isActive());
  EXPECT_NE(v.dir.read("DebugLog.txt").find("Vel is silent because no sound"), std::string::npos);
}

}  // namespace
