// The character window's face expression, chosen ten times a second while anything can change it,
// and the agent character that shows it on the face area.
#pragma once

#include <QPoint>
#include <cstdint>
#include <string>

#include "charwin/logic/FrmAssHost.h"

namespace core {
class App;
}

namespace charwin {

class ConversationTurn;
class SpeechInput;

class ExpressionLogic {
 public:
  // `speech` counts the idle ticks and rests; `turn` runs the conversation: both only read (the
  // agent's surprise after a long idle spell starts the count again).
  ExpressionLogic(core::App& app, ExpressionHost& host, SpeechInput& speech, const ConversationTurn& turn);

  // The expression a score of the four emotion counters gives (16-bit counters, no overflow).
  static std::string expressionForScore(int score);
  // Chooses the expression from the conversation state, speaking, idleness and the activity
  // periods, and shows it on the face or the agent character.
  void UpdateFace();
  // UpdateFace on the Face timer; at rest the timer stops once the expression stays.
  void Face_Timer();
  void KeepAnimating_Timer();
  void RunProg_Timer();
  void WriteOn_Timer();
  void LearnOn_Timer();
  // The centre of the face area on the screen.
  QPoint faceCentre() const;

  std::string CurrentExpression;
  // Where the agent character was last placed.
  int16_t AgentX = 0;
  int16_t AgentY = 0;

 private:
  void placeAgent();
  // Nothing but the auto-respond timer's idle ticks can change the expression.
  bool atRest() const;

  core::App& m_app;
  ExpressionHost& m_host;
  SpeechInput& m_speech;
  const ConversationTurn& m_turn;
};

}  // namespace charwin
