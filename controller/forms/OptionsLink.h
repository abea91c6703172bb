// The options dialog's host in the running program: the controller form's voice and its character
// window, beside the window layer.
#pragma once

#include "setup/forms/UiOptionsHost.h"

class frmRightClick;

class OptionsLink : public setup::UiOptionsHost {
 public:
  OptionsLink(core::App& app, frmRightClick& form) : UiOptionsHost(app), m_form(form) {}

  speech::TtsControl* XChantTTS1() override;
  void LoadSynthesis() override;
  void UnloadSynthesis() override;
  void SpeakVel(const std::string& text) override;
  void unloadCharWindow() override;
  void chooseRecognitionEngine() override;
  void SetupRec() override;

 private:
  frmRightClick& m_form;
};
