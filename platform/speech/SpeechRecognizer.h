// The speech-recognition control as the program holds it. The working control (XChantSR,
// pocketsphinx over the sound server) lives in the speech module, opened when the control is
// first used.
#pragma once

#include <memory>
#include <string>

#include "platform/speech/SrControl.h"

namespace speech {

class SpeechRecognizer : public SrControl {
 public:
  SpeechRecognizer() = default;
  ~SpeechRecognizer() override;

  int GetResourceCount(int resource) override;
  ChantResource GetResource(int resource, int index) override;
  void RemoveResource(int resource, int index) override;
  void RegisterCallback(int callback) override;
  void SetStringProperty(int property, const std::string& value) override;
  std::string GetStringProperty(int property) override;
  long DefineResource(int resource, const std::string& descriptor) override;
  void EnableResource(int resource, long id) override;
  void DisableResource(int resource, long id) override;

  // Whether the microphone is open with the models loaded: from now on what is said is heard.
  bool microphoneOpen() const;

 private:
  // The working control, made on first use; fails with vel::VelError without the speech module.
  SrControl& control();

  std::unique_ptr<SrControl> m_control;
};

}  // namespace speech
