// The controller and the character window as the organiser's windows reach them: the assistant's
// voice and the hand-over of dictation. In the program they are the application object's program
// services (ServicesHost); tests may give their own.
#pragma once

#include <string>

namespace organizer {

class OrganizerHost {
 public:
  virtual ~OrganizerHost() = default;
  // Says the text aloud through the controller's speech output.
  virtual void SpeakVel(const std::string& text) = 0;
  // Stops what the text-to-speech control is playing.
  virtual void stopSpeech() = 0;
  // Sets the character window's recogniser up and listening, shows its microphone marker and
  // "Microphone is ON". False when speech recognition is not available in this program.
  virtual bool beginDictation() = 0;
  // Pauses listening, hides the marker and shows "Microphone is OFF".
  virtual void pauseDictation() = 0;
  // Unloads the character window when it is loaded.
  virtual void closeCharWindow() = 0;
};

// Says nothing; dictation is not available.
class SilentHost : public OrganizerHost {
 public:
  void SpeakVel(const std::string&) override {}
  void stopSpeech() override {}
  bool beginDictation() override { return false; }
  void pauseDictation() override {}
  void closeCharWindow() override {}
};

// The program services of the running application object (core::app()): its voice, its
// recognition and its character window. A service the program has not connected is skipped, so a
// window opened on its own (the window driver) says nothing and has no dictation.
class ServicesHost : public OrganizerHost {
 public:
  void SpeakVel(const std::string& text) override;
  void stopSpeech() override;
  bool beginDictation() override;
  void pauseDictation() override;
  void closeCharWindow() override;
};

}  // namespace organizer
