// The organiser's windows' way to the controller form.
#include "controller/forms/OrganizerLink.h"

#include "controller/forms/frmRightClick.h"

void OrganizerLink::SpeakVel(const std::string& text) {
  if (m_form) m_form->SpeakVel(text);
}

void OrganizerLink::stopSpeech() {
  if (m_form) m_form->ChantStopSpeech();
}

void OrganizerLink::closeCharWindow() {
  if (m_form) m_form->closeCharWindow();
}
