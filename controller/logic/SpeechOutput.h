// The assistant's voice: every text it says aloud goes through SpeakVel, to the agent character,
// to the text-to-speech control, or, without a voice, into a simulated speaking time that keeps
// the face's mouth moving. Drives the shared Speaking flag from the control's audio events. It is
// the program's voice service: every window speaks through it.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string>

#include "core/App.h"
#include "core/CharWindowForSpeech.h"
#include "core/ProgramServices.h"
#include "platform/speech/TtsControl.h"

namespace controller {

class SpeechOutput : public QObject, public core::Voice {
  Q_OBJECT

 public:
  // The caption of the status line while the voice cannot move a failed face engine's lips.
  static constexpr const char* kNoLipSyncCaption = "Switch voice for lip movement";
  // How long simulated speech lasts for each character of the text.
  static constexpr int kSimulatedMsPerCharacter = 175;

  SpeechOutput(core::App& app, speech::TtsControl& tts, QObject* parent = nullptr);

  // The character window while one exists (nullptr when it is released).
  void setCharWindow(core::CharWindowForSpeech* window) override { m_window = window; }

  // Says a text (Windows-1252) and returns at once: the control is handed the text when control is
  // back in the event loop, unless a newer text or ChantStopSpeech comes first.
  void SpeakVel(const std::string& text) override;
  // Lists the engines, registers the audio start and stop callbacks and sets SynthesisLoaded.
  void LoadSynthesis() override;
  // Clears SynthesisLoaded; the control itself is left as it is.
  void UnloadSynthesis() override;
  void SetupSynthesis();
  // Stops what the control is saying (and a simulated speech) and clears Speaking.
  void ChantStopSpeech() override;
  void stopPlayback() override { m_tts.StopPlayback(); }
  bool isSpeaking() const override { return m_app.shared.Speaking; }
  // The control's engine id and engine name.
  std::string engineId() override;
  std::string voiceName() override;
  // The end of simulated speech.
  void OffSpeak_Timer();
  // The handler of the control's HasEvent: audio start and stop.
  void HasEvent();

  speech::TtsControl& XChantTTS1() { return m_tts; }
  // The last text handed to speech, after the length cut and before normalisation.
  const std::string& SpokenText() const { return m_spokenText; }
  const std::string& SavedTalkCaption() const { return m_savedTalkCaption; }
  // Ends simulated speech; single-shot, its interval the whole speaking time.
  const QTimer& OffSpeak() const { return m_offSpeak; }

 private:
  bool windowShown() const;
  void startQueuedPlayback(uint64_t call, const std::string& spoken);
  void simulate(const std::string& normalised);
  bool silent();

  core::App& m_app;
  speech::TtsControl& m_tts;
  core::CharWindowForSpeech* m_window = nullptr;
  QTimer m_offSpeak;
  std::string m_spokenText;
  std::string m_savedTalkCaption;
  bool m_saidSilent = false;
  // Counts the texts queued for playback and the stops: a queued text starts only while it is the
  // last of them.
  uint64_t m_playbackCall = 0;
};

}  // namespace controller
