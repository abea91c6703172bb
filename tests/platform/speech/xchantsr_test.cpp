// The speech-recognition control listening to a private sound server: recordings played into its
// null sink reach the control through the sink's monitor, the default source.
#include "platform/speech/XChantSR.h"

#include <gmock/gmock.h>

#include <QTest>

#include "base/VelError.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/SpeechRecording.h"
#include "tests/support/TempDir.h"

namespace {

using speech::XChantSR;

// Collects the control's events as a handler of HasEvent sees them.
struct Heard {
  std::vector<speech::ChantResource> events;
  std::string failure;
  explicit Heard(XChantSR& sr) {
    sr.HasEvent = [this, &sr] {
      events.push_back(sr.GetResource(speech::CSREvent, 0));
      sr.RemoveResource(speech::CSREvent, 0);
    };
    sr.HasFailed = [this](const std::string& reason) { failure = reason; };
  }
  size_t count(int kind) const {
    return size_t(
        std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.ChantCallback == kind; }));
  }
  std::vector<std::string> phrases() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.ChantCallback == speech::CCSRHasPhrase) out.push_back(e.Phrase);
    return out;
  }
};

void setUpDictation(XChantSR& sr, long& id) {
  for (int kind : {speech::CCSRHasText, speech::CCSRHasPhrase, speech::CCSRUtteranceBegin,
                   speech::CCSRHasPhraseHypothesis, speech::CCSRAudioLevel})
    sr.RegisterCallback(kind);
  id = sr.DefineResource(speech::CSRDictationVocab, "text");
}

TEST(XChantSR, HearsSentencesPlayedIntoTheSoundServer) {
  VEL_REQUIRE_SPEECH_RECORDINGS();
  testing_support::PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::coreApplication();
  testing_support::TempDir dir;
  XChantSR sr;
  Heard heard(sr);
  long id = 0;
  setUpDictation(sr, id);
  EXPECT_EQ(sr.GetStringProperty(speech::CSPEngine), "PocketSphinx en-us");
  EXPECT_EQ(sr.GetStringProperty(speech::CSPSpeaker), "default");
  sr.EnableResource(speech::CSRDictationVocab, id);
  ASSERT_TRUE(sr.listening());
  // The microphone opens once the models are loaded.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sr.microphoneOpen() || !heard.failure.empty(); }, 15000));
  ASSERT_EQ(heard.failure, "");
  const std::pair<const char*, const char*> sentences[] = {
      {"slt", "what time is it"}, {"rms", "tell me a joke"}, {"slt", "hello"}};
  for (auto [voice, text] : sentences) {
    const auto file = testing_support::speechRecording(dir.path(), voice, text);
    ASSERT_FALSE(file.empty());
    heard.events.clear();
    // What an unclean playback brought is heard out and forgotten: a clean one is judged.
    ASSERT_TRUE(server.playCleanly(file, [&] {
      QTest::qWait(2000);
      heard.events.clear();
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.count(speech::CCSRHasPhrase) > 0; }, 15000)) << text;
    EXPECT_EQ(heard.phrases(), std::vector<std::string>{text});
    EXPECT_EQ(heard.count(speech::CCSRUtteranceBegin), 1u) << text;
    EXPECT_EQ(heard.count(speech::CCSRHasText), 0u);  // each utterance gives one phrase
    long loudest = 0;
    for (const auto& e : heard.events)
      if (e.ChantCallback == speech::CCSRAudioLevel) loudest = std::max(loudest, e.Level);
    EXPECT_GT(loudest, 300) << text;
  }
  // Disabled, the microphone closes and nothing more is heard.
  sr.DisableResource(speech::CSRDictationVocab, id);
  EXPECT_FALSE(sr.listening());
  EXPECT_FALSE(sr.microphoneOpen());
  heard.events.clear();
  ASSERT_TRUE(server.playCleanly(testing_support::speechRecording(dir.path(), "slt", "hello"), {}));
  QTest::qWait(300);
  EXPECT_TRUE(heard.events.empty());
}

// A recognition test must tell a gap in what its own player played from a mishearing: a player
// that runs dry is reported as a dropped block, and a sound played whole is not. Played until
// clean, such a playback is followed by another, after the test has put back what it judges.
TEST(XChantSR, ADroppedBlockOfTheTestsPlayerIsReportedAsSuchOrPlayedAgain) {
  VEL_REQUIRE_SPEECH_RECORDINGS();
  testing_support::PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  const auto file = testing_support::speechRecording(dir.path(), "rms", "tell me a joke");
  ASSERT_FALSE(file.empty());
  int settled = 0;
  const auto settle = [&] { ++settled; };
  EXPECT_TRUE(server.playCleanly(file, settle));
  EXPECT_EQ(settled, 0) << "a sound played whole is played once";
  const testing::AssertionResult stalled = server.play(file, std::chrono::milliseconds(300));
  EXPECT_FALSE(stalled);
  EXPECT_THAT(stalled.message(), testing::HasSubstr("dropped a block"));
  EXPECT_TRUE(server.playCleanly(file, settle, std::chrono::milliseconds(300)));
  EXPECT_EQ(settled, 1);
  EXPECT_FALSE(server.playCleanly(dir.path() / "missing.wav", settle));
  EXPECT_EQ(settled, 1) << "a file that cannot be played is not tried again";
}

TEST(XChantSR, EnginesSpeakersAndResourcesByNameAndId) {
  testing_support::coreApplication();
  XChantSR sr;
  ASSERT_GE(sr.GetResourceCount(speech::CSREngine), 1);
  EXPECT_EQ(sr.GetResource(speech::CSREngine, 0).ProductName, "PocketSphinx");
  EXPECT_EQ(sr.GetResourceCount(speech::CSRSpeaker), 1);
  EXPECT_EQ(sr.GetResource(speech::CSRSpeaker, 0).Speaker, "default");
  EXPECT_THROW(sr.SetStringProperty(speech::CSPEngine, "Chant Dictation"), vel::VelError);
  EXPECT_THROW(sr.SetStringProperty(speech::CSPSpeaker, "Nobody"), vel::VelError);
  EXPECT_EQ(sr.GetStringProperty(speech::CSPEngine), "PocketSphinx en-us");
  EXPECT_THROW(sr.DefineResource(speech::CSRDictationVocab, "grammar"), vel::VelError);
  EXPECT_THROW(sr.EnableResource(speech::CSRDictationVocab, 99), vel::VelError);
  EXPECT_THROW(sr.GetResource(speech::CSREvent, 0), vel::VelError);
  EXPECT_THROW(sr.GetResource(speech::CSRSpeaker, 1), vel::VelError);
  const long first = sr.DefineResource(speech::CSRDictationVocab, "text");
  EXPECT_NE(sr.DefineResource(speech::CSRDictationVocab, "text"), first);
  EXPECT_FALSE(sr.listening());
}

TEST(XChantSR, WithoutASoundServerListeningFailsWithAReason) {
  // Sound clients connect once a process: none must have connected to a server before.
  if (testing_support::rerunInOwnProcess()) return;
  testing_support::coreApplication();
  // A server address where nothing answers: no source can be opened.
  testing_support::TempDir dir;
  ::setenv("PULSE_SERVER", ("unix:" + (dir / "nothing").string()).c_str(), 1);
  XChantSR sr;
  Heard heard(sr);
  long id = 0;
  setUpDictation(sr, id);
  sr.EnableResource(speech::CSRDictationVocab, id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.failure.empty(); }, 15000));
  EXPECT_NE(heard.failure.find("sound server"), std::string::npos) << heard.failure;
  EXPECT_FALSE(sr.listening());
  EXPECT_TRUE(heard.events.empty());
}

}  // namespace
