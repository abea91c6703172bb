// The options dialog's host in the program: the character window and other windows are unloaded and
// shown modally through the window layer; the voice and recognition are the program services of the
// application object, taken when the dialog is made (a missing one is skipped).
#pragma once

#include <memory>

#include "core/ProgramServices.h"
#include "setup/logic/OptionsHost.h"

namespace core {
class App;
}

namespace setup {

class UiOptionsHost : public OptionsHost {
 public:
  // `tts` is the controller's text-to-speech control whose voices the dialog lists; none: no voices.
  explicit UiOptionsHost(core::App& app, speech::TtsControl* tts = nullptr);

  speech::TtsControl* XChantTTS1() override { return m_tts; }
  void LoadSynthesis() override;
  void UnloadSynthesis() override;
  void SpeakVel(const std::string& text) override;
  void unloadCharWindow() override;
  void showModal(const std::string& name) override;
  void unloadWindow(const std::string& name) override;
  void launchBrainEditor() override;
  // The engine and speaker choice fills its own lists from the recognizer when it loads.
  void chooseRecognitionEngine() override;
  // "Microphone Settings..." shows the microphone dialog; "Training..." says that none is needed.
  void showRecognitionDialog(int dialog) override;
  void SetupRec() override;

 protected:
  core::App& m_app;

 private:
  speech::TtsControl* m_tts;
  std::shared_ptr<core::Voice> m_voice;
  std::shared_ptr<core::Recognition> m_recognition;
};

// Shows a window of the program modally: a dialog runs its own loop, any other window is shown
// application-modal and waited for until it is hidden or gone. Does nothing for an unknown name.
void showWindowModal(core::App& app, const std::string& name);

}  // namespace setup
