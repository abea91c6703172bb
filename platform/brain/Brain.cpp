// The brain component's operations.
#include "platform/brain/Brain.h"

#include "platform/brain/Capitals.h"
#include "platform/brain/NumberWords.h"
#include "platform/brain/PersonSwitch.h"

namespace brain {

std::string Brain::RemoveExtraSpaces(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string Brain::FixCaps(std::string_view text) const { return fixCaps(text); }

std::string Brain::SwitchPerson(std::string_view text) const { return switchPerson(text); }

std::string Brain::Word2Num(std::string_view text) const { return wordsToNumber(text); }

}  // namespace brain
