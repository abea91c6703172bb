// The engine: the host's handle on the interpreter.
#include "script/engine/Engine.h"

#include "script/engine/Runtime.h"

namespace script {

// The Engine owns the Runtime, and each member below forwards to it unchanged.
Engine::Engine(const Builtins& library) : m_rt(std::make_unique<Runtime>(library)) {}
Engine::~Engine() = default;

void Engine::addCode(std::string_view code) {
  m_rt->addCode(code);
}
void Engine::compileAhead(std::string_view code) {
  m_rt->compileAhead(code);
}
Value Engine::run(std::string_view name, Args args) {
  return m_rt->run(name, args);
}
void Engine::executeStatement(std::string_view code) {
  m_rt->executeStatement(code);
}
Value Engine::eval(std::string_view expression) {
  return m_rt->evalText(expression);
}
void Engine::addObject(std::string_view name, Ref<Object> object) {
  m_rt->addObject(name, std::move(object));
}
Context& Engine::context() {
  // The Runtime is the Context itself, valid only while this Engine lives.
  return *m_rt;
}
void Engine::setStepBudget(uint64_t statements) {
  m_rt->setStepBudget(statements);
}
void Engine::setTimeBudget(std::chrono::milliseconds limit) {
  m_rt->setTimeBudget(limit);
}

}  // namespace script
