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
  // The playback starts once control is back in the event loop, after the events already waiting
  // there (the stopped text's audio stop among them). A newer text or a stop before then cancels it.
  const uint64_t call = ++m_playbackCall;
  QMetaObject::invokeMethod(
      this, [this, call, spoken] { startQueuedPlayback(call, spoken); }, Qt::QueuedConnection);
}

void SpeechOutput::startQueuedPlayback(uint64_t call, const std::string& spoken) {
  if (call != m_playbackCall) return;
  if (m_app.shared.DebugMode) {
    vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.SpeakVel");
    trap.run([&] { m_tts.StartPlayback(spoken); });
  } else {
    vel::skipFailure([&] { m_tts.StartPlayback(spoken); });
  }
}

// Pretends to speak: Speaking stays set for a time that grows with the text, in one stretch
// however long the text is.
void SpeechOutput::simulate(const std::string& normalised) {
  m_app.shared.Speaking = true;
  if (windowShown()) m_window->UpdateFace();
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
  ++m_playbackCall;  // a text queued for playback is not started
  if (m_app.options.MSVoice && m_app.shared.SynthesisLoaded) {
    vel::skipFailure([&] {
      m_app.shared.Speaking = false;
      if (windowShown()) m_window->UpdateFace();
    });
    vel::skipFailure([&] { m_tts.StopPlayback(); });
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
  } else if (kind == speech::CCDAudioStop) {
    m_app.shared.DialogReading = false;
    m_app.shared.Speaking = false;
    vel::skipFailure([&] {
      if (!windowShown()) return;
      m_window->UpdateFace();
      if (m_app.shared.FaceEngineFailed) m_window->setTalkCaption(m_savedTalkCaption);
    });
    vel::skipFailure([&] {
      if (m_app.shared.CharWindowLoaded && m_window) m_window->ResumeRec();
    });
  }
  vel::skipFailure([&] { m_tts.RemoveResource(speech::CSREvent, 0); });
}

}  // namespace controller
