// The brain operations that the appointment skill and its parser use: the brain component's pure
// text operations.
#include "skills/AppointmentBrain.h"

#include "platform/brain/Brain.h"

namespace Assistant {

std::string brainSwitchPerson(const std::string& text) { return brain::Brain().SwitchPerson(text); }

std::string brainRemoveExtraSpaces(const std::string& text) { return brain::Brain().RemoveExtraSpaces(text); }

std::string brainWord2Num(const std::string& text) { return brain::Brain().Word2Num(text); }

}  // namespace Assistant
