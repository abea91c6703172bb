// The text-to-speech control with the real espeak-ng and a private sound server.
#include "platform/speech/XChantTTS.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <utility>

#include <QTest>
#include "tests/support/ChildProcess.h"
#include "tests/support/CoreApplication.h"

#include "base/VelError.h"
#include "tests/support/PulseAudioServer.h"

using speech::XChantTTS;
using testing_support::PulseAudioServer;

namespace {

// Collects the control's events as a handler of HasEvent sees them.
struct EventLog {
  std::vector<speech::ChantResource> events;
  explicit EventLog(XChantTTS& tts) {
    QObject::connect(&tts, &XChantTTS::HasEvent, [this, &tts] {
      events.push_back(tts.GetResource(speech::CSREvent, 0));
      tts.RemoveResource(speech::CSREvent, 0);
    });
  }
  std::vector<int> kinds() const {
    std::vector<int> k;
    for (const auto& e : events) k.push_back(e.ChantCallback);
    return k;
  }
  bool stopped() const { return !events.empty() && events.back().ChantCallback == speech::CCDAudioStop; }
};

class XChantTTSTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::coreApplication(); }
};

TEST_F(XChantTTSTest, EnginesAreTheVoicesWithLanguageAndGender) {
  XChantTTS tts;
  const int n = tts.GetResourceCount(speech::CSREngine);
  ASSERT_GT(n, 10);
  EXPECT_EQ(tts.GetResourceCount(speech::CSRSpeaker), n);
  bool english = false;
  for (int i = 0; i < n; ++i) {
    const auto e = tts.GetResource(speech::CSREngine, i);
    EXPECT_EQ(e.ProductName, "eSpeak NG");
    EXPECT_FALSE(e.Engine.empty());
    // Word positions and the mouth's beat: the voice list marks no voice as lacking lip sync.
    EXPECT_EQ(e.API, speech::CESAPI4TTS);
    EXPECT_EQ(e.Features & (speech::CEFWordPositions | speech::CEFMouthPositions),
              speech::CEFWordPositions | speech::CEFMouthPositions);
    if (e.EngineID == "{eSpeakNG:gmw/en}") {
      english = true;
      EXPECT_EQ(e.Language, "en-gb");
      EXPECT_EQ(e.Gender, "Male");
      EXPECT_EQ(tts.GetResource(speech::CSRSpeaker, i).Speaker, e.Engine);
    }
  }
  EXPECT_TRUE(english);
  EXPECT_THROW(tts.GetResource(speech::CSREngine, n), vel::VelError);
  EXPECT_THROW(tts.GetResource(speech::CSREvent, 0), vel::VelError);
}

TEST_F(XChantTTSTest, EngineIsChosenByNameAndUnknownNamesKeepIt) {
  XChantTTS tts;
  const auto english = tts.GetStringProperty(speech::CSPEngine);
  EXPECT_EQ(tts.GetStringProperty(speech::CSPEngineID), "{eSpeakNG:gmw/en}");
  const struct {
    std::string set;
    std::string id;
  } cases[] = {
      {"English (America)", "{eSpeakNG:gmw/en-US}"},
      {"english (great britain)", "{eSpeakNG:gmw/en}"},
      {"{eSpeakNG:roa/fr}", "{eSpeakNG:roa/fr}"},
      {"Microsoft Mary", "{eSpeakNG:roa/fr}"},
      {"", "{eSpeakNG:roa/fr}"},
  };
  for (const auto& c : cases) {
    tts.SetStringProperty(speech::CSPEngine, c.set);
    EXPECT_EQ(tts.GetStringProperty(speech::CSPEngineID), c.id) << c.set;
  }
  EXPECT_NE(tts.GetStringProperty(speech::CSPEngine), english);
}

TEST_F(XChantTTSTest, SpokenTextsReachTheSoundServerBetweenStartAndStop) {
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  XChantTTS tts;
  ASSERT_EQ(tts.silentReason(), "");
  for (int kind : {speech::CCDAudioStart, speech::CCDAudioStop, speech::CCDWordPosition}) {
    tts.RegisterCallback(kind);
  }
  const struct {
    std::string text;
    std::vector<std::string> words;
  } texts[] = {
      {"Hello there, this is the assistant speaking.",
       {"Hello", "there", "this", "is", "the", "assistant", "speaking"}},
      {"And once more.", {"And", "once", "more"}},  // the stream left open carries the next text
  };
  for (const auto& t : texts) {
    EventLog log(tts);
    auto recording = server.record();
    ASSERT_TRUE(recording);
    tts.StartPlayback(t.text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.stopped(); }, 30000)) << t.text;
    const auto samples = recording->stop();
    QObject::disconnect(&tts, &XChantTTS::HasEvent, nullptr, nullptr);

    EXPECT_GT(testing_support::loudSamples(samples), 2000u)
        << t.text << ": rms " << testing_support::rootMeanSquare(samples);
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events.front().ChantCallback, speech::CCDAudioStart);
    std::vector<std::string> words;
    for (size_t i = 1; i + 1 < log.events.size(); ++i) {
      const auto& e = log.events[i];
      ASSERT_EQ(e.ChantCallback, speech::CCDWordPosition);
      words.push_back(t.text.substr(size_t(e.TextPosition - 1), size_t(e.TextLength)));
    }
    EXPECT_EQ(words, t.words);
    EXPECT_FALSE(tts.playing());
  }
}

// The stream is prepared ahead of the first text: the connection is made off the GUI thread and
// the stream opened from the event loop, so the server holds it before anything is said, and the
// first text plays through it.
TEST_F(XChantTTSTest, PreparedOutputHoldsAStreamBeforeTheFirstText) {
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  XChantTTS tts;
  tts.RegisterCallback(speech::CCDAudioStop);
  tts.prepareOutput();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !server.pactl({"list", "short", "sink-inputs"}).empty();
      },
      30000));
  EXPECT_EQ(tts.silentReason(), "");
  EventLog log(tts);
  auto recording = server.record();
  tts.StartPlayback("The first words after start.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.stopped(); }, 30000));
  EXPECT_GT(testing_support::loudSamples(recording->stop()), 2000u);
}

// A word's event comes when its sound is handed to the sound server, never far ahead of it: the
// last word, which the recording shows to start near the end of the speech, is not announced
// before most of the speech has gone out.
TEST_F(XChantTTSTest, WordEventsFollowTheAudioPlayed) {
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  XChantTTS tts;
  ASSERT_EQ(tts.silentReason(), "");
  for (int kind : {speech::CCDAudioStart, speech::CCDAudioStop, speech::CCDWordPosition})
    tts.RegisterCallback(kind);
  const std::string text =
      "This sentence goes on for a good while, with many words one after another, so that the "
      "last of them is heard seconds after the first: elephant";
  std::vector<std::pair<std::string, double>> heard;  // each word with its event's time after the first audio
  QObject::connect(&tts, &XChantTTS::HasEvent, [&] {
    const auto e = tts.GetResource(speech::CSREvent, 0);
    tts.RemoveResource(speech::CSREvent, 0);
    if (e.ChantCallback == speech::CCDWordPosition) {
      const std::chrono::duration<double> after = std::chrono::steady_clock::now() - tts.firstAudioTime();
      heard.emplace_back(text.substr(size_t(e.TextPosition - 1), size_t(e.TextLength)), after.count());
    } else if (e.ChantCallback == speech::CCDAudioStop) {
      heard.emplace_back("", -1);
    }
  });
  constexpr int kRate = 16000;
  auto recording = server.record(kRate);
  ASSERT_TRUE(recording);
  tts.StartPlayback(text);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty() && heard.back().first.empty(); }, 60000));
  const auto samples = recording->stop();
  QObject::disconnect(&tts, &XChantTTS::HasEvent, nullptr, nullptr);
  heard.pop_back();
  ASSERT_GE(heard.size(), 2u);
  ASSERT_EQ(heard.back().first, "elephant");

  // The speech in the recording: from its first loud sample to its last.
  const auto loud = [](int16_t s) { return s > 500 || s < -500; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
  ASSERT_NE(first, samples.end());
  const double spoken = double(std::distance(first, last.base())) / kRate;
  ASSERT_GT(spoken, 4.0) << "the speech is too short to tell";
  // "elephant" takes well under a second; the server holds up to a fifth of a second ahead.
  EXPECT_GE(heard.back().second, spoken - 1.5)
      << "the last word was announced at " << heard.back().second << " s of " << spoken << " s of speech";
  // And the words come in the order of the text, none announced before the one in front of it.
  for (size_t i = 1; i < heard.size(); ++i) EXPECT_GE(heard[i].second, heard[i - 1].second) << heard[i].first;
}

TEST_F(XChantTTSTest, StopPlaybackEndsTheTextWithAStopAndANewTextPlaysInFull) {
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  XChantTTS tts;
  ASSERT_EQ(tts.silentReason(), "");
  tts.RegisterCallback(speech::CCDAudioStart);
  tts.RegisterCallback(speech::CCDAudioStop);
  EventLog log(tts);
  tts.StartPlayback("This is a long text that will not be heard to its end, because a new one comes.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.empty(); }, 30000));
  tts.StartPlayback("Short one.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.events.size() == 4 && log.stopped(); }, 30000));
  EXPECT_EQ(log.kinds(), (std::vector<int>{speech::CCDAudioStart, speech::CCDAudioStop, speech::CCDAudioStart,
                                           speech::CCDAudioStop}));
  tts.StopPlayback();
  QCoreApplication::processEvents();
  EXPECT_EQ(log.events.size(), 4u) << "stopping a finished text raises nothing";
}

TEST_F(XChantTTSTest, WithoutASoundServerItSaysWhyAndPlaysNothing) {
  // Sound clients connect once a process: none must have connected to a server before.
  if (testing_support::rerunInOwnProcess()) return;
  testing_support::TempDir dir;
  ::setenv("PULSE_SERVER", ("unix:" + (dir / "none").string()).c_str(), 1);
  XChantTTS tts;
  tts.RegisterCallback(speech::CCDAudioStart);
  EventLog log(tts);
  tts.prepareOutput();
  EXPECT_NE(tts.silentReason().find("no sound server"), std::string::npos) << tts.silentReason();
  tts.StartPlayback("hello");
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(tts.playing());
}

}  // namespace
