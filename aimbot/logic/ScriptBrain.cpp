// The bot's replies from the brain script.
#include "aimbot/logic/ScriptBrain.h"

#include "braintools/BrainRun.h"
#include "core/ScriptHost.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "script/ScriptControl.h"

namespace aimbot {

// The brain objects are registered before the host is built over the registry, so the host starts
// with them in place.
ScriptBrain::ScriptBrain(vel::Ui& ui) : m_objects(std::make_unique<com::Registry>()) {
  brain::registerBrainObjects(*m_objects);
  m_host = core::makeVelScript(ui, *m_objects);
}
ScriptBrain::~ScriptBrain() = default;

std::string ScriptBrain::GetBotResponse(const BotBrainCall& call, ScriptState& values) {
  const braintools::BrainRunResult result =
      modBrain::GetBotResponse(*m_host, call.scriptPath, call.input, call.userName, call.botName,
                               call.learnLevel, call.workingFolder, values);
  // Any end other than Finished keeps the run's failure text for lastFailure; the reply is
  // returned either way.
  m_failure = result.end == braintools::RunEnd::Finished ? std::string() : result.failure;
  return result.reply;
}

}  // namespace aimbot
