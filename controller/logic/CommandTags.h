// VelCommand: the one interpreter of command tags in replies, on the command line, from the local
// command channel, from reminders and from the brain script's hooks.
#pragma once

#include <string>

#include "core/ChannelInput.h"
#include "core/PipelineServices.h"

namespace controller {

class ControllerHost;

// Where a command string came from. Strings from other programs (the local command channel), and
// the commands of the replies to the sentences they type, may not start programs or run script
// code unless the user allows it in the registry store.
enum class CommandOrigin { Program, Channel };

using core::kChannelRunsProgramsKey;

// Calls of VelCommand that may be running at once, the outermost included; a call beyond them
// (a script hook whose answer asks for the hook again) is not run, and is logged.
inline constexpr int kMaxCommandDepth = 4;

class CommandTags : public core::CommandSink {
 public:
  explicit CommandTags(ControllerHost& host) : m_host(host) {}

  // Runs every tag of the text, in the fixed order of the tag table, whatever their places in it.
  // A step that fails is skipped and the next one runs.
  void VelCommand(const std::string& commands) override { VelCommand(commands, CommandOrigin::Program); }
  void VelCommand(const std::string& commands, CommandOrigin origin);

  int depth() const { return m_depth; }

  // Compiles the brain script ahead of the first run of one of its functions (the start-up's
  // "script_load"), while the program waits with time to spare.
  void compileBrainScriptAhead();

 private:
  struct Run;
  void runTags(Run& run);
  void runAppearance(Run& run);
  void runPadAndTimer(Run& run);
  void runSpeechAndFace(Run& run);
  void runPrograms(Run& run);
  void setIdleInterval(const std::string& content);
  void setVoice(const std::string& engine);
  void runScriptFunction(const std::string& name, CommandOrigin origin);
  bool allowed(const Run& run, const char* tag);

  ControllerHost& m_host;
  int m_depth = 0;
};

}  // namespace controller
