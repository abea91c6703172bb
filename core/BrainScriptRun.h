// The two script runs of the response pipeline (the brain and the downloaded web plug-in), the
// loading of a script into the host, and the diagnostics box.
#pragma once

#include <string>

namespace BrivoVel {

// Values of one pipeline call that the script runs share.
struct ScriptRunState {
  std::string diagnostics;  // the text of the last diagnostics run of this call
  std::string dataFolder;   // from the brain script's "DataFolder=" line
};

// Reads the script file and adds its code to the host with the brain's language. Shows the
// failure, when there is one, with `suffix` before the host's description. True when loaded.
bool LoadScript(const std::string& path, const std::string& suffix, bool clearExpression);

// Asks the brain script for its answer to the sentence; returns it without emotion tags (may be
// empty). Takes the script's memory back into the conversation state and runs its commands.
std::string RunBrain(std::string& sentence, ScriptRunState& call);

// The web plug-in's answer to the sentence; empty when it has none.
std::string RunWebPlugin(std::string& sentence);

// Shows the diagnostics of the call, or the note that the brain was not asked.
void ShowDiagnostics(const ScriptRunState& call);

// The brain script's insult (second kind when `secondKind`) and compliment; empty on failure.
std::string MakeInsult(bool secondKind);
std::string MakeCompliment();

// Sets TagExpression from the emotion tags of the answer and removes them.
std::string TakeEmotionTags(const std::string& answer);

}  // namespace BrivoVel
