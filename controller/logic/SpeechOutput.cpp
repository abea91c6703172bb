// The assistant's voice.
#include "controller/logic/SpeechOutput.h"

#include <QLoggingCategory>

#include "base/ErrorTrap.h"
#include "controller/logic/SpeechText.h"
#include "core/AssistantDebugLog.h"

Q_LOGGING_CATEGORY(lcSpeechOutput, "vel.controller.speech")

namespace controller {

SpeechOutput::SpeechOutput(core::App& app, speech::TtsControl& tts, QObject* parent)
    : QObject(parent), m_app(app), m_tts(tts) {
  m_offSpeak.setSingleShot(true);
  connect(&m_offSpeak, &QTimer::timeout, this, &SpeechOutput::OffSpeak_Timer);
}

std::string SpeechOutput::engineId() {
  return m_tts.GetStringProperty(speech::CSPEngineID);
}

std::string SpeechOutput::voiceName() {
  return m_tts.GetStringProperty(speech::CSPEngine);
}

bool SpeechOutput::windowShown() const {
  return m_app.shared.CharWindowLoaded && m_window && m_window->isVisible();
}

void SpeechOutput::yield(int times) {
  if (!m_app.services.events) return;
  for (int i = 0; i < times; ++i) m_app.services.events->doEvents();
}

// True when the control cannot be heard now; says why once, in the debug log and the log.
bool SpeechOutput::silent() {
  const std::string reason = m_tts.silentReason();
  if (reason.empty()) return false;
  if (!m_saidSilent) {
    m_saidSilent = true;
    qCWarning(lcSpeechOutput) << "silent because" << reason.c_str();
    vel::skipFailure([&] { Assistant::DebugLog("Vel is silent because " + reason); });
  }
  return true;
}

void SpeechOutput::SpeakVel(const std::string& text) {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.SpeakVel");
  if (!trap.run([] { Assistant::DebugLog("Vel is about to speak."); })) return;
  bool agentSpoke = false;
  const bool go = trap.run([&] {
    if (windowShown() && m_app.options.AgentChar) {
      m_window->AgentSpeak(text);
      agentSpoke = !m_app.shared.FaceEngineFailed;  // a failed agent only shows the text
    }
  });
  if (!go || agentSpoke) return;
  if (!trap.run([&] {
        if (m_app.shared.Speaking) m_tts.StopPlayback();
      })) {
    return;
  }
  m_spokenText = text.size() > kMaxSpokenLength ? text.substr(0, kMaxSpokenLength) : text;
  ChantStopSpeech();
  std::string spoken;
  if (!trap.run([&] { spoken = normaliseForSpeech(m_spokenText); })) return;
  if (!m_app.options.MSVoice || !m_app.shared.SynthesisLoaded || silent()) {
    trap.run([&] { simulate(spoken); });
    return;
  }
  if (m_app.shared.DebugMode) vel::skipFailure([] { Assistant::DebugLog("Vel is about to speak."); });
  yield(3);
  if (m_app.shared.DebugMode) {
    trap.run([&] { m_tts.StartPlayback(spoken); });
  } else {
    vel::skipFailure([&] { m_tts.StartPlayback(spoken); });
  }
  yield(3);
}

// Pretends to speak: Speaking stays set for a time that grows with the text, in one stretch
// however long the text is.
void SpeechOutput::simulate(const std::string& normalised) {
  m_app.shared.Speaking = true;
  if (windowShown()) m_window->UpdateFace();
  yield(1);
  m_offSpeak.start(int(normalised.size()) * kSimulatedMsPerCharacter);
}

void SpeechOutput::LoadSynthesis() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.LoadSynthesis");
  int count = 0;
  if (!trap.run([&] { count = m_tts.GetResourceCount(speech::CSREngine); })) return;
  for (int i = 0; i < count; ++i) {
    if (!trap.run([&] { m_tts.GetResource(speech::CSREngine, i); })) return;
  }
  if (!trap.run([&] {
        m_tts.RegisterCallback(speech::CCDAudioStart);
        m_tts.RegisterCallback(speech::CCDAudioStop);
      })) {
    return;
  }
  if (!trap.run([] { Assistant::DebugLog("LoadSynthesis"); })) return;
  // The way to the sound server opens now, so that the first reply is heard as soon as later ones.
  vel::skipFailure([&] { m_tts.prepareOutput(); });
  m_app.shared.SynthesisLoaded = true;
  yield(3);
}

void SpeechOutput::UnloadSynthesis() {
  if (!m_app.shared.SynthesisLoaded) return;
  m_app.shared.SynthesisLoaded = false;
  vel::skipFailure([] { Assistant::DebugLog("UnloadSynthesis"); });
}

void SpeechOutput::SetupSynthesis() {
  UnloadSynthesis();
  LoadSynthesis();
}

// A new text always interrupts the one before, spoken or simulated: a simulated speech left
// running would clear Speaking and resume listening in the middle of the new text.
void SpeechOutput::ChantStopSpeech() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.ChantStopSpeech");
  if (m_app.options.MSVoice && m_app.shared.SynthesisLoaded) {
    vel::skipFailure([&] {
      m_app.shared.Speaking = false;
      if (windowShown()) m_window->UpdateFace();
    });
    vel::skipFailure([&] { m_tts.StopPlayback(); });
    yield(3);
  }
  m_offSpeak.stop();
  m_app.shared.Speaking = false;
  trap.run([] { Assistant::DebugLog("ChantStopSpeech"); });
}

void SpeechOutput::OffSpeak_Timer() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.OffSpeak_Timer");
  m_app.shared.Speaking = false;
  if (!trap.run([&] {
        if (windowShown()) m_window->UpdateFace();
      })) {
    return;
  }
  yield(1);
  m_offSpeak.stop();
  trap.run([&] {
    if (m_app.shared.CharWindowLoaded && m_window) m_window->ResumeRec();
  });
}

// A failing step is skipped, so the flags still follow the audio and the event is always
// discarded.
void SpeechOutput::HasEvent() {
  int kind = 0;
  if (!vel::skipFailure([&] { kind = m_tts.GetResource(speech::CSREvent, 0).ChantCallback; })) return;
  if (kind == speech::CCDAudioStart) {
    m_app.shared.Speaking = true;
    vel::skipFailure([&] {
      if (!windowShown()) return;
      m_window->UpdateFace();
      if (m_app.shared.FaceEngineFailed) {
        m_savedTalkCaption = m_window->talkCaption();
        m_window->setTalkCaption(kNoLipSyncCaption);
      }
    });
    yield(1);
  } else if (kind == speech::CCDAudioStop) {
    m_app.shared.DialogReading = false;
    m_app.shared.Speaking = false;
    vel::skipFailure([&] {
      if (!windowShown()) return;
      m_window->UpdateFace();
      if (m_app.shared.FaceEngineFailed) m_window->setTalkCaption(m_savedTalkCaption);
    });
    yield(1);
    vel::skipFailure([&] {
      if (m_app.shared.CharWindowLoaded && m_window) m_window->ResumeRec();
    });
  }
  vel::skipFailure([&] { m_tts.RemoveResource(speech::CSREvent, 0); });
}

}  // namespace controller
