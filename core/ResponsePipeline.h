// GetResponse: one input of the user in, the assistant's reply out.
#pragma once

#include <string>

namespace BrivoVel {

// The reply to the input. Handles the diagnostics switch, web addresses, run commands and
// dictation phrases, then asks, sentence by sentence, a pending help question, the web plug-in,
// the skills, desktop help and the brain script, and resolves the reply's tags. The input is
// used as the sentence variable: afterwards it holds the unprocessed remainder of the last split.
// A call that arrives while another is still running gets the empty text and changes nothing.
std::string GetResponse(std::string& input);

// Splits off the first sentence: at the first ".", else the first "?", else the first "!", when
// a blank follows the mark. The mark is dropped; the remainder starts with the blank.
// Returns the remainder (empty when the sentence stays whole).
std::string SplitSentence(std::string& sentence);

}  // namespace BrivoVel
