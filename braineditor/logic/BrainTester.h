// The brain tester's run: the current script's GetResponse called once per sentence of the input
// under the fifteen-argument contract, each reply's stored variables carried into the next call,
// and the finished reply prepared for the response box.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace script {
class ScriptControl;
}

namespace braineditor {

// The values the script controls, carried from one sentence (and one test) to the next.
struct TesterState {
  std::string Hate, Swear, Insults, Compliment, PrevSent, LastResponseTime;
  std::string ScriptMem2, ScriptMem3, ScriptMem4, ScriptMem5;
  bool operator==(const TesterState&) const = default;
};

struct TesterInput {
  std::filesystem::path ScriptFile;
  std::string Input, UserName, ComputerName, LearnLevel, WorkingDir;
};

// A script error as the host reported it.
struct TesterScriptError {
  int number = 0, line = 0, column = 0;
  std::string description;
};

struct TesterResult {
  std::string reply;    // the reply (raw when the run ended early)
  std::string Command;  // the Emotion value of the last reply with stored variables
  std::optional<TesterScriptError> error;
  std::string fileError;  // why the script file could not be read; "" when it was read
};

// One run (`TestGetResponse`): adds the script file's text to `control` (which keeps every text
// added before) and runs it. A script error, an unreadable or oversized script or a reply without
// "<storevars>" ends the run: the reply so far is returned as it is, and `state` keeps what the
// sentences before took.
TesterResult TestGetResponse(script::ScriptControl& control, const TesterInput& input, TesterState& state);

// The reply as the response box shows it: line breaks kept as CR LF (doubled in debug mode),
// lone CR and LF as blanks, blank pairs halved once.
std::string replyForDisplay(const std::string& reply, bool debugMode);

// The warning a script error shows; the line shown is the reported line minus one.
std::string scriptErrorMessage(const TesterScriptError& error);

inline constexpr const char kSaveBeforeRunQuestion[] =
    "Changes made in the VBScript must be saved before you can execute the new script. Would you like to save "
    "changes before running it?";

}  // namespace braineditor
