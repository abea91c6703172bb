// Spoken hours and minutes: small numbers in words, and the rewriting of spoken times into digits.
#pragma once

#include <cstdint>
#include <string>

namespace Assistant {

// The number in English words, lower case ("twenty one"); defined for 0 to 69. Negative numbers
// give the empty text; from 70 on only the unit part remains (" one" for 71).
std::string ReadSmallNum(int16_t number);

// Spoken times into digit forms: "three thirty" -> "3:30", "five o'clock" -> "5:00",
// "seven pm" and "7 pm" -> "7:00 pm"; a leading "I " becomes "You ". Words match as whole words.
std::string RewriteAppointment(std::string text);

}  // namespace Assistant
