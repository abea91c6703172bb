// Speech input in the character window over a fake recogniser: set-up once per window, pause and
// resume, the recogniser's events through the gate, spoken punctuation, dictation, the level
// meter's boxes and the auto-respond timer.
#include <chrono>
#include <functional>
#include <thread>

#include "charwin/logic/LevelMeterBoxes.h"
#include "platform/win/modRegistry.h"
#include "tests/charwin/logic/CharWindowFixture.h"

namespace {

using charwin::MeterBox;
using charwin::Timer;
using SpeechInput = CharWindowTest;

void storeChoice(const std::string& engine, const std::string& speaker) {
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "SREngine", engine);
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Speaker", speaker);
}

TEST_F(SpeechInput, LoadSRSetsUpOnceAndAppliesTheStoredChoiceEachTime) {
  const struct {
    std::string engine, speaker;
    charwin_fakes::Log calls;
  } cases[] = {
      {"", "", {}},
      {"PocketSphinx en-us", "Ann", {"SetStringProperty 5 PocketSphinx en-us", "SetStringProperty 20 Ann"}},
      // A speaker the engine does not know is ignored.
      {"PocketSphinx fr", "Ann", {"SetStringProperty 5 PocketSphinx fr", "SetStringProperty 20 Ann"}},
  };
  bool first = true;
  for (const auto& c : cases) {
    storeChoice(c.engine, c.speaker);
    log.clear();
    speechInput.LoadSR();
    charwin_fakes::Log expected{"LoadSR"};
    if (!c.engine.empty()) expected.push_back(c.calls.front());
    if (first) {
      expected.push_back("DefineResource 15 text");
      for (int kind : {38, 35, 50, 36, 30}) expected.push_back("RegisterCallback " + std::to_string(kind));
    }
    if (!c.speaker.empty()) expected.push_back(c.calls.back());
    EXPECT_EQ(log, expected) << c.engine;
    EXPECT_TRUE(app.options.SREnabled);
    EXPECT_TRUE(speechInput.RecognitionLoaded);
    EXPECT_EQ(speechInput.DictationResourceId, 1);
    EXPECT_FALSE(host.hourglass);
    first = false;
  }
  EXPECT_EQ(host.recogniser.engine, "PocketSphinx fr");
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(SpeechInput, PauseAndResumeReachTheOneResourceOnlyOnceSetUp) {
  app.options.SREnabled = true;
  host.mic = true;
  speechInput.PauseRec();
  speechInput.ResumeRec();
  EXPECT_TRUE(logged("EnableResource").empty());
  EXPECT_TRUE(logged("DisableResource").empty());
  speechInput.LoadSR();
  logic.Form_Activate();  // a second set-up defines nothing new
  EXPECT_EQ(logged("DefineResource").size(), 1u);
  log.clear();
  speechInput.PauseRec();
  speechInput.ResumeRec();
  EXPECT_EQ(log, (charwin_fakes::Log{"DisableResource 15 1", "doEvents", "doEvents", "doEvents",
                                     "EnableResource 15 1", "doEvents", "doEvents", "doEvents"}));
  // The end of the assistant's speech does not open a microphone the user switched off.
  host.mic = false;
  log.clear();
  speechInput.ResumeRec();
  EXPECT_TRUE(log.empty());
  // Set-up again with recognition off only lets events run.
  app.options.SREnabled = false;
  speechInput.SetupRec();
  EXPECT_EQ(log, (charwin_fakes::Log{"doEvents", "doEvents", "doEvents"}));
}

TEST_F(SpeechInput, WithoutARecogniserSpeechInputGoesOffWithOneMessage) {
  const struct {
    bool hasRecogniser;
    std::string storedEngine;
    std::string reason;
  } cases[] = {
      {false, "", "this program has no speech recogniser"},
      {true, "Chant Dictation 4", "no such engine"},
  };
  for (const auto& c : cases) {
    host.hasRecogniser = c.hasRecogniser;
    storeChoice(c.storedEngine, "");
    app.options.SREnabled = true;
    host.mic = true;
    ui->boxes.clear();
    speechInput.LoadSR();
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_NE(ui->boxes[0].text.find(c.reason), std::string::npos) << ui->boxes[0].text;
    EXPECT_NE(ui->boxes[0].text.find("You can go on typing"), std::string::npos);
    EXPECT_FALSE(app.options.SREnabled);
    EXPECT_FALSE(speechInput.RecognitionLoaded);
    EXPECT_FALSE(host.mic);
    EXPECT_EQ(host.talk, "Ann talking to Vel");
    EXPECT_FALSE(host.hourglass);
  }
  // Typing goes on: the talk button answers.
  host.user = "hello there";
  turn.Command1_Click();
  EXPECT_EQ(responder.inputs, std::vector<std::string>{"hello there"});
  // Listening that stops later (the sound server went away) says so once as well.
  host.hasRecogniser = true;
  storeChoice("", "");
  speechInput.LoadSR();
  host.mic = true;
  ui->boxes.clear();
  speechInput.recognitionFailed("the microphone stopped");
  speechInput.recognitionFailed("the microphone stopped");
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_FALSE(app.options.SREnabled);
  // Without a microphone for now, recognition stays chosen: the next "Speak" tries again.
  app.options.SREnabled = true;
  host.mic = true;
  ui->boxes.clear();
  speechInput.recognitionFailed("no microphone: the sound server offers no recording device");
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_FALSE(host.mic);
  EXPECT_TRUE(app.options.SREnabled);
}

TEST_F(SpeechInput, SpokenPunctuationIsReplacedWithExactCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"hello NEW-LINE world /period", "hello \r\n world ."},
      {"/quote hi /quote /question /exclamation /comma", "\" hi \" ? ! ,"},
      {"hello new-line world /Period", "hello new-line world /Period"},
      {"/period/period", ".."},
  };
  for (auto [spoken, written] : cases)
    EXPECT_EQ(charwin::SpeechInput::replaceSpokenPunctuation(spoken), written);
}

TEST_F(SpeechInput, EventsPassTheGateOnlyWhileTheMicrophoneIsOnAndVelIsSilent) {
  speechInput.LoadSR();
  host.recogniser.HasEvent = [this] { speechInput.XChantSR1_HasEvent(); };
  auto& sr = host.recogniser;
  const struct {
    bool mic, speaking;
    bool heard;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    host.mic = c.mic;
    app.shared.Speaking = c.speaking;
    host.user = "";
    host.talk = "before";
    app.shared.AutoRespondCount = 0;
    sr.raise(speech::CCSRUtteranceBegin);
    EXPECT_EQ(host.talk, c.heard ? "Listening" : "before");
    EXPECT_EQ(app.shared.AutoRespondCount, c.heard ? 6 : 0);
    sr.raise(speech::CCSRHasPhraseHypothesis, 0, "hello wor");
    sr.raise(speech::CCSRHasPhrase, 0, "hello NEW-LINE world /period");
    EXPECT_EQ(host.user, c.heard ? "hello \r\n world . " : "");
    EXPECT_EQ(host.talk, c.heard ? "Microphone is ON" : "before");
    sr.raise(speech::CCSRHasText, 0, "", "again");
    EXPECT_EQ(host.user, c.heard ? "hello \r\n world . again " : "");
    EXPECT_TRUE(sr.events.empty());
  }
  // An utterance that began while Vel spoke is not heard when she has stopped by its end.
  host.mic = true;
  app.shared.Speaking = true;
  host.user = "";
  sr.raise(speech::CCSRUtteranceBegin);
  app.shared.Speaking = false;
  sr.raise(speech::CCSRHasPhrase, 0, "what time is it");
  EXPECT_EQ(host.user, "");
  sr.raise(speech::CCSRUtteranceBegin);
  sr.raise(speech::CCSRHasPhrase, 0, "what time is it");
  EXPECT_EQ(host.user, "what time is it ");
}

TEST_F(SpeechInput, DictationGoesToThePadOrNowhere) {
  speechInput.LoadSR();
  host.recogniser.HasEvent = [this] { speechInput.XChantSR1_HasEvent(); };
  host.mic = true;
  app.shared.DictationMode = true;
  host.recogniser.raise(speech::CCSRHasPhrase, 0, "dear sir /comma");
  EXPECT_EQ(ui->dictated, "");  // no pad window: the text stays unplaced
  ui->padOpen = true;
  host.recogniser.raise(speech::CCSRHasPhrase, 0, "dear sir /comma");
  EXPECT_EQ(ui->dictated, "dear sir ,");
  EXPECT_EQ(host.user, "");
  EXPECT_EQ(app.shared.AutoRespondCount, 6);
}

TEST_F(SpeechInput, LevelEventsDrawTheMeterRelativeToTheLoudestLevel) {
  speechInput.LoadSR();
  host.recogniser.HasEvent = [this] { speechInput.XChantSR1_HasEvent(); };
  host.volMode = 1;
  host.mic = true;
  host.recogniser.raise(speech::CCSRAudioLevel, 0);
  EXPECT_TRUE(host.drawn.empty());  // nothing heard yet
  host.recogniser.raise(speech::CCSRAudioLevel, 400);
  ASSERT_EQ(host.drawn.size(), 1u);
  EXPECT_EQ(host.drawn[0].back().right, 1500);  // the first level fills the meter
  host.recogniser.raise(speech::CCSRAudioLevel, 100);
  EXPECT_EQ(host.drawn.back().back().right, 375);
  EXPECT_EQ(app.shared.PeakLevel, 400);
  host.mic = false;
  host.recogniser.raise(speech::CCSRAudioLevel, 900);
  EXPECT_EQ(host.drawn.size(), 2u);
  EXPECT_EQ(app.shared.PeakLevel, 400);
}

TEST(LevelMeterBoxes, EachModeDrawsItsBoxes) {
  // A meter of 100 x 15 pixels (1500 x 225 twips): steps are bar / 25 twips, from 10 to 50.
  int32_t peak = 0;
  EXPECT_TRUE(charwin::meterBoxes(0, peak, 1500, 225, 1).empty());
  EXPECT_TRUE(charwin::meterBoxes(-5, peak, 1500, 225, 1).empty());
  const auto solid = charwin::meterBoxes(50, peak, 1500, 225, 1);
  EXPECT_EQ(peak, 50);
  ASSERT_EQ(solid.size(), 2u);
  EXPECT_EQ(solid[0].paint, MeterBox::Background);
  EXPECT_EQ(solid[0].right, 1500);
  EXPECT_EQ(solid[1].paint, MeterBox::Foreground);
  EXPECT_EQ(solid[1].right, 1500);
  peak = 1000;
  // Quiet: bar 15, step 10 -> boxes ending at 0 and 10.
  const auto quiet = charwin::meterBoxes(10, peak, 1500, 225, 2);
  ASSERT_EQ(quiet.size(), 3u);
  EXPECT_EQ(quiet[2].left, 0);
  EXPECT_EQ(quiet[2].right, 10);
  EXPECT_EQ(quiet[2].top, 225 - 225 * 10 / 1500.0);
  EXPECT_EQ(quiet[2].paint, MeterBox::Foreground);
  // Loud: bar 1500, step 60 limited to 50 -> 31 boxes after the background.
  const auto wedge = charwin::meterBoxes(1000, peak, 1500, 225, 4);
  ASSERT_EQ(wedge.size(), 32u);
  EXPECT_EQ(wedge[2].right - wedge[2].left, 50);
  EXPECT_EQ(wedge.back().right, 1500);
  EXPECT_EQ(wedge.back().top, 0);
  // Graded: each box's colour follows its start; the wedge modes share it.
  const auto graded = charwin::meterBoxes(1000, peak, 1500, 225, 3);
  ASSERT_EQ(graded.size(), 32u);
  EXPECT_EQ(graded[1].red, 0);
  EXPECT_EQ(graded[1].green, 255);
  EXPECT_EQ(graded[2].red, 0);  // the box from 0 to 50
  EXPECT_EQ(graded[3].red, 8);  // 50 / 1500 x 255 = 8.5, halves to even
  EXPECT_EQ(graded[3].green, 246);
  EXPECT_EQ(graded[3].top, 0);
  for (int mode : {0, 5}) {
    const auto same = charwin::meterBoxes(1000, peak, 1500, 225, mode);
    ASSERT_EQ(same.size(), wedge.size());
    for (size_t i = 0; i < same.size(); ++i) {
      EXPECT_EQ(same[i].top, wedge[i].top);
      EXPECT_EQ(same[i].red, wedge[i].red);
    }
  }
  // Half-to-even rounding of the bar: 1500 x 1 / 4 = 375; 3 x 1 / 2 = 1.5 -> 2, 5 x 1 / 2 = 2.5 -> 2.
  int32_t two = 2;
  EXPECT_EQ(charwin::meterBoxes(1, two, 3, 1, 1).back().right, 2);
  EXPECT_EQ(charwin::meterBoxes(1, two, 5, 1, 1).back().right, 2);
}

TEST_F(SpeechInput, AutoRespondCountsDownAndPressesTheTalkButton) {
  app.options.SREnabled = true;
  const struct {
    const char* input;
    bool sr;
    bool sent;
  } cases[] = {{"hi", true, true}, {"x", true, false}, {"   ", true, false}, {"hi", false, false}};
  for (const auto& c : cases) {
    app.options.SREnabled = c.sr;
    responder.inputs.clear();
    host.user = c.input;
    app.shared.AutoRespondCount = 6;
    std::vector<std::string> infos;
    for (int tick = 0; tick < 6; ++tick) {
      speechInput.Timer1_Timer();
      infos.push_back(host.info);
    }
    // A blank box counts nothing down: the timer rests and waits for the snooze tick instead.
    if (std::string(c.input) != "   ") EXPECT_EQ(host.intervals[Timer::Timer1], 400) << c.input;
    EXPECT_EQ(responder.inputs.size(), c.sent ? 1u : 0u) << c.input;
    if (std::string(c.input) == "hi") {
      EXPECT_EQ(infos,
                (std::vector<std::string>{"Auto Respond in 5", "Auto Respond in 4", "Auto Respond in 3",
                                          "Auto Respond in 2", "Do Not Speak.", "Vel is Listening: "}));
    }
  }
  // Emptying the box while counting cancels on the next tick, which is an idle tick.
  host.user = "";
  app.shared.AutoRespondCount = 4;
  speechInput.IdleTicks = 7;
  speechInput.Timer1_Timer();
  EXPECT_EQ(app.shared.AutoRespondCount, 0);
  EXPECT_EQ(speechInput.IdleTicks, 8);
  EXPECT_EQ(host.info, "Vel is Listening: ");
  app.shared.Speaking = true;
  speechInput.Timer1_Timer();
  EXPECT_EQ(host.info, "Vel is Speaking.");
  app.shared.AutoRespondCount = 1;
  speechInput.Timer1_Timer();
  EXPECT_EQ(host.info, "Do not speak.0");
  EXPECT_EQ(speechInput.IdleTicks, 0);
  speechInput.IdleTicks = INT16_MAX;
  speechInput.Timer1_Timer();
  EXPECT_EQ(speechInput.IdleTicks, INT16_MAX);
  // The tutorial's disabled input box comes back once the tutorial no longer runs.
  host.userOn = false;
  host.timers[Timer::Demo] = true;
  speechInput.Timer1_Timer();
  EXPECT_FALSE(host.userOn);
  host.timers[Timer::Demo] = false;
  speechInput.Timer1_Timer();
  EXPECT_TRUE(host.userOn);
}

// At rest the auto-respond timer waits once, for the tick that makes the face snooze, and the
// Face timer stops once the expression stays; input, speech and a turn wake both, and the idle
// ticks slept over still count.
TEST_F(SpeechInput, AtRestTheTimersSleepUntilTheSnoozeTick) {
  host.embedFace("VelFaceAsst.UVelFace");
  host.user = "";
  host.timers[Timer::Timer1] = host.timers[Timer::Face] = true;
  speechInput.Timer1_Timer();
  EXPECT_TRUE(speechInput.atRest());
  EXPECT_EQ(speechInput.IdleTicks, 1);
  EXPECT_EQ(host.intervals[Timer::Timer1], 115 * 400);
  EXPECT_EQ(host.info, "Vel is Listening: ");
  expression.Face_Timer();  // the first expression is shown
  EXPECT_TRUE(host.timers[Timer::Face]);
  expression.Face_Timer();
  EXPECT_FALSE(host.timers[Timer::Face]);

  // Whatever may change the window wakes the timers: the Face timer runs, and the auto-respond
  // timer's next tick comes on its beat of 400 ms.
  const std::vector<std::pair<const char*, std::function<void()>>> wakers{
      {"key", [&] { turn.skinUser_KeyDown(); }},
      {"text", [&] { turn.skinUser_Change(); }},
      {"activation", [&] { logic.Form_Activate(); }},
  };
  for (const auto& [name, wakeUp] : wakers) {
    app.shared.AutoRespondCount = 0;
    speechInput.Timer1_Timer();
    ASSERT_TRUE(speechInput.atRest()) << name;
    expression.Face_Timer();
    expression.Face_Timer();
    ASSERT_FALSE(host.timers[Timer::Face]) << name;
    wakeUp();
    EXPECT_FALSE(speechInput.atRest()) << name;
    EXPECT_TRUE(host.timers[Timer::Face]) << name;
    EXPECT_TRUE(host.timers[Timer::Timer1]) << name;
    EXPECT_LE(host.intervals[Timer::Timer1], name == std::string("activation") ? 1556 : 400) << name;
  }

  // Not at rest while speaking, in the tutorial or with the input box left to enable.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> busy{
      {"speaking", [&](bool on) { app.shared.Speaking = on; }},
      {"tutorial", [&](bool on) { host.timers[Timer::Demo] = on; }},
      {"hidden with the input off", [&](bool on) { host.userOn = host.visible = !on; }},
  };
  for (const auto& [name, set] : busy) {
    speechInput.wake();
    set(true);
    speechInput.Timer1_Timer();
    EXPECT_FALSE(speechInput.atRest()) << name;
    EXPECT_EQ(host.intervals[Timer::Timer1], 400) << name;
    set(false);
  }

  // The idle ticks slept over count when the timer wakes.
  speechInput.wake();
  speechInput.IdleTicks = 0;
  speechInput.Timer1_Timer();
  ASSERT_TRUE(speechInput.atRest());
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  speechInput.wake();
  EXPECT_EQ(speechInput.IdleTicks, 3);

  // The snooze tick: the face is told, and after it the timer waits for nothing.
  speechInput.IdleTicks = 114;
  speechInput.Timer1_Timer();
  EXPECT_EQ(host.intervals[Timer::Timer1], 400);
  host.timers[Timer::Face] = false;
  speechInput.Timer1_Timer();
  EXPECT_EQ(speechInput.IdleTicks, 116);
  EXPECT_TRUE(speechInput.atRest());
  EXPECT_FALSE(host.timers[Timer::Timer1]);
  EXPECT_TRUE(host.timers[Timer::Face]);
  expression.Face_Timer();
  EXPECT_EQ(host.faceObject->expression, "SNOOZE");
  expression.Face_Timer();
  EXPECT_FALSE(host.timers[Timer::Face]);
}

}  // namespace
