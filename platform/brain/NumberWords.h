// Reading English number words ("twenty one", "three hundred thousand", "forty-second").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brain {

struct NumberPhrase {
  int64_t value = 0;
  size_t end = 0;  // 0-based offset just after the last word of the phrase
};

// Reads the number phrase at the start of the text (after blanks): cardinal and ordinal words
// from zero up to the hundreds of millions, "hundred", "thousand", "million", "and" between
// them, hyphens ("twenty-one"), "a"/"an" before a scale word ("a hundred") and digit groups
// ("2 million", "forty5"). Stops at the first word that cannot continue the number. Nothing when
// the text does not begin with a number.
std::optional<NumberPhrase> readNumberPhrase(std::string_view text);

// The text with its leading number phrase written in digits ("three days" -> "3 days"); the text
// as it is when it does not begin with a number.
std::string wordsToNumber(std::string_view text);

}  // namespace brain
