// The character window's face expression, chosen ten times a second while anything can change it.
#include "charwin/logic/ExpressionLogic.h"

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/ConversationTurn.h"
#include "charwin/logic/SpeechInput.h"
#include "core/App.h"

namespace charwin {
namespace {

[[noreturn]] void noObject() {
  throw vel::VelError(91, "Object variable or With block variable not set");
}

}  // namespace

ExpressionLogic::ExpressionLogic(core::App& app, ExpressionHost& host, SpeechInput& speech,
                                 const ConversationTurn& turn)
    : m_app(app), m_host(host), m_speech(speech), m_turn(turn) {}

// Later tests overwrite earlier ones, which gives these bands.
std::string ExpressionLogic::expressionForScore(int score) {
  if (score > 5) return "HAPPY";
  if (score > 3) return "SURPRISED";
  if (score > 0) return "HAPPY";
  if (score == 0) return "NORMAL";
  if (score < -6) return "SAD";
  if (score < -3) return "ANGRY";
  if (score < -1) return "SAD";
  return "ANGRY";
}

void ExpressionLogic::UpdateFace() {
  const core::ConversationState& c = m_app.conversation;
  // The counters are 16-bit, the score is not: it cannot overflow.
  const int score = int{c.Compliment} - c.Insults - c.Swear - c.Hate;
  std::string name = expressionForScore(score);
  if (c.TagExpression.size() > 2) name = c.TagExpression;
  if (m_app.shared.Speaking && !vel::containsNoCase(name, "talk")) name += "TALK";
  if (m_speech.IdleTicks > 115) name = "SNOOZE";
  if (m_host.timerEnabled(Timer::RunProg)) name = "RUNPROG";
  if (m_host.timerEnabled(Timer::WriteOn)) name = "WRITE";
  if (m_host.timerEnabled(Timer::LearnOn)) name = "LEARN";
  CurrentExpression = name;
  if (m_app.options.AgentChar && !m_host.dragging()) {
    vel::skipFailure([&] { placeAgent(); });
  } else {
    vel::skipFailure([&] {
      faces::FacePlugin* face = m_host.face();
      if (!face) noObject();
      face->setFaceExpression(CurrentExpression);
    });
  }
}

// Moves the agent only when the face area's centre moved, and animates it with the expression.
void ExpressionLogic::placeAgent() {
  AgentCharacter* agent = m_host.agent();
  if (!agent) noObject();
  const bool visible = m_host.isVisible();
  const QPoint centre = visible ? faceCentre() : QPoint(-128, -128);
  if (centre.x() != AgentX || centre.y() != AgentY) {
    if (visible) agent->Show();
    if (m_speech.IdleTicks > 115) {
      agent->ChooseExpression("SURPRISED");
      m_speech.IdleTicks = 0;
    }
    agent->MoveTo(centre.x() - agent->Width() / 2, centre.y() - agent->Height() / 2);
  }
  AgentX = static_cast<int16_t>(centre.x());
  AgentY = static_cast<int16_t>(centre.y());
  agent->ChooseExpression(CurrentExpression);
  if (!visible) agent->Hide();
}

QPoint ExpressionLogic::faceCentre() const {
  const QRect window = m_host.windowGeometry();
  const QRect face = m_host.faceArea();
  return QPoint(static_cast<int>(vel::roundHalfEven(window.left() + face.left() + face.width() / 2.0)),
                static_cast<int>(vel::roundHalfEven(window.top() + face.top() + face.height() / 2.0)));
}

bool ExpressionLogic::atRest() const {
  return m_speech.atRest() && !m_turn.running() && !m_app.shared.Speaking && !m_app.options.AgentChar &&
         !m_host.timerEnabled(Timer::RunProg) && !m_host.timerEnabled(Timer::WriteOn) &&
         !m_host.timerEnabled(Timer::LearnOn) && !m_host.timerEnabled(Timer::Demo);
}

void ExpressionLogic::Face_Timer() {
  const std::string shown = CurrentExpression;
  UpdateFace();
  if (CurrentExpression == shown && atRest())
    vel::skipFailure([&] { m_host.setTimerEnabled(Timer::Face, false); });
}

// Once the face animates the timer stops: the face goes on by itself, and whoever stops it by
// name starts this timer again (the window's behaviour). Without a face it has nothing to do.
void ExpressionLogic::KeepAnimating_Timer() {
  bool started = false;
  if (!m_app.options.AgentChar && m_host.isVisible()) {
    vel::skipFailure([&] {
      faces::FacePlugin* face = m_host.face();
      if (!face) noObject();
      face->StartAnimation();
      started = true;
    });
  }
  if (started || !m_host.face())
    vel::skipFailure([&] { m_host.setTimerEnabled(Timer::KeepAnimating, false); });
}

void ExpressionLogic::RunProg_Timer() {
  m_host.setTimerEnabled(Timer::RunProg, false);
}
void ExpressionLogic::WriteOn_Timer() {
  m_host.setTimerEnabled(Timer::WriteOn, false);
}
void ExpressionLogic::LearnOn_Timer() {
  m_host.setTimerEnabled(Timer::LearnOn, false);
}

}  // namespace charwin
