// The character window's behaviour without its widgets: load, activation, deactivation, close
// and unload; the conversation turn of the talk button; the face expression chosen ten times a
// second. The form (charwin/forms/FrmAss) forwards its events here and carries out the calls
// this makes on FrmAssHost.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "charwin/logic/FrmAssHost.h"
#include "core/ProgramServices.h"

namespace core {
class App;
}

namespace charwin {

class FrmAssLogic {
 public:
  // The voice, the menus and the character window's life come from the program services of `app`.
  FrmAssLogic(core::App& app, FrmAssHost& host, Responder& responder);

  // Lifecycle.
  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_GotFocus();
  void Form_MouseUp() { Dragging = false; }
  void Form_QueryUnload();
  void Form_Unload();
  void Unloader_Timer();
  // True when the program was started with "-noface": no face and no agent is created.
  void setNoFace(bool on) { m_noFace = on; }

  // The conversation turn.
  void Command1_Click();
  // The input box was given this sentence from the command channel: while the box holds it, the
  // turn answers it with the channel's limits.
  void markChannelText(const std::string& sentence);
  void skinUser_Change();
  void skinUser_KeyDown();

  // The tutorial: one step a tick of the Demo timer.
  void Demo_Timer();
  int16_t TutorialStep = 0;

  // The expression.
  void UpdateFace();
  // UpdateFace on the Face timer; at rest (see wake) the timer stops once the expression stays.
  void Face_Timer();
  void KeepAnimating_Timer();
  void RunProg_Timer();
  void WriteOn_Timer();
  void LearnOn_Timer();
  // The expression a score of the four emotion counters gives (16-bit counters, no overflow).
  static std::string expressionForScore(int score);

  // Speech input (SpeechInput.cpp). The recogniser is set up once per window: LoadSR defines
  // the dictation resource the first time and afterwards only switches recognition on.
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

  // Window-level state.
  std::string CurrentExpression;
  int16_t IdleTicks = 0;
  int16_t AgentX = 0;
  int16_t AgentY = 0;
  bool Dragging = false;

 private:
  bool isFace3D() const;
  void keepOnScreen();
  void applyBackground();
  void applyOpacity();
  void setCaption();
  void loadFace();
  void load3DFace();
  void placeAgent();
  void showAgentOnFace();
  QPoint faceCentre() const;
  void runTurn();
  void markExpressions(bool beforeSpeaking);
  void speakReply(const std::string& text);
  // Says the text with the program's voice; nothing without one.
  void SpeakVel(const std::string& text);
  void speechInputOff(const std::string& reason);
  void placeRecognisedText(const std::string& text);
  void drawLevel(long level);
  // Adds the idle ticks the resting auto-respond timer stood for; `tickDue`: the one due now is
  // not among them, its own tick counts it.
  void catchUpIdleTicks(bool tickDue);
  // Nothing but the auto-respond timer's idle ticks can change the expression.
  bool expressionAtRest() const;

  core::App& m_app;
  FrmAssHost& m_host;
  Responder& m_responder;
  std::shared_ptr<core::Voice> m_voice;
  std::shared_ptr<core::ProgramMenus> m_menus;
  std::shared_ptr<core::CharacterWindow> m_charWindow;
  bool m_noFace = false;
  bool m_turnRunning = false;
  bool m_pressWaiting = false;
  std::optional<std::string> m_channelText;  // the input box's text as the command channel put it
  bool m_utteranceGated = false;             // the utterance being heard began while the gate was shut
  bool m_timer1Resting = false;              // the auto-respond timer sleeps (see Timer1_Timer)
  std::chrono::steady_clock::time_point m_restSince;  // the idle tick it began to sleep on
};

}  // namespace charwin
