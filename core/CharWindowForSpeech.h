// What the speech output needs of the character window: speaking through an agent character, the
// talking face, listening again after speech, and the status line's caption.
#pragma once

#include <string>

namespace core {

class CharWindowForSpeech {
 public:
  virtual ~CharWindowForSpeech() = default;
  virtual bool isVisible() const = 0;
  // The agent character says the text (or only shows it when its voice failed).
  virtual void AgentSpeak(const std::string& text) = 0;
  // Shows the expression that fits the shared flags now (talking while Speaking is set).
  virtual void UpdateFace() = 0;
  // Speech recognition listens again.
  virtual void ResumeRec() = 0;
  // The caption of the status line skinTalk.
  virtual std::string talkCaption() const = 0;
  virtual void setTalkCaption(const std::string& caption) = 0;
};

}  // namespace core
