// The bot's brain: the chosen brain script, run through the script host for each reply.
#pragma once

#include <memory>

#include "aimbot/logic/ReplyEngine.h"

namespace script {
class ScriptControl;
}
namespace com {
class Registry;
}
namespace vel {
class Ui;
}

namespace aimbot {

class ScriptBrain : public BotBrain {
 public:
  // `ui` shows the message boxes a script asks for.
  explicit ScriptBrain(vel::Ui& ui);
  ~ScriptBrain() override;
  std::string GetBotResponse(const BotBrainCall& call, ScriptState& values) override;
  std::string lastFailure() const override { return m_failure; }

 private:
  std::unique_ptr<com::Registry> m_objects;  // what the script may create: the brain objects
  std::shared_ptr<script::ScriptControl> m_host;
  std::string m_failure;
};

}  // namespace aimbot
