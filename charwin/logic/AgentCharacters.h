// The character window's agent character: loading and releasing it, its speech (said, or thought
// in a balloon when its voice failed), the animation of each expression, and its size. It is also
// the agent as the face expression places it (AgentCharacter).
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "charwin/logic/FrmAssHost.h"
#include "core/ProgramServices.h"
#include "platform/agent/Agent.h"

namespace core {
class App;
}

namespace charwin {

// The animation each word of an expression's name plays, in the order they are tested.
struct AgentAnimation {
  const char* word;
  const char* animation;
};
inline constexpr AgentAnimation kAgentAnimations[] = {
    {"write", "Writing"},   {"sad", "Sad"},
    {"angry", "Sad"},       {"happy", "Pleased"},
    {"normal", "RestPose"}, {"runprog", "Processing"},
    {"learn", "Suggest"},   {"surprised", "Surprised"},
};
// The snoozing animation of a random number in [0, 1).
std::string snoozeAnimation(double random);

class FrmAssAgent : public AgentCharacter {
 public:
  // `Agent1` is the controller's agent control (null when there is none). `wait` sleeps that many
  // milliseconds without running events.
  FrmAssAgent(core::App& app, FrmAssHost& host, agent::Agent* Agent1, std::function<void(int)> wait = {});

  void CreateAgent();
  void KillAgent();
  // Says the text, or thinks it in a balloon when the voice failed; the character is handed it from
  // the event loop, after this returns.
  void AgentSpeak(const std::string& text);
  void ChooseExpression(const std::string& expression) override;
  void ResizeAgent(int16_t percent);

  // AgentCharacter: the loaded character as the expression logic places it.
  void Show() override { character().Show(); }
  void Hide() override { character().Hide(); }
  void MoveTo(int x, int y) override { character().MoveTo(x, y); }
  int Width() const override { return character().Width(); }
  int Height() const override { return character().Height(); }

  bool loaded() const { return m_character != nullptr; }
  std::string AgentExpression;

 private:
  agent::AgentCharacter& character() const;
  agent::Agent& control() const;
  // The part of AgentSpeak that runs from the event loop: the balloon and the words.
  void speakQueued(const std::string& text);

  core::App& m_app;
  FrmAssHost& m_host;
  std::shared_ptr<core::Voice> m_voice;
  agent::Agent* m_agent;
  agent::AgentCharacter* m_character = nullptr;
  std::function<void(int)> m_wait;
  QObject m_queued;  // the context of the queued speech: what is still queued goes with the character
};

}  // namespace charwin
