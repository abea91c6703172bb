// The character window's speech input: setting the recogniser up, pausing and resuming it, its
// events (level meter, "Listening", recognised text) and the auto-respond timer.
#include "charwin/logic/SpeechInput.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/ConversationTurn.h"
#include "charwin/logic/LevelMeterBoxes.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "platform/speech/SrControl.h"
#include "platform/win/modRegistry.h"

namespace charwin {
namespace {

using vel::skipFailure;

constexpr int kCallbacks[] = {speech::CCSRHasText, speech::CCSRHasPhrase, speech::CCSRUtteranceBegin,
                              speech::CCSRHasPhraseHypothesis, speech::CCSRAudioLevel};

void debug(core::App& app, const std::string& line) {
  if (app.shared.DebugMode) skipFailure([&] { Assistant::DebugLog(line); });
}

std::string storedChoice(const char* value) {
  return modRegistry::GetRegSetting(core::kApplicationKey, "Config", value, "");
}

}  // namespace

SpeechInput::SpeechInput(core::App& app, SpeechInputHost& host, ConversationTurn& turn)
    : m_app(app), m_host(host), m_turn(turn) {}

std::string SpeechInput::replaceSpokenPunctuation(const std::string& text) {
  static const std::pair<const char*, const char*> kSpoken[] = {
      {"NEW-LINE", "\r\n"}, {"/quote", "\""},      {"/period", "."},
      {"/question", "?"},   {"/exclamation", "!"}, {"/comma", ","},
  };
  std::string out = text;
  for (const auto& [spoken, written] : kSpoken) out = vel::replaceAll(out, spoken, written);
  return out;
}

// The first call in a window defines the dictation resource and subscribes to the events; every
// call selects the stored engine and speaker, so a new choice applies without a second resource.
void SpeechInput::LoadSR() {
  skipFailure([&] { m_host.setHourglass(true); });
  speech::SrControl* sr = nullptr;
  try {
    m_host.LoadSR();
    sr = m_host.XChantSR1();
    if (!sr) throw vel::VelError(429, "this program has no speech recogniser");
    const std::string engine = storedChoice("SREngine");
    if (!engine.empty()) sr->SetStringProperty(speech::CSPEngine, engine);
    if (!RecognitionLoaded) {
      DictationResourceId = sr->DefineResource(speech::CSRDictationVocab, "text");
      for (int callback : kCallbacks) sr->RegisterCallback(callback);
    }
  } catch (const std::exception& e) {
    speechInputOff(e.what());
    skipFailure([&] { m_host.setHourglass(false); });
    return;
  }
  skipFailure([&] {
    const std::string speaker = storedChoice("Speaker");
    if (!speaker.empty()) sr->SetStringProperty(speech::CSPSpeaker, speaker);
  });
  m_app.options.SREnabled = true;
  debug(m_app, "LoadSR");
  RecognitionLoaded = true;
  skipFailure([&] { m_host.setHourglass(false); });
}

void SpeechInput::SetupRec() {
  for (int i = 0; i < 3; ++i) skipFailure([&] { m_host.doEvents(); });
  if (m_app.options.SREnabled) LoadSR();
  debug(m_app, "SetupRec");
}

void SpeechInput::PauseRec() {
  skipFailure([&] { m_host.setHourglass(true); });
  if (m_app.options.SREnabled && RecognitionLoaded) {
    skipFailure([&] { m_host.XChantSR1()->DisableResource(speech::CSRDictationVocab, DictationResourceId); });
    for (int i = 0; i < 3; ++i) skipFailure([&] { m_host.doEvents(); });
    debug(m_app, "PauseRec");
  }
  skipFailure([&] { m_host.setHourglass(false); });
}

// The microphone opens only while its marker shows it on: the end of the assistant's speech
// resumes listening, but never past "Microphone is OFF".
void SpeechInput::ResumeRec() {
  skipFailure([&] { m_host.setHourglass(true); });
  if (RecognitionLoaded && m_app.options.SREnabled && m_host.micShown()) {
    skipFailure([&] { m_host.XChantSR1()->EnableResource(speech::CSRDictationVocab, DictationResourceId); });
    for (int i = 0; i < 3; ++i) skipFailure([&] { m_host.doEvents(); });
    debug(m_app, "ResumeRec");
  }
  skipFailure([&] { m_host.setHourglass(false); });
}

void SpeechInput::VelSetupMicrophone() {
  debug(m_app, "VelSetupMircophone");
}

void SpeechInput::recognitionFailed(const std::string& reason) {
  speechInputOff(reason);
}

// Speech input cannot go on: the user is told once why, the microphone marker goes, and typing
// goes on as before.
void SpeechInput::speechInputOff(const std::string& reason) {
  const bool wasOn = m_app.options.SREnabled || m_host.micShown();
  // Without a microphone for now, recognition stays chosen and listens again at the next "Speak".
  if (reason.rfind(speech::kNoMicrophone, 0) != 0) m_app.options.SREnabled = false;
  m_app.shared.DictationMode = false;
  skipFailure([&] { m_host.setMicShown(false); });
  skipFailure([&] { m_turn.setCaption(); });
  debug(m_app, "Speech input is off: " + reason);
  if (!wasOn) return;
  skipFailure([&] {
    m_app.ui().messageBox("Speech input is not available: " + reason + ".\r\n\r\nYou can go on typing to " +
                              m_app.options.VelsName + ".",
                          m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  });
}

void SpeechInput::XChantSR1_HasEvent() {
  speech::SrControl* sr = m_host.XChantSR1();
  if (!sr || sr->GetResourceCount(speech::CSREvent) == 0) return;
  const speech::ChantResource event = sr->GetResource(speech::CSREvent, 0);
  core::SharedState& shared = m_app.shared;
  // The gate: the assistant does not hear itself, and nothing is heard while the microphone is off.
  const bool open = !shared.Speaking && m_host.micShown();
  std::string text;
  switch (event.ChantCallback) {
    case speech::CCSRUtteranceBegin:
      debug(m_app, "UtteranceBegin");
      m_utteranceGated = !open;
      if (open) {
        shared.AutoRespondCount = 6;
        wake();
        skipFailure([&] { m_host.setStatusText("Listening"); });
      }
      break;
    case speech::CCSRAudioLevel:
      if (open) skipFailure([&] { drawLevel(event.Level); });
      break;
    case speech::CCSRHasPhrase:
      text = event.Phrase;
      break;
    case speech::CCSRHasText:
      text = event.Text;
      break;
    default:
      break;
  }
  if (!text.empty()) {
    debug(m_app, "HasPhrase: " + text);
    // An utterance that began while the gate was shut (the assistant's own voice) stays unheard.
    if (open && !m_utteranceGated) {
      placeRecognisedText(replaceSpokenPunctuation(text));
      skipFailure([&] { m_host.setStatusText("Microphone is ON"); });
      shared.AutoRespondCount = 6;
      wake();
    }
    m_utteranceGated = false;
  }
  skipFailure([&] { sr->RemoveResource(speech::CSREvent, 0); });
}

// Into the pad's active document while dictating (unplaced when there is none), else at the end
// of the input box; one blank follows.
void SpeechInput::placeRecognisedText(const std::string& text) {
  if (m_app.shared.DictationMode) {
    skipFailure([&] { m_app.ui().appendDictation(text); });
    return;
  }
  skipFailure([&] {
    m_host.setUserText(m_host.userText() + text);
    m_host.repaintUser();
    m_host.setUserText(m_host.userText() + " ");
    m_host.repaintUser();
  });
}

void SpeechInput::drawLevel(long level) {
  const QSize size = m_host.meterTwips();
  auto boxes = meterBoxes(level, m_app.shared.PeakLevel, size.width(), size.height(), m_host.skinVolMode());
  if (!boxes.empty()) m_host.drawMeter(boxes);
}

namespace {

constexpr int kAutoRespondMs = 400;
constexpr int16_t kSnoozeTicks = 116;  // the idle tick that makes the face snooze

}  // namespace

void SpeechInput::catchUpIdleTicks(bool tickDue) {
  using std::chrono::milliseconds;
  const auto slept = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - m_restSince);
  const long long ticks =
      tickDue ? std::llround(double(slept.count()) / kAutoRespondMs) - 1 : slept.count() / kAutoRespondMs;
  if (ticks > 0) IdleTicks = static_cast<int16_t>(std::min<long long>(INT16_MAX, IdleTicks + ticks));
}

void SpeechInput::wake() {
  if (m_timer1Resting) {
    m_timer1Resting = false;
    catchUpIdleTicks(false);
    const auto slept =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_restSince);
    skipFailure([&] {
      m_host.setTimerInterval(Timer::Timer1,
                              kAutoRespondMs - static_cast<int>(slept.count() % kAutoRespondMs));
      m_host.setTimerEnabled(Timer::Timer1, true);
    });
  }
  skipFailure([&] {
    if (!m_host.timerEnabled(Timer::Face)) m_host.setTimerEnabled(Timer::Face, true);
  });
}

void SpeechInput::Timer1_Timer() {
  core::SharedState& shared = m_app.shared;
  const bool wasSnoozing = IdleTicks >= kSnoozeTicks;
  if (m_timer1Resting) {
    m_timer1Resting = false;
    catchUpIdleTicks(true);
  }
  if (m_host.isVisible() && !m_host.timerEnabled(Timer::Demo) && !m_host.userEnabled())
    m_host.setUserEnabled(true);
  skipFailure([&] { m_host.setTimerInterval(Timer::Timer1, kAutoRespondMs); });
  if (shared.AutoRespondCount > INT16_MIN) --shared.AutoRespondCount;
  const int16_t count = shared.AutoRespondCount;
  const std::string input = m_host.userText();
  const std::string trimmed = vel::trim(input);
  if (count > 0 && trimmed.empty()) shared.AutoRespondCount = -1;
  std::string info;
  if (shared.AutoRespondCount > 0 && trimmed.size() > 1) {
    info = shared.AutoRespondCount == 1 ? "Do Not Speak." : "Auto Respond in " + std::to_string(count);
  } else if (shared.AutoRespondCount == 0 && trimmed.empty()) {
    info = "Do not speak." + std::to_string(shared.AutoRespondCount);
  } else if (shared.Speaking) {
    info = "Vel is Speaking.";
  } else {
    info = "Vel is Listening: ";
  }
  skipFailure([&] { m_host.setSpeechInfo(info); });
  // The talk button of this window, pressed directly.
  if (input.size() > 1 && m_app.options.SREnabled && shared.AutoRespondCount == 0) m_turn.Command1_Click();
  if (shared.AutoRespondCount < 0) {
    if (IdleTicks < INT16_MAX) ++IdleTicks;
    shared.AutoRespondCount = 0;
  } else {
    IdleTicks = 0;
    return;
  }
  // The face snoozes from this tick: the resting Face timer runs to show it.
  if (!wasSnoozing && IdleTicks >= kSnoozeTicks)
    skipFailure([&] { m_host.setTimerEnabled(Timer::Face, true); });
  // An idle tick at rest: the next ones would only count, up to the one that makes the face
  // snooze. Wait for that one, and after it for nothing.
  if (shared.Speaking || m_app.options.AgentChar || m_host.timerEnabled(Timer::Demo) || !m_host.userEnabled())
    return;
  m_timer1Resting = true;
  m_restSince = std::chrono::steady_clock::now();
  skipFailure([&] {
    if (IdleTicks >= kSnoozeTicks)
      m_host.setTimerEnabled(Timer::Timer1, false);
    else
      m_host.setTimerInterval(Timer::Timer1, (kSnoozeTicks - IdleTicks) * kAutoRespondMs);
  });
}

}  // namespace charwin
