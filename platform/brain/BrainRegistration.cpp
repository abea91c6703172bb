// Puts the brain component's two objects in the ProgID registry.
#include "platform/brain/BrainRegistration.h"

#include "platform/brain/BrainObject.h"
#include "platform/brain/WordNetObject.h"
#include "platform/com/Registry.h"

namespace brain {

void registerBrainObjects(com::Registry& registry) {
  registry.registerClass(BrainObject::kProgId, [] { return script::Ref<script::Object>(new BrainObject); });
  registry.registerClass(WordNetObject::kProgId,
                         [] { return script::Ref<script::Object>(new WordNetObject); });
}

}  // namespace brain
