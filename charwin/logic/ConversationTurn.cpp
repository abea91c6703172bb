// One turn of conversation behind the character window's talk button.
#include "charwin/logic/ConversationTurn.h"

#include <array>
#include <deque>
#include <utility>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/ExpressionLogic.h"
#include "charwin/logic/SpeechInput.h"
#include "charwin/logic/WindowRules.h"
#include "core/App.h"
#include "core/ChannelInput.h"
#include "core/ConversationRules.h"

namespace charwin {
namespace {

constexpr std::array<const char*, 4> kPrompts{"Say something please. ", "Talk to me. ",
                                              "Please say something. ", "Why didn't you say anything? "};

[[noreturn]] void noObject() {
  throw vel::VelError(91, "Object variable or With block variable not set");
}

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};

}  // namespace

ConversationTurn::ConversationTurn(core::App& app, ConversationHost& host, Responder& responder,
                                   SpeechInput& speech, ExpressionLogic& expression)
    : m_app(app),
      m_host(host),
      m_responder(responder),
      m_speech(speech),
      m_expression(expression),
      m_voice(app.services.voice) {}

void ConversationTurn::SpeakVel(const std::string& text) {
  if (m_voice) m_voice->SpeakVel(text);
}

void ConversationTurn::setCaption() {
  const std::string caption = m_app.options.UsersName + " talking to " + m_app.options.VelsName;
  m_host.setCaption(caption);
  if (!m_app.options.SREnabled) m_host.setStatusText(caption);
}

// A press that comes while a turn runs (an auto-respond keystroke) waits for that turn: afterwards
// the input box is answered once more when it holds new text. The same input is never sent twice.
// The sentences handed over meanwhile are answered first, each in a turn of its own, in the order
// they came; a press while some wait answers them.
void ConversationTurn::Command1_Click() {
  m_speech.wake();
  if (m_turnRunning) {
    m_pressWaiting = true;
    return;
  }
  FlagScope running(m_turnRunning);
  m_pressWaiting = false;
  if (m_handedOver.empty()) runTurn();
  for (;;) {
    if (!m_handedOver.empty()) {
      HandedOver next = std::move(m_handedOver.front());
      m_handedOver.pop_front();
      if (!vel::skipFailure([&] { m_host.setUserText(next.sentence); })) continue;
      if (next.fromChannel) markChannelText(next.sentence);
      runTurn();
    } else if (m_pressWaiting) {
      m_pressWaiting = false;
      if (vel::trim(m_host.userText()).size() >= 2) runTurn();
    } else {
      break;
    }
  }
}

void ConversationTurn::handOver(const std::string& sentence, bool fromChannel) {
  // The first one shows in the input box until its turn comes.
  if (m_handedOver.empty() && !m_turnRunning) vel::skipFailure([&] { m_host.setUserText(sentence); });
  m_handedOver.push_back({sentence, fromChannel});
}

void ConversationTurn::answerHandedOver() {
  if (m_handedOver.empty()) return;
  Command1_Click();
}

void ConversationTurn::markChannelText(const std::string& sentence) {
  m_channelText = vel::trim(sentence);
}

void ConversationTurn::runTurn() {
  core::SharedState& shared = m_app.shared;
  const core::Options& o = m_app.options;
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": FrmAss.Command1_Click");
  std::string input;
  bool prompt = false;
  if (!trap.run([&] { m_host.setHourglass(true); })) return;
  shared.AutoRespondCount = 0;
  m_speech.IdleTicks = 0;
  m_app.random.seedFromClock();
  if (!trap.run([&] {
        input = vel::trim(m_host.userText());
        m_host.setUserText(input);
      }))
    return;
  // Text the command channel put into the box, unchanged since, is answered with its limits.
  const bool fromChannel = m_channelText && *m_channelText == input;
  m_channelText.reset();
  if (input.size() < 2) {
    if (o.SREnabled) {
      trap.run([&] { m_host.setUserText(""); });
      trap.run([&] { m_host.setHourglass(false); });
      return;
    }
    prompt = true;
    const auto r = static_cast<size_t>(vel::roundHalfEven(m_app.random.next() * 3.0f));
    if (!trap.run([&] { m_host.setReplyText(kPrompts[r]); })) return;
  } else {
    std::string reply;
    // A call that the reply asks for and that is refused while the reply is made (the desktop's
    // verdict comes within a bounded wait) is told instead of the reply's claim: the reply box,
    // the voice and the conversation log never say a call is on its way that is not.
    shared.RefusedCall.clear();
    const bool outerTurn = shared.TurnAnswering;
    shared.TurnAnswering = true;
    const bool answered = trap.run([&] {
      std::optional<core::ChannelInput> channel;
      if (fromChannel) channel.emplace();
      std::string sentence = input;
      reply = m_responder.GetResponse(sentence);
    });
    shared.TurnAnswering = outerTurn;
    if (!shared.RefusedCall.empty()) reply = std::exchange(shared.RefusedCall, std::string());
    if (!answered) return;
    if (!trap.run([&] {
          m_host.setReplyText(core::cleanReply(reply));
          m_app.conversation.PrevSent = m_host.replyText();
          core::appendTranscript(shared.Transcript, o.UsersName + ": " + input + "\r\n" + o.VelsName + ": " +
                                                        m_app.conversation.PrevSent + "\r\n\r\n");
        }))
      return;
  }
  // A newer text put into the box meanwhile (by a command of the reply) stays for the next turn.
  if (!trap.run([&] {
        if (prompt || m_host.userText() == input) m_host.setUserText("");
      }))
    return;
  markExpressions(true);
  const std::string face = vel::toUpper(vel::trim(o.FaceClass));
  if ((face == "DORNFACEASST.DORNFACE" || face == "SEFABODYASST.SEFABODY") && o.MSVoice &&
      shared.SynthesisLoaded) {
    shared.Speaking = true;
    if (!trap.run([&] { m_expression.UpdateFace(); })) return;
  }
  shared.Face3D = isFace3D(o.FaceClass);
  vel::skipFailure([&] { speakReply(m_host.replyText()); });
  markExpressions(false);
  vel::skipFailure([&] { setCaption(); });
  vel::skipFailure([&] { m_host.setHourglass(false); });
}

void ConversationTurn::speakReply(const std::string& text) {
  const bool ownVoice = vel::containsNoCase(m_app.options.FaceClass, "directx") || m_app.shared.Face3D;
  if (ownVoice && !m_app.shared.FaceEngineFailed) {
    faces::FacePlugin* face = m_host.face();
    if (!face) noObject();
    face->Speak(text);
  } else {
    SpeakVel(text);
  }
}

// The activity periods the reply's words start.
void ConversationTurn::markExpressions(bool beforeSpeaking) {
  vel::skipFailure([&] {
    const std::string reply = m_host.replyText();
    auto has = [&](const char* word) { return vel::containsNoCase(reply, word); };
    if (beforeSpeaking) {
      if (has("(i learned") || has("i will now run")) m_host.setTimerEnabled(Timer::LearnOn, true);
      return;
    }
    if (has("RUN") && has("PROG")) m_host.setTimerEnabled(Timer::RunProg, true);
    if (has("LEARN") && has("I")) m_host.setTimerEnabled(Timer::LearnOn, true);
    if (has("WRITE") || has("WROTE")) m_host.setTimerEnabled(Timer::WriteOn, true);
    if (has("I'LL REMIND YOU WHEN THIS TIME") || has("WROTE")) m_host.setTimerEnabled(Timer::WriteOn, true);
  });
}

void ConversationTurn::skinUser_Change() {
  m_app.shared.AutoRespondCount = 6;
  m_app.shared.IdleStart = 0;
  if (m_app.idleRestarted) m_app.idleRestarted();
  m_speech.wake();
}

void ConversationTurn::skinUser_KeyDown() {
  m_app.shared.AutoRespondCount = 6;
  m_speech.wake();
}

}  // namespace charwin
