// Placeholder engine.
#include "platform/script/engine/Engine.h"
#include "platform/script/ScriptError.h"
namespace script {
// The context refuses every procedure call; steps is only stored.
class Runtime : public Context {
 public:
  Value callProcedure(std::string_view, Args) override { raise(kErrSubNotDefined); }
  uint64_t steps = 0;
};
// Every entry point that takes code raises, and addObject and setTimeBudget do nothing.
// setStepBudget only records the number on the runtime.
Engine::Engine(const Builtins&) : m_rt(std::make_unique<Runtime>()) {}
Engine::~Engine() = default;
void Engine::addCode(std::string_view) { raise(kErrSyntax); }
Value Engine::run(std::string_view, Args) { raise(kErrSubNotDefined); }
void Engine::executeStatement(std::string_view) { raise(kErrSyntax); }
Value Engine::eval(std::string_view) { raise(kErrSyntax); }
void Engine::addObject(std::string_view, Ref<Object>) {}
Context& Engine::context() { return *m_rt; }
void Engine::setStepBudget(uint64_t s) { m_rt->steps = s; }
void Engine::setTimeBudget(std::chrono::milliseconds) {}
}  // namespace script
