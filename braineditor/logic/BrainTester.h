// What the brain tester adds to the shared run of a brain script: the reply as the response box
// shows it, and its question about unsaved script changes.
#pragma once

#include <string>

namespace braineditor {

// The reply as the response box shows it: line breaks kept as CR LF (doubled in debug mode),
// lone CR and LF as blanks, blank pairs halved once.
std::string replyForDisplay(const std::string& reply, bool debugMode);

inline constexpr const char kSaveBeforeRunQuestion[] =
    "Changes made in the VBScript must be saved before you can execute the new script. Would you like to save "
    "changes before running it?";

}  // namespace braineditor
