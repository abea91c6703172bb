// The options dialog's host in the running program.
#include "controller/forms/OptionsLink.h"

#include "base/WindowNames.h"
#include "controller/forms/frmRightClick.h"
#include "controller/logic/SpeechOutput.h"

speech::TtsControl* OptionsLink::XChantTTS1() {
  controller::SpeechOutput* speech = m_form.speechOutput();
  return speech ? &speech->XChantTTS1() : nullptr;
}

void OptionsLink::LoadSynthesis() {
  m_form.LoadSynthesis();
}

void OptionsLink::UnloadSynthesis() {
  m_form.UnloadSynthesis();
}

void OptionsLink::SpeakVel(const std::string& text) {
  m_form.SpeakVel(text);
}

void OptionsLink::unloadCharWindow() {
  m_form.closeCharWindow();
}

void OptionsLink::SetupRec() {
  m_form.SetupRec();
}

// The engine and speaker choice fills its own lists from the recognizer when it loads.
void OptionsLink::chooseRecognitionEngine() {
  showModal(vel::window::kFrmSpeaker);
  unloadWindow(vel::window::kFrmSR);
}
