// The brain component: the text operations, learning and state hand-over that the assistant and
// its brain scripts call on the object created as "BrivoVelAsst.Brain".
#pragma once

#include <string>
#include <string_view>

namespace brain {

class Brain {
 public:
  // The text with every run of blanks reduced to one blank; nothing else changes (no trimming).
  std::string RemoveExtraSpaces(std::string_view text) const;
  // The text with its capital letters mended: sentence starts and the pronoun "I".
  std::string FixCaps(std::string_view text) const;
  // The text in upper case with first and second person exchanged ("I love you" -> "YOU LOVE
  // ME"); blanks, punctuation and digits stay where they were.
  std::string SwitchPerson(std::string_view text) const;
  // The text with its leading number words written in digits: "twenty one" -> "21",
  // "three days" -> "3 days"; a text that does not begin with a number comes back as it is.
  std::string Word2Num(std::string_view text) const;
};

}  // namespace brain
