// The organiser's windows' way to the controller form: its voice, the speech stop and the
// character window. Dictation is handed to the character window's recogniser by `beginDictation`
// and `pauseDictation` once linkDictation (DictationLink.h) has set them; without them the pad
// reports it as not available.
#pragma once

#include <functional>

#include "organizer/logic/OrganizerHost.h"

class frmRightClick;

class OrganizerLink : public organizer::OrganizerHost {
 public:
  // `form` is read at each call: the form is made after the window directory.
  explicit OrganizerLink(frmRightClick* const& form) : m_form(form) {}

  void SpeakVel(const std::string& text) override;
  void stopSpeech() override;
  bool beginDictation() override { return startDictation ? startDictation() : false; }
  void pauseDictation() override {
    if (stopDictation) stopDictation();
  }
  void closeCharWindow() override;

  // The character window's recogniser: set up, listening, marker and "Microphone is ON" (true
  // when listening), and paused with "Microphone is OFF".
  std::function<bool()> startDictation;
  std::function<void()> stopDictation;

 private:
  frmRightClick* const& m_form;
};
