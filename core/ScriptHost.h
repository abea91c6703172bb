// The script host of the brain script, as the program sets it up.
#pragma once

#include <chrono>
#include <memory>

namespace vel {
class Ui;
}
namespace com {
class Registry;
}
namespace script {
class ScriptControl;
}

namespace core {

// How long one run of a brain script may take before the host stops it, so that a faulty
// brain never freezes the program.
inline constexpr std::chrono::milliseconds kScriptTimeBudget{5000};

// A script host whose message boxes go through `ui` and whose CreateObject goes through
// `registry`; both must outlive it.
std::shared_ptr<script::ScriptControl> makeVelScript(vel::Ui& ui, com::Registry& registry);

}  // namespace core
