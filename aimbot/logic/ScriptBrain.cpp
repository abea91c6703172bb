#include "aimbot/logic/ScriptBrain.h"

#include "braintools/BrainRun.h"
#include "core/ScriptHost.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "script/ScriptControl.h"

namespace aimbot {

ScriptBrain::ScriptBrain(vel::Ui& ui) : m_objects(std::make_unique<com::Registry>()) {
  brain::registerBrainObjects(*m_objects);
  m_host = core::makeVelScript(ui, *m_objects);
}
ScriptBrain::~ScriptBrain() = default;

std::string ScriptBrain::GetBotResponse(const BotBrainCall& call, StateValues& values) {
  braintools::ScriptState state{values[Hate],       values[Swear],      values[Insults],
                                values[Compliment], values[PrevSent],   values[LastResponseTime],
                                values[ScriptMem2], values[ScriptMem3], values[ScriptMem4],
                                values[ScriptMem5]};
  const braintools::BrainRunResult result =
      modBrain::GetBotResponse(*m_host, call.scriptPath, call.input, call.userName, call.botName,
                               call.learnLevel, call.workingFolder, state);
  values = {state.Hate,       state.Swear,      state.Insults,
            state.Compliment, state.PrevSent,   state.LastResponseTime,
            state.ScriptMem2, state.ScriptMem3, state.ScriptMem4,
            state.ScriptMem5};
  m_failure = result.end == braintools::RunEnd::Finished ? std::string() : result.failure;
  return result.reply;
}

}  // namespace aimbot
