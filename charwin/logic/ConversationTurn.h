// One turn of conversation behind the character window's talk button: the input box answered
// through the response pipeline, the reply shown, spoken and written to the transcript.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "charwin/logic/FrmAssHost.h"
#include "core/ProgramServices.h"

namespace core {
class App;
}

namespace charwin {

class ExpressionLogic;
class SpeechInput;

class ConversationTurn {
 public:
  // The voice comes from the program services of `app`; a turn wakes `speech`'s resting timers
  // and shows the expression through `expression`.
  ConversationTurn(core::App& app, ConversationHost& host, Responder& responder, SpeechInput& speech,
                   ExpressionLogic& expression);

  void Command1_Click();
  // A sentence to answer in a turn of its own (the "<RESPOND>" tag), from the command channel or
  // not: each is answered once, in the order they came, after the turn that runs now if one does.
  void handOver(const std::string& sentence, bool fromChannel);
  // Answers the sentences handed over, unless a turn runs (that turn answers them when it ends).
  void answerHandedOver();
  // The input box was given this sentence from the command channel: while the box holds it, the
  // turn answers it with the channel's limits.
  void markChannelText(const std::string& sentence);
  void skinUser_Change();
  void skinUser_KeyDown();
  // A turn is running (a press that comes now waits for it).
  bool running() const { return m_turnRunning; }

  // Says the reply: the face that speaks itself, else the program's voice.
  void speakReply(const std::string& text);
  // Says the text with the program's voice; nothing without one.
  void SpeakVel(const std::string& text);
  // "<user> talking to <assistant>" as the caption, and on the status line without speech input.
  void setCaption();

 private:
  void runTurn();
  void markExpressions(bool beforeSpeaking);

  core::App& m_app;
  ConversationHost& m_host;
  Responder& m_responder;
  SpeechInput& m_speech;
  ExpressionLogic& m_expression;
  std::shared_ptr<core::Voice> m_voice;
  bool m_turnRunning = false;
  bool m_pressWaiting = false;
  struct HandedOver {
    std::string sentence;
    bool fromChannel;
  };
  std::deque<HandedOver> m_handedOver;
  std::optional<std::string> m_channelText;  // the input box's text as the command channel put it
};

}  // namespace charwin
