// What the options dialog reaches beyond the settings: the controller's voice, the character
// window, modal windows of the program and speech recognition. Every member has a default that does
// nothing (or shows nothing), so the dialog also works where a part is missing.
#pragma once

#include <string>

namespace speech {
class TtsControl;
}

namespace setup {

// The recognizer's dialogs.
inline constexpr int CDMicTraining = 3;
inline constexpr int CDUserTraining = 4;

// What "Training..." tells the user: the recognizer works without learning a voice.
inline constexpr const char kNoTrainingNeeded[] =
    "The speech recognizer needs no training: it understands any speaker as they are. For good "
    "recognition, set your microphone up with \"Microphone Settings...\" and speak clearly at an even pace.";

class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  // The controller's text-to-speech control; null when the program has none.
  virtual speech::TtsControl* XChantTTS1() { return nullptr; }
  virtual void LoadSynthesis() {}
  virtual void UnloadSynthesis() {}
  virtual void SpeakVel(const std::string& /*text*/) {}
  // Unloads the character window when it is loaded.
  virtual void unloadCharWindow() {}
  // Shows a window of the program modally and returns when it has closed.
  virtual void showModal(const std::string& /*name*/) {}
  // Unloads a window of the program when it is loaded.
  virtual void unloadWindow(const std::string& /*name*/) {}
  // The recognition engine and speaker choice: fills its lists from the recognizer and the stored
  // choice, shows it modally and unloads the recognizer's form afterwards.
  virtual void chooseRecognitionEngine() {}
  // The recognizer's own dialog (CDMicTraining, CDUserTraining); its form is unloaded afterwards.
  virtual void showRecognitionDialog(int /*dialog*/) {}
  // Sets recognition up again when it is enabled (the character window's SetupRec).
  virtual void SetupRec() {}
  // Starts the brain editor, which lies beside the assistant program.
  virtual void launchBrainEditor() {}
};

}  // namespace setup
