// Text from the command channel, and the launches it may ask for.
#include "core/ChannelInput.h"

#include <QLoggingCategory>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/SettingsFiles.h"
#include "platform/win/modRegistry.h"

Q_LOGGING_CATEGORY(lcChannelInput, "vel.core.channel")

namespace core {

bool channelMayRunPrograms() {
  // The registry is read on every call, so a change counts from the next launch; only a value
  // isTrueText accepts allows running.
  return vel::isTrueText(
      modRegistry::GetRegSetting(kRegistryApplication, kRegistryConfigSection, kChannelRunsProgramsKey));
}

ChannelInput::ChannelInput() {
  // A counter rather than a flag, so nested inputs keep the gate closed until the outermost one
  // ends.
  ++app().channelInputDepth;
}

ChannelInput::~ChannelInput() {
  --app().channelInputDepth;
}

bool answeringChannelInput() {
  return app().channelInputDepth > 0;
}

bool launchesHeldBack() {
  return answeringChannelInput() && !channelMayRunPrograms();
}

bool ChannelGatedLauncher::refused(const std::string& what) {
  // Outside channel input, or when the user allows it, every launch goes through.
  if (!launchesHeldBack()) return false;
  // After the first refusal, later ones are refused without a log line; m_told is never reset.
  if (m_told) return true;
  m_told = true;
  const std::string line = "Refused from another program: " + what;
  qCWarning(lcChannelInput, "%s", vel::cp1252ToUtf8(line).c_str());
  // DebugLog may throw on a file it cannot write, and that must not undo the refusal.
  vel::skipFailure([&] { Assistant::DebugLog(line); });
  return true;
}

bool ChannelGatedLauncher::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::string& workFolder) {
  // When refused, the inner launcher is not called and false is returned.
  return !refused("starting " + vel::utf8ToCp1252(program)) &&
         m_inner.startProgram(program, arguments, workFolder);
}

bool ChannelGatedLauncher::openWithDefault(const std::string& target) {
  return !refused("opening " + vel::utf8ToCp1252(target)) && m_inner.openWithDefault(target);
}

}  // namespace core
