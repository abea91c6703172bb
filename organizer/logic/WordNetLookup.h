// The dictionary window's look-ups without the window: the query word, the search switches of
// each button and the answer text they make together.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace organizer {

// The typed word trimmed of blanks at both ends, each blank inside it turned into "_".
std::string queryWord(std::string_view typed);

struct LookupButton {
  const char* name;                  // the button's control name
  const char* caption;               // as the window shows it
  std::vector<const char*> options;  // search switches in call order; none for "Pronounce"
};

// The eight buttons of the dictionary window, in order (Command1 to Command8).
const std::vector<LookupButton>& lookupButtons();

// The answer text of a look-up: each option's answer for the query word, joined by CR LF. `ask`
// is the dictionary object's GetWN; it may throw, and the failure passes to the caller.
std::string lookUp(std::string_view typed, const std::vector<const char*>& options,
                   const std::function<std::string(const std::string&)>& ask);

// The message shown when the dictionary cannot answer.
inline constexpr const char kDictionaryNotAvailable[] = "The dictionary is not available.";

}  // namespace organizer
