// The settings' view of the text-to-speech control (the engine's name), over the control itself.
#pragma once

#include "core/Services.h"
#include "platform/speech/TtsControl.h"

namespace controller {

class SpeechControlLink : public core::SpeechControl {
 public:
  explicit SpeechControlLink(speech::TtsControl& tts) : m_tts(tts) {}
  void SetStringProperty(int property, const std::string& value) override { m_tts.SetStringProperty(property, value); }
  std::string GetStringProperty(int property) override { return m_tts.GetStringProperty(property); }

 private:
  speech::TtsControl& m_tts;
};

}  // namespace controller
