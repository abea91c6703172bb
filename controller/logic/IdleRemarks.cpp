// Idle remarks.
#include "controller/logic/IdleRemarks.h"

#include <chrono>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ConversationRules.h"

namespace controller {

double monotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

IdleRemarks::IdleRemarks(core::App& app, ControllerHost& host, Responder respond, Clock clock)
    : m_app(app), m_host(host), m_respond(std::move(respond)), m_clock(std::move(clock)) {}

// Every step that fails is skipped and the tick goes on. The quiet spell starts at the first
// tick after the last activity (IdleStart 0) and is measured on the monotonic clock, so neither
// midnight nor a change of the system time can stretch or cut it.
void IdleRemarks::TimePassage_Timer() {
  core::SharedState& shared = m_app.shared;
  const double now = m_clock();
  if (shared.IdleStart == 0) shared.IdleStart = now;
  if (now - shared.IdleStart <= kQuietSeconds) return;
  vel::skipFailure([&] {
    if (const auto& window = m_app.services.charWindow) window->show();
  });
  std::string reply;
  vel::skipFailure([&] {
    std::string input = kIdleInput;
    reply = m_respond(input);
  });
  reply = vel::trim(core::cleanReply(reply));
  if (reply.size() <= 4) return;
  m_app.conversation.PrevSent = reply;
  core::appendTranscript(shared.Transcript, m_app.options.VelsName + ": " + reply + "\r\n\r\n");
  speak(reply);
  vel::skipFailure([&] {
    if (const auto& window = m_app.services.charWindow) window->setReplyText(reply);
  });
  shared.IdleStart = 0;
}

int IdleRemarks::beatsToNextWork(int intervalMs) const {
  const double start = m_app.shared.IdleStart;
  if (start == 0 || intervalMs <= 0) return 1;
  const double left = kQuietSeconds - (m_clock() - start);
  if (left < 0) return 1;
  return static_cast<int>(left * 1000 / intervalMs) + 1;
}

// The faces that move their lips with the text-to-speech control's audio are told it starts;
// a face with a voice of its own says the remark itself.
void IdleRemarks::speak(const std::string& reply) {
  core::SharedState& shared = m_app.shared;
  const core::Options& options = m_app.options;
  const std::string face = vel::toUpper(vel::trim(options.FaceClass));
  if ((face == "DORNFACEASST.DORNFACE" || face == "SEFABODYASST.SEFABODY") && options.MSVoice &&
      shared.SynthesisLoaded) {
    shared.Speaking = true;
    vel::skipFailure([&] {
      if (const auto& window = m_app.services.charWindow) window->updateFace();
    });
  }
  shared.Face3D = vel::containsNoCase(options.FaceClass, ".htr");
  const bool ownVoice = vel::containsNoCase(options.FaceClass, "directx") || shared.Face3D;
  vel::skipFailure([&] {
    const auto& window = m_app.services.charWindow;
    const auto& voice = m_app.services.voice;
    if (ownVoice && !shared.FaceEngineFailed) {
      if (window) window->callFace("Speak", {reply});
    } else if (voice) {
      voice->SpeakVel(reply);
    }
  });
}

}  // namespace controller
