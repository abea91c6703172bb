// Mending capital letters in English text: sentence starts, the pronoun "I" and its contractions.
#pragma once

#include <string>
#include <string_view>

namespace brain {

// The text with the first letter of every sentence in upper case (at the start, and after ".",
// "!" or "?" followed by blanks or line ends; closing quotes and brackets after the mark and
// opening ones or whole <tags> before the letter are passed over), and "i", "i'm", "i've",
// "i'll", "i'd" as whole words written "I", "I'm", ... Nothing else changes: letters already in
// upper case stay, tags and web addresses are left alone, an ellipsis ("...") and the
// abbreviations "e.g.", "i.e.", "etc.", "vs.", "Mr.", "Mrs.", "Ms.", "Dr.", "St." end no sentence.
std::string fixCaps(std::string_view text);

}  // namespace brain
