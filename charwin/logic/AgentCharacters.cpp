// The character window's agent character.
#include "charwin/logic/AgentCharacters.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"

namespace charwin {

namespace {

[[noreturn]] void noObject() {
  // This is thrown wherever the agent control or the loaded character is missing; CreateAgent's
  // catch reports it, and callers wrapped in skipFailure pass over it.
  throw vel::VelError(91, "Object variable or With block variable not set");
}

}  // namespace

std::string snoozeAnimation(double random) {
  // Scaling by ten and rounding gives 0 to 10: 0.44 gives 4 and GetAttention, 0.97 gives 10 and
  // Congratulate_2, and 7 to 9 fall to Idle3_2.
  switch (vel::roundHalfEven(random * 10)) {
    case 0:
      return "Congratulate";
    case 1:
      return "DoMagic1";
    case 2:
      return "DoMagic2";
    case 3:
      return "DontRecognize";
    case 4:
    case 5:
      return "GetAttention";
    case 6:
      return "Idle3_1";
    case 10:
      return "Congratulate_2";
    default:
      return "Idle3_2";
  }
}

FrmAssAgent::FrmAssAgent(core::App& app, FrmAssHost& host, agent::Agent* Agent1,
                         std::function<void(int)> wait)
    : m_app(app), m_host(host), m_voice(app.services.voice), m_agent(Agent1), m_wait(std::move(wait)) {
  // Without a wait function the thread sleeps, so no events run during the pauses.
  if (!m_wait) m_wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

agent::AgentCharacter& FrmAssAgent::character() const {
  if (!m_character) noObject();
  return *m_character;
}

agent::Agent& FrmAssAgent::control() const {
  if (!m_agent) noObject();
  return *m_agent;
}

void FrmAssAgent::CreateAgent() {
  if (m_app.shared.WizardRunning) return;
  const std::string& name = m_app.options.FaceClass;
  // The step counter records the step that threw; the message box shows it after the error number,
  // as number-step.
  int line = 0;
  try {
    line = 1;
    control().setConnected(true);
    m_wait(20);
    line = 2;
    control().Load(name, name + ".acs");
    m_wait(20);
    line = 3;
    // The pointer is cleared first, so a failing lookup leaves no character loaded rather than the
    // previous one.
    m_character = nullptr;
    m_character = &control().Characters(name);
    m_wait(20);
    line = 4;
    agent::AgentCharacter& c = character();
    c.setAutoPopupMenu(false);
    c.setIdleOn(true);
    c.setSoundEffectsOn(false);
    c.setBalloonStyle(c.BalloonStyle() & ~agent::kBalloonOn);
    c.setLanguageID(1033);
    m_wait(25);
  } catch (const vel::VelError& e) {
    vel::skipFailure([&] {
      m_app.ui().messageBox("Error loading agent character: " + std::to_string(e.number()) + "-" +
                                std::to_string(line) + ": " + e.description(),
                            m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    });
    return;
  }
  // FaceEngineFailed stays set when setting the voice engine throws, and speakQueued then thinks
  // the text in a balloon instead of speaking it; with no voice the engine id is empty.
  bool failed = true;
  vel::skipFailure([&] {
    character().setTTSModeID(m_voice ? m_voice->engineId() : std::string());
    failed = false;
  });
  m_app.shared.FaceEngineFailed = failed;
  vel::skipFailure([&] { m_host.showSizeButton(); });
}

void FrmAssAgent::KillAgent() {
  // Each step is wrapped on its own, so one failure does not stop the rest; the pointer is cleared
  // before the unload, so loaded() is false even if unloading fails.
  vel::skipFailure([&] { character().StopAll(); });
  vel::skipFailure([&] { character().Hide(true); });
  m_character = nullptr;
  vel::skipFailure([&] { control().Unload(m_app.options.FaceClass); });
  vel::skipFailure([&] { control().setConnected(false); });
}

void FrmAssAgent::AgentSpeak(const std::string& text) {
  vel::skipFailure([] { Assistant::DebugLog("Vel is about to speak using AgentSpeak."); });
  m_wait(15);
  // The character is handed the text once control is back in the event loop; texts said one after
  // another reach it in that order.
  QMetaObject::invokeMethod(
      &m_queued, [this, text] { speakQueued(text); }, Qt::QueuedConnection);
}

void FrmAssAgent::speakQueued(const std::string& text) {
  // The voice failure is read when the queued call runs, not when AgentSpeak was called.
  const bool think = m_app.shared.FaceEngineFailed;
  vel::skipFailure([&] {
    agent::AgentCharacter& c = character();
    c.setBalloonStyle(think ? (c.BalloonStyle() | agent::kBalloonOn)
                            : (c.BalloonStyle() & ~agent::kBalloonOn));
  });
  m_wait(5);
  vel::skipFailure([&] {
    if (think)
      character().Think(text);
    else
      character().Speak(text);
  });
}

void FrmAssAgent::ChooseExpression(const std::string& expression) {
  // A repeated expression does nothing; a new one is recorded even when a talking expression is
  // skipped because the voice failed.
  if (expression == AgentExpression) return;
  AgentExpression = expression;
  if (vel::containsNoCase(expression, "talk") && m_app.shared.FaceEngineFailed) return;
  vel::skipFailure([&] { character().Stop(); });
  // Every matching row plays in table order, so an expression containing both happy and write
  // plays Writing, then Pleased; a snoozing one then also plays a random animation.
  for (const AgentAnimation& row : kAgentAnimations)
    if (vel::containsNoCase(expression, row.word)) vel::skipFailure([&] { character().Play(row.animation); });
  if (vel::containsNoCase(expression, "snooze")) {
    const std::string animation = snoozeAnimation(m_app.random.next());
    vel::skipFailure([&] { character().Play(animation); });
  }
}

// The character takes the new size and keeps its centre on the face area's centre.
void FrmAssAgent::ResizeAgent(int16_t percent) {
  // character() throws before anything changes when no character is loaded.
  agent::AgentCharacter& c = character();
  const float f = percent / 100.0f;
  c.setWidth(static_cast<int>(vel::roundHalfEven(f * c.originalwidth())));
  c.setHeight(static_cast<int>(vel::roundHalfEven(f * c.originalheight())));
  const QRect window = m_host.windowGeometry();
  const QRect face = m_host.faceArea();
  // The face area lies within the window, so its centre is offset by the window's corner: percent
  // 150 on a 100 by 80 original gives 150 by 120, and a window at x 200 with a face at 10, 100
  // wide, centres at 260 and moves the character to x 185.
  const float cx = window.left() + face.left() + face.width() / 2.0f;
  const float cy = window.top() + face.top() + face.height() / 2.0f;
  c.MoveTo(static_cast<int>(vel::roundHalfEven(cx - c.Width() / 2.0f)),
           static_cast<int>(vel::roundHalfEven(cy - c.Height() / 2.0f)));
}

}  // namespace charwin
