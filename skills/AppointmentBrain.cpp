// The brain operations that the appointment skill and its parser use, on the program's brain object.
#include "skills/AppointmentBrain.h"

#include "core/App.h"
#include "platform/brain/Brain.h"

namespace Assistant {

std::string brainSwitchPerson(const std::string& text) {
  return core::app().brain().SwitchPerson(text);
}

std::string brainRemoveExtraSpaces(const std::string& text) {
  return core::app().brain().RemoveExtraSpaces(text);
}

std::string brainWord2Num(const std::string& text) {
  return core::app().brain().Word2Num(text);
}

}  // namespace Assistant
