// The character window's speech input: setting the recogniser up, pausing and resuming it, its
// events (level meter, "Listening", recognised text) and the auto-respond timer with its idle
// ticks.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "charwin/logic/FrmAssHost.h"

namespace core {
class App;
}

namespace charwin {

class ConversationTurn;

class SpeechInput {
 public:
  // `turn` answers what the auto-respond timer sends and shows the caption.
  SpeechInput(core::App& app, SpeechInputHost& host, ConversationTurn& turn);

  // The recogniser is set up once per window: LoadSR defines the dictation resource the first
  // time and afterwards only switches recognition on.
  void LoadSR();
  void SetupRec();
  void PauseRec();
  void ResumeRec();
  void VelSetupMicrophone();
  // The recogniser's event (frmSR's handler): takes the pending event and acts on it.
  void XChantSR1_HasEvent();
  // The recogniser stopped listening for good (no microphone, no sound server).
  void recognitionFailed(const std::string& reason);
  // The auto-respond timer. At rest (no countdown, nothing spoken, the input box enabled) it
  // sleeps: one wait to the tick that makes the face snooze, and none after that; the idle ticks
  // it slept over are counted when it wakes.
  void Timer1_Timer();
  // Something that may change what the window shows happened (input, speech, a turn, an
  // activation): the timers that sleep at rest run again, on the beat they had.
  void wake();
  bool atRest() const { return m_timer1Resting; }
  // Spoken punctuation replaced, every occurrence, with exact case.
  static std::string replaceSpokenPunctuation(const std::string& text);

  bool RecognitionLoaded = false;
  long DictationResourceId = 0;
  // The auto-respond timer's ticks without input.
  int16_t IdleTicks = 0;

 private:
  void speechInputOff(const std::string& reason);
  void placeRecognisedText(const std::string& text);
  void drawLevel(long level);
  // Adds the idle ticks the resting auto-respond timer stood for; `tickDue`: the one due now is
  // not among them, its own tick counts it.
  void catchUpIdleTicks(bool tickDue);

  core::App& m_app;
  SpeechInputHost& m_host;
  ConversationTurn& m_turn;
  bool m_utteranceGated = false;  // the utterance being heard began while the gate was shut
  bool m_timer1Resting = false;   // the auto-respond timer sleeps (see Timer1_Timer)
  std::chrono::steady_clock::time_point m_restSince;  // the idle tick it began to sleep on
};

}  // namespace charwin
