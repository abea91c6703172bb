// Hands the brain's answer to the brain object's RecallVars with the conversation state.
#pragma once

#include <string>

namespace core {

// The answer without its stored-variable tail; the tail's values go into the conversation state
// and `command`.
std::string RecallVars(const std::string& answer, std::string& command);

}  // namespace core
