// The character window's speech input: setting the recogniser up, pausing and resuming it, its
// events (level meter, "Listening", recognised text) and the auto-respond timer.
#include <climits>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/FrmAssLogic.h"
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

std::string FrmAssLogic::replaceSpokenPunctuation(const std::string& text) {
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
void FrmAssLogic::LoadSR() {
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

void FrmAssLogic::SetupRec() {
  for (int i = 0; i < 3; ++i) skipFailure([&] { m_host.doEvents(); });
  if (m_app.options.SREnabled) LoadSR();
  debug(m_app, "SetupRec");
}

void FrmAssLogic::PauseRec() {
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
void FrmAssLogic::ResumeRec() {
  skipFailure([&] { m_host.setHourglass(true); });
  if (RecognitionLoaded && m_app.options.SREnabled && m_host.micShown()) {
    skipFailure([&] { m_host.XChantSR1()->EnableResource(speech::CSRDictationVocab, DictationResourceId); });
    for (int i = 0; i < 3; ++i) skipFailure([&] { m_host.doEvents(); });
    debug(m_app, "ResumeRec");
  }
  skipFailure([&] { m_host.setHourglass(false); });
}

void FrmAssLogic::VelSetupMicrophone() {
  debug(m_app, "VelSetupMircophone");
}

void FrmAssLogic::recognitionFailed(const std::string& reason) {
  speechInputOff(reason);
}

// Speech input cannot go on: the user is told once why, the microphone marker goes, and typing
// goes on as before.
void FrmAssLogic::speechInputOff(const std::string& reason) {
  const bool wasOn = m_app.options.SREnabled || m_host.micShown();
  // Without a microphone for now, recognition stays chosen and listens again at the next "Speak".
  if (reason.rfind(speech::kNoMicrophone, 0) != 0) m_app.options.SREnabled = false;
  m_app.shared.DictationMode = false;
  skipFailure([&] { m_host.setMicShown(false); });
  skipFailure([&] { setCaption(); });
  debug(m_app, "Speech input is off: " + reason);
  if (!wasOn) return;
  skipFailure([&] {
    m_app.ui().messageBox("Speech input is not available: " + reason + ".\r\n\r\nYou can go on typing to " +
                              m_app.options.VelsName + ".",
                          m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  });
}

void FrmAssLogic::XChantSR1_HasEvent() {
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
    }
    m_utteranceGated = false;
  }
  skipFailure([&] { sr->RemoveResource(speech::CSREvent, 0); });
}

// Into the pad's active document while dictating (unplaced when there is none), else at the end
// of the input box; one blank follows.
void FrmAssLogic::placeRecognisedText(const std::string& text) {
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

void FrmAssLogic::drawLevel(long level) {
  const QSize size = m_host.meterTwips();
  auto boxes = meterBoxes(level, m_app.shared.PeakLevel, size.width(), size.height(), m_host.skinVolMode());
  if (!boxes.empty()) m_host.drawMeter(boxes);
}

void FrmAssLogic::Timer1_Timer() {
  core::SharedState& shared = m_app.shared;
  if (m_host.isVisible() && !m_host.timerEnabled(Timer::Demo) && !m_host.userEnabled())
    m_host.setUserEnabled(true);
  skipFailure([&] { m_host.setTimerInterval(Timer::Timer1, 400); });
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
  if (input.size() > 1 && m_app.options.SREnabled && shared.AutoRespondCount == 0) Command1_Click();
  if (shared.AutoRespondCount < 0) {
    if (IdleTicks < INT16_MAX) ++IdleTicks;
    shared.AutoRespondCount = 0;
  } else {
    IdleTicks = 0;
  }
}

}  // namespace charwin
