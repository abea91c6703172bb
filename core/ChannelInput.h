// Text that other programs hand over the local command channel is the user's text, answered as if
// typed, but what it asks for may start programs or run script code only when the user allows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Launcher.h"

namespace core {

// The registry switch (section "Config" of this release) that lets the command channel run
// programs, script functions and script statements; off unless it reads "TRUE".
inline constexpr const char* kChannelRunsProgramsKey = "ChannelRunsPrograms";

// True when the user lets the command channel run programs and script code.
bool channelMayRunPrograms();

// While one lives, the text being answered came over the command channel. They nest.
class ChannelInput {
 public:
  ChannelInput();
  ~ChannelInput();
  ChannelInput(const ChannelInput&) = delete;
  ChannelInput& operator=(const ChannelInput&) = delete;
};

// True while text from the command channel is being answered.
bool answeringChannelInput();

// True when a launch must not happen now: the text being answered came over the command channel
// and the user has not allowed it to run programs.
bool launchesHeldBack();

// Starts and opens through another launcher unless launches are held back; the first launch it
// refuses is said in the debug log.
class ChannelGatedLauncher : public win::Launcher {
 public:
  explicit ChannelGatedLauncher(win::Launcher& inner) : m_inner(inner) {}
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workFolder) override;
  bool openWithDefault(const std::string& target) override;
  // True once it has refused a launch.
  bool refusedAny() const { return m_told; }

 private:
  bool refused(const std::string& what);

  win::Launcher& m_inner;
  bool m_told = false;
};

}  // namespace core
