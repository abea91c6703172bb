// The assistant's voice: the flags, the character window's calls and the control's calls, with a
// text-to-speech control of the test's own.
#include "controller/logic/SpeechOutput.h"

#include <QCoreApplication>

#include "tests/support/CoreApplication.h"

#include <deque>
#include <functional>
#include <memory>

#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

// Records what the speech output asks of it; the test raises the audio events.
class FakeTts : public speech::TtsControl {
 public:
  int GetResourceCount(int resource) override {
    // Two engines are reported, so LoadSynthesis asks for indexes 0 and 1. The event count is the
    // number of queued events.
    return resource == speech::CSREngine ? 2 : resource == speech::CSREvent ? int(events.size()) : 0;
  }
  speech::ChantResource GetResource(int resource, int index) override {
    calls.push_back("GetResource " + std::to_string(resource) + " " + std::to_string(index));
    speech::ChantResource r;
    // at() throws if the index is past the queued events, so reading a wrong index fails the test
    // loudly.
    if (resource == speech::CSREvent) r.ChantCallback = events.at(size_t(index));
    return r;
  }
  void RemoveResource(int resource, int index) override {
    // Removing the event here is what lets tests check that the queue is empty after handling.
    if (resource == speech::CSREvent) events.erase(events.begin() + index);
  }
  void RegisterCallback(int callback) override {
    calls.push_back("RegisterCallback " + std::to_string(callback));
  }
  void StartPlayback(const std::string& text) override { calls.push_back("StartPlayback '" + text + "'"); }
  void StopPlayback() override { calls.push_back("StopPlayback"); }
  std::string GetStringProperty(int) override { return {}; }
  void SetStringProperty(int, const std::string&) override {}
  // A non-empty reason turns spoken text into simulated speech. Under DebugMode it is also logged.
  std::string silentReason() override { return reason; }

  std::vector<std::string> calls;
  std::deque<int> events;
  std::string reason;
};

class FakeWindow : public core::CharWindowForSpeech {
 public:
  bool isVisible() const override { return visible; }
  void AgentSpeak(const std::string& text) override { calls.push_back("AgentSpeak '" + text + "'"); }
  void UpdateFace() override { calls.push_back("UpdateFace"); }
  void ResumeRec() override { calls.push_back("ResumeRec"); }
  std::string talkCaption() const override { return caption; }
  void setTalkCaption(const std::string& c) override { caption = c; }

  bool visible = true;
  std::string caption = "Vel is listening";
  std::vector<std::string> calls;
};

class SpeechOutputTest : public ::testing::Test {
 protected:
  // The starting folder is saved before moving into the temp dir and restored in the destructor.
  // coreApplication provides the Qt application that processEvents and the timers need.
  SpeechOutputTest() : m_folder(std::filesystem::current_path()) {
    testing_support::coreApplication();
    std::filesystem::current_path(dir.path());  // the debug log is written in the current folder
    app.shared.CharWindowLoaded = true;
    // With CharWindowLoaded set and the window attached, face and recognition calls reach
    // FakeWindow, where tests can see them.
    out.setCharWindow(&window);
  }
  ~SpeechOutputTest() override { std::filesystem::current_path(m_folder); }

  // Speech through the control: switched on and loaded.
  void voiceOn() {
    app.options.MSVoice = true;
    out.LoadSynthesis();
    // Clearing after loading leaves only the calls of the speech that follows.
    tts.calls.clear();
  }
  // Says a text and lets the event loop run, where a spoken text is handed to the control.
  void speak(const std::string& text) {
    out.SpeakVel(text);
    // The text reaches StartPlayback only when the event loop runs, so without this nothing would
    // be started.
    QCoreApplication::processEvents();
  }
  // The texts handed to the control so far.
  std::vector<std::string> started() const {
    std::vector<std::string> texts;
    for (const auto& call : tts.calls) {
      if (call.starts_with("StartPlayback")) texts.push_back(call);
    }
    return texts;
  }
  void raise(int kind) {
    tts.events.push_back(kind);
    // HasEvent reads the queued kind through GetResource and removes it.
    out.HasEvent();
  }

  // The temp dir is declared before the other members, so it already exists when the constructor
  // body changes into it.
  testing_support::TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui};
  FakeTts tts;
  FakeWindow window;
  controller::SpeechOutput out{app, tts};

 private:
  std::filesystem::path m_folder;
};

using Calls = std::vector<std::string>;

TEST_F(SpeechOutputTest, LoadSynthesisListsEnginesRegistersAudioCallbacksAndUnloadClears) {
  app.options.MSVoice = true;
  out.LoadSynthesis();
  EXPECT_TRUE(app.shared.SynthesisLoaded);
  // Each engine is fetched, then two callbacks are registered. The numbers are the control's
  // resource and callback ids as recorded.
  EXPECT_EQ(tts.calls,
            (Calls{"GetResource 18 0", "GetResource 18 1", "RegisterCallback 11", "RegisterCallback 12"}));
  out.UnloadSynthesis();
  EXPECT_FALSE(app.shared.SynthesisLoaded);
  // MSVoice is still on, so SetupSynthesis loads again and sets the flag.
  out.SetupSynthesis();
  EXPECT_TRUE(app.shared.SynthesisLoaded);
}

TEST_F(SpeechOutputTest, SpokenTextFollowsTheAudioEvents) {
  voiceOn();
  // DialogReading is set so the test can check that the audio stop clears it.
  app.shared.DialogReading = true;
  speak("Meet me at 10 am");
  EXPECT_EQ(out.SpokenText(), "Meet me at 10 am");
  // The text is normalised: "10 am" becomes "10 eigh em", it is lowercased and it gets a blank at
  // each end.
  EXPECT_EQ(tts.calls.back(), "StartPlayback ' meet me at 10 eigh em '");
  EXPECT_FALSE(app.shared.Speaking) << "set by the audio start, not by the call";
  window.calls.clear();

  raise(speech::CCDAudioStart);
  EXPECT_TRUE(app.shared.Speaking);
  EXPECT_EQ(window.calls, (Calls{"UpdateFace"}));
  EXPECT_EQ(window.caption, "Vel is listening") << "the caption changes only for a failed face engine";

  raise(speech::CCDWordPosition);  // any other kind changes nothing
  EXPECT_TRUE(app.shared.Speaking);

  raise(speech::CCDAudioStop);
  EXPECT_FALSE(app.shared.Speaking);
  EXPECT_FALSE(app.shared.DialogReading);
  // The stop adds a second UpdateFace and then ResumeRec.
  EXPECT_EQ(window.calls, (Calls{"UpdateFace", "UpdateFace", "ResumeRec"}));
  EXPECT_TRUE(tts.events.empty()) << "every event is discarded";
}

TEST_F(SpeechOutputTest, AFailedFaceEngineShowsWhyTheLipsDoNotMoveWhileSpeaking) {
  voiceOn();
  app.shared.FaceEngineFailed = true;
  speak("hello");
  raise(speech::CCDAudioStart);
  // During speech the caption explains the missing lip sync. The old caption is kept so the audio
  // stop can restore it.
  EXPECT_EQ(window.caption, controller::SpeechOutput::kNoLipSyncCaption);
  EXPECT_EQ(out.SavedTalkCaption(), "Vel is listening");
  raise(speech::CCDAudioStop);
  EXPECT_EQ(window.caption, "Vel is listening");
}

TEST_F(SpeechOutputTest, ANewTextInterruptsTheOneBeingSpoken) {
  voiceOn();
  speak("first text");
  raise(speech::CCDAudioStart);
  tts.calls.clear();
  speak("second");
  EXPECT_FALSE(app.shared.Speaking);
  // The second text clears Speaking and stops playback twice before starting. Speaking comes back
  // only with the new audio start.
  EXPECT_EQ(tts.calls, (Calls{"StopPlayback", "StopPlayback", "StartPlayback ' second '"}));
  // The first text's stop arrives before the second's start: the flag ends set.
  raise(speech::CCDAudioStop);
  raise(speech::CCDAudioStart);
  EXPECT_TRUE(app.shared.Speaking);
}

// A spoken text reaches the control once control is back in the event loop; a stop or a newer text
// before then means it never starts.
TEST_F(SpeechOutputTest, AQueuedTextStartsOnlyWhenNothingNewerCameBeforeTheEventLoopRan) {
  voiceOn();
  const struct {
    std::function<void()> calls;
    Calls started;
  } cases[] = {
      {[&] { out.SpeakVel("one"); }, {"StartPlayback ' one '"}},
      {[&] {
         out.SpeakVel("one");
         out.ChantStopSpeech();
       },
       {}},
      {[&] {
         out.SpeakVel("one");
         out.SpeakVel("two");
       },
       {"StartPlayback ' two '"}},
      {[&] {
         out.SpeakVel("one");
         out.ChantStopSpeech();
         out.SpeakVel("two");
       },
       {"StartPlayback ' two '"}},
      {[&] {
         out.SpeakVel("one");
         // The second text is simulated, yet it still cancels the queued "one", so nothing starts.
         app.options.MSVoice = false;  // the newer text is only simulated
         out.SpeakVel("two");
         app.options.MSVoice = true;
       },
       {}},
  };
  for (const auto& c : cases) {
    tts.calls.clear();
    c.calls();
    EXPECT_TRUE(started().empty()) << "nothing starts before the event loop runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(started(), c.started);
    // Stopping after each case keeps a queued or running text from reaching the next case.
    out.ChantStopSpeech();
  }
}

TEST_F(SpeechOutputTest, AQueuedTextDiesWithTheVoice) {
  voiceOn();
  auto voice = std::make_unique<controller::SpeechOutput>(app, tts);
  voice->SpeakVel("never heard");
  // The output is destroyed before the event loop runs, so its queued text never starts.
  voice.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(started().empty());
}

TEST_F(SpeechOutputTest, ASpokenTextEndsASimulatedOneStillRunning) {
  out.SpeakVel("no voice yet");
  ASSERT_TRUE(out.OffSpeak().isActive());
  voiceOn();
  out.SpeakVel("now with a voice");
  // The simulation timer is stopped when a real voice speaks.
  EXPECT_FALSE(out.OffSpeak().isActive()) << "it would clear Speaking in the middle of the new text";
}

TEST_F(SpeechOutputTest, WithoutAVoiceSpeechIsSimulatedForTheWholeLength) {
  const struct {
    bool msVoice;
    bool loaded;
    std::string reason;
  } noVoice[] = {{false, false, ""}, {false, true, ""}, {true, false, ""}, {true, true, "no sound server"}};
  for (const auto& c : noVoice) {
    app.options.MSVoice = c.msVoice;
    app.shared.SynthesisLoaded = c.loaded;
    tts.reason = c.reason;
    tts.calls.clear();
    window.calls.clear();
    out.SpeakVel("hello");
    EXPECT_TRUE(app.shared.Speaking);
    EXPECT_TRUE(out.OffSpeak().isActive());
    EXPECT_TRUE(out.OffSpeak().isSingleShot());
    // The interval is the normalised length times 175 ms: 7 × 175 = 1225.
    EXPECT_EQ(out.OffSpeak().interval(), 1225) << "' hello ' is 7 characters";
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.back(), "UpdateFace");
    for (const auto& call : tts.calls) EXPECT_EQ(call.find("StartPlayback"), std::string::npos);

    window.calls.clear();
    out.OffSpeak_Timer();
    EXPECT_FALSE(app.shared.Speaking);
    EXPECT_FALSE(out.OffSpeak().isActive());
    // The timer's end clears Speaking, updates the face and resumes recognition.
    EXPECT_EQ(window.calls, (Calls{"UpdateFace", "ResumeRec"}));
  }
}

TEST_F(SpeechOutputTest, ALongTextIsCutAndItsSimulatedSpeechLastsInOneStretch) {
  out.SpeakVel(std::string(10000, 'a'));
  // Text past 8192 characters is cut before speaking.
  EXPECT_EQ(out.SpokenText(), std::string(8192, 'a'));
  // The two blanks added by normalisation count as well: 8194 × 175 = 1,433,950 ms, in one
  // single-shot stretch.
  EXPECT_EQ(out.OffSpeak().interval(), (8192 + 2) * 175);
  EXPECT_TRUE(out.OffSpeak().isActive());
}

TEST_F(SpeechOutputTest, SilenceIsExplainedOnceInTheDebugLog) {
  app.shared.DebugMode = true;
  voiceOn();
  tts.reason = "no sound output device";
  out.SpeakVel("one");
  out.SpeakVel("two");
  const std::string log = dir.read("DebugLog.txt");
  const std::string line = "Vel is silent because no sound output device";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  // The first and last positions are equal, so the line appears exactly once although two texts
  // were silent.
  EXPECT_EQ(log.find(line), log.rfind(line));
}

TEST_F(SpeechOutputTest, AnAgentCharacterSpeaksWithItsOwnVoiceUnlessItFailed) {
  voiceOn();
  app.options.AgentChar = true;
  out.SpeakVel("Hi (there)");
  // The agent gets the raw text, the control is not called and SpokenText stays empty.
  EXPECT_EQ(window.calls, (Calls{"AgentSpeak 'Hi (there)'"}));
  EXPECT_TRUE(tts.calls.empty());
  EXPECT_EQ(out.SpokenText(), "");

  app.shared.FaceEngineFailed = true;
  speak("Hi (there)");
  // Once the face engine has failed, the control speaks the normalised text instead.
  EXPECT_EQ(tts.calls.back(), "StartPlayback ' hi (there) '");

  window.visible = false;  // a hidden window's agent says nothing
  window.calls.clear();
  out.SpeakVel("Hidden");
  EXPECT_TRUE(window.calls.empty());
}

}  // namespace
