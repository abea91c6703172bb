// The script host of the brain script.
#include "core/ScriptHost.h"

#include "platform/brain/BrainObject.h"
#include "platform/brain/WordNetObject.h"
#include "platform/com/Registry.h"
#include "platform/script/ScriptControl.h"

namespace core {

void registerProgramObjects(com::Registry& registry) {
  registry.registerClass(brain::BrainObject::kProgId, [] { return script::makeRef<brain::BrainObject>(); });
  registry.registerClass(brain::WordNetObject::kProgId, [] { return script::makeRef<brain::WordNetObject>(); });
}

std::shared_ptr<script::ScriptControl> makeVelScript(vel::Ui& ui, com::Registry& registry) {
  auto host = std::make_shared<script::ScriptControl>();
  host->setUi(&ui);
  host->setObjectFactory(&registry);
  host->setTimeBudget(kScriptTimeBudget);
  return host;
}

}  // namespace core
