// The run of a brain script's GetResponse with its fifteen arguments, sentence by sentence, the
// state the script stores at the end of each reply carried into the next sentence. The brain
// tester and the chat bot both run brain scripts through it; the bot's limits are an option.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "braintools/ScriptState.h"
#include "script/ScriptControl.h"

namespace braintools {

// The chat bot's limits: only the first 800 characters of a message and at most its first four
// sentences reach the brain; the data folder comes from the first 1000 characters of a script
// longer than that.
inline constexpr std::size_t kBotInputLimit = 800;
inline constexpr int kBotSentenceLimit = 4;
inline constexpr std::size_t kBotHeaderScan = 1000;

struct BrainRunInput {
  std::filesystem::path ScriptFile;
  std::string Input;
  std::string UserName;
  std::string ComputerName;  // the assistant's name; the bot's own screen name
  std::string LearnLevel;
  // The tester: the data folder path handed to the script as it is. The bot: its working
  // folder; the script's data folder is added to it.
  std::string WorkingDir;
  // The chat bot's limits and data-folder rule.
  bool botMode = false;
};

// How a run ended.
enum class RunEnd {
  Finished,       // every sentence answered, the reply resolved
  NoStoredVars,   // a reply lacked "<storevars>": the raw reply text so far comes back
  ScriptError,    // the script host reported an error while adding or running the script
  Unreadable,     // the script file could not be read (missing, unreadable, too large)
  BadDataFolder,  // bot mode: the script's data folder is not a plain folder name
};

struct BrainRunResult {
  std::string reply;
  // The "Emotion" value of the last reply that carried a tail ("" when none did).
  std::string Command;
  RunEnd end = RunEnd::Finished;
  // For ScriptError: number, description, and the line and column in the script file.
  script::ScriptErrorInfo error;
  // A sentence for the user about any end but Finished.
  std::string failure;
  // How many times GetResponse was called.
  int sentences = 0;
};

// Adds the script file's whole text to `host` (which keeps what earlier runs added) and calls
// its GetResponse once per sentence of the input, all fifteen arguments as text. Each reply is
// joined to the ones before with blanks and cut at its first "<storevars>" (any case); the tail's
// values replace all ten of `state` (a key it lacks gives ""). After the last sentence the name
// placeholders are filled in, capitals mended and the line-break tags and "&quot;" resolved.
// A failure ends the run at once: the reply so far comes back unresolved, and the state keeps
// what earlier sentences stored.
BrainRunResult runGetResponse(script::ScriptControl& host, const BrainRunInput& in, ScriptState& state);

// The error message a brain author reads: number, the script's real line and column,
// description.
std::string scriptErrorMessage(const script::ScriptErrorInfo& error);

}  // namespace braintools

namespace Module1 {
// The brain tester's run: `WorkingDir` goes to the script as it is; `Command` receives the
// Emotion value of the last reply with a tail.
braintools::BrainRunResult TestGetResponse(script::ScriptControl& host,
                                           const std::filesystem::path& ScriptFile, const std::string& Input,
                                           const std::string& UserName, const std::string& ComputerName,
                                           const std::string& LearnLevel, const std::string& WorkingDir,
                                           std::string& Command, braintools::ScriptState& state);
}  // namespace Module1

namespace modBrain {
// The chat bot's run: the bot's limits, and the data path made of `WorkingFolder` and the
// script's data folder.
braintools::BrainRunResult GetBotResponse(script::ScriptControl& host,
                                          const std::filesystem::path& ScriptPath, const std::string& Input,
                                          const std::string& UserName, const std::string& BotName,
                                          const std::string& LearnLevel, const std::string& WorkingFolder,
                                          braintools::ScriptState& state);
}  // namespace modBrain
