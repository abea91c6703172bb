// Text that came from the user (typed sentences, learned responses, event texts, names) is kept
// and echoed as text only: its tag characters are replaced where it enters, so it can never form
// a reply tag, a command tag, an emotion tag or a stored-variable tail.
#pragma once

#include <string>
#include <string_view>

namespace vel {

// "<AT>" (any case) becomes "@"; "<" and ">" become the single angle quotes (Windows-1252 0x8B
// and 0x9B), "[" and "]" become "(" and ")". Applying it twice changes nothing more.
std::string neutralizeUserText(std::string_view text);

// The same for a response read back from the user's learned brain file, which our own mail skill
// writes with "<AT>" for "@" and ends with "<RUN>mailto:address</RUN>": "<AT>" stays, and so does
// that closing launch pair when the address is a plain one (no blank, quote or tag character).
std::string neutralizeLearnedText(std::string_view text);

// True for the name of a learned brain file the system writes (any case, any folder): the user's
// "<user>user.brn", and the answer and sentence files that learning from a text file writes.
bool isLearnedBrainFile(std::string_view path);

}  // namespace vel
