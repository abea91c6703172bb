// The brain operations that the appointment skill and its parser use.
#include "skills/AppointmentBrain.h"

#include "base/Text.h"

namespace Assistant {

std::string brainSwitchPerson(const std::string& text) { return vel::toUpper(text); }

std::string brainRemoveExtraSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string brainWord2Num(const std::string& text) { return text; }

}  // namespace Assistant
