// The script host of the brain script.
#include "core/ScriptHost.h"

#include "platform/com/Registry.h"
#include "script/ScriptControl.h"

namespace core {

std::shared_ptr<script::ScriptControl> makeVelScript(vel::Ui& ui, com::Registry& registry) {
  auto host = std::make_shared<script::ScriptControl>();
  host->setUi(&ui);
  host->setObjectFactory(&registry);
  host->setTimeBudget(kScriptTimeBudget);
  return host;
}

}  // namespace core
