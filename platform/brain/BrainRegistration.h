// Puts the brain component's two objects in the ProgID registry: "BrivoVelAsst.Brain" and
// "BrivoVelAsst.WordNet".
#pragma once

namespace com {
class Registry;
}

namespace brain {

// Registers both ProgIDs; each creation gives a new object.
void registerBrainObjects(com::Registry& registry);

}  // namespace brain
