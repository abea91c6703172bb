// The brain operations that the appointment skill and its parser use: those of the program's brain
// object, which fail (error 91) when there is none.
#pragma once

#include <string>

namespace Assistant {

// The text with first and second person exchanged, in upper case.
std::string brainSwitchPerson(const std::string& text);
// The text with every run of blanks reduced to one.
std::string brainRemoveExtraSpaces(const std::string& text);
// A text whose leading number is the value of the number words it begins with.
std::string brainWord2Num(const std::string& text);

}  // namespace Assistant
