// The text-to-speech control as the program holds it: the working control in the speech module.
#include "platform/speech/TextToSpeech.h"

#include <QTest>

#include "platform/speech/SpeechModule.h"
#include "platform/speech/XChantTTS.h"
#include "tests/support/CoreApplication.h"

namespace {

// The name of the voice espeak-ng lists under a file name, read without the module.
std::string voiceNamed(const std::string& file) {
  speech::XChantTTS voices;
  for (int i = 0; i < voices.GetResourceCount(speech::CSREngine); ++i) {
    const speech::ChantResource voice = voices.GetResource(speech::CSREngine, i);
    if (voice.EngineID == "{eSpeakNG:" + file + "}") return voice.Engine;
  }
  return {};
}

}  // namespace

// The settings choose the voice while the module is still opening: the choice waits for the
// control, the later one wins, and an unknown name leaves the voice as it is.
TEST(TextToSpeech, AVoiceChosenBeforeTheModuleIsOpenIsTheVoiceOnceItIs) {
  testing_support::coreApplication();
  const std::string american = voiceNamed("gmw/en-US");
  const std::string scottish = voiceNamed("gmw/en-GB-scotland");
  ASSERT_FALSE(american.empty());
  ASSERT_FALSE(scottish.empty());
  speech::TextToSpeech tts;
  tts.SetStringProperty(speech::CSPEngine, scottish);
  tts.SetStringProperty(speech::CSPEngine, american);
  EXPECT_EQ(tts.GetStringProperty(speech::CSPEngine), american);
  EXPECT_TRUE(speech::speechModuleSettled());
  tts.SetStringProperty(speech::CSPEngine, "no such voice");
  EXPECT_EQ(tts.GetStringProperty(speech::CSPEngine), american);
}

// Opened ahead of use, the module comes up while the event loop runs, and the control with it.
TEST(TextToSpeech, LoadedInTheBackgroundWhileEventsRun) {
  testing_support::coreApplication();
  speech::TextToSpeech tts;
  tts.loadInBackground();
  EXPECT_EQ(tts.GetResourceCount(speech::CSREvent), 0);
  ASSERT_TRUE(QTest::qWaitFor([] { return speech::speechModuleSettled(); }, 10000));
  EXPECT_EQ(tts.silentReason().find("VelSpeech"), std::string::npos);
  EXPECT_GT(tts.GetResourceCount(speech::CSREngine), 10);
}
