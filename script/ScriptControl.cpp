// The script host: turns the engine's exceptions into the Error object and the error event.
#include "script/ScriptControl.h"

#include <new>
#include <stdexcept>

#include "base/Text.h"
#include "script/Builtins.h"
#include "script/engine/Engine.h"

namespace script {

// Delegates to the constructor below with the standard library table, so both ways of building a
// control set up the engine the same way.
ScriptControl::ScriptControl() : ScriptControl(Builtins::standard()) {}

ScriptControl::ScriptControl(const Builtins& library) : m_engine(std::make_unique<Engine>(library)) {}

ScriptControl::~ScriptControl() = default;

// Copies every field of the exception into Error before the handler runs, so the handler reads the
// new error. It always returns false, which lets each caller return its result directly.
bool ScriptControl::fail(const ScriptError& e) {
  m_error.Number = e.number();
  m_error.Description = e.description();
  m_error.Source = e.source();
  m_error.Line = e.line();
  m_error.Column = e.column();
  m_error.Text = e.text();
  if (m_onError) m_onError(m_error);
  return false;
}

bool ScriptControl::setLanguage(std::string_view language) {
  // Surrounding blanks are trimmed and case is ignored, so " vbscript " is accepted, but Language
  // is then stored as the exact text "VBScript".
  if (vel::equalsNoCase(vel::trim(language), "VBScript")) {
    m_language = "VBScript";
    return true;
  }
  // A rejected language leaves Language unchanged and goes through fail, so Error is set and the
  // event raised.
  return fail(
      ScriptError(kErrInvalidCall,
                  "The script language \"" + std::string(language) + "\" is not supported; only VBScript is",
                  "ScriptControl"));
}

// Runs one host call, catching every failure so that nothing a script does ends the program.
bool ScriptControl::guard(const std::function<void()>& body) {
  // The catch order matters: ScriptError derives from vel::VelError, so it has to be caught first
  // or its source, line, column and text would be lost.
  try {
    body();
    return true;
  } catch (const ScriptError& e) {
    return fail(e);
  } catch (const vel::VelError& e) {
    return fail(ScriptError(e.number(), e.description()));
  } catch (const std::bad_alloc&) {
    // Allocation failures and strings or containers that would pass their maximum size are both
    // reported as the script's out-of-memory error.
    return fail(ScriptError(kErrOutOfMemory));
  } catch (const std::length_error&) {
    return fail(ScriptError(kErrOutOfMemory));
  } catch (const std::exception& e) {
    // Any other standard exception becomes an internal error whose text carries what().
    return fail(ScriptError(kErrInternal, std::string("Internal error: ") + e.what()));
  }
}

bool ScriptControl::AddCode(std::string_view code) {
  return guard([&] { m_engine->addCode(code); });
}

// Unlike guard, every failure is swallowed without touching Error or the handler; only the result
// tells it apart.
bool ScriptControl::CompileAhead(std::string_view code) {
  try {
    m_engine->compileAhead(code);
    return true;
  } catch (...) {
    return false;
  }
}

// The engine receives pointers into the caller's vector, so assignments to by-reference parameters
// land in args.
Value ScriptControl::Run(std::string_view name, std::vector<Value>& args) {
  Value result;
  std::vector<Value*> refs;
  refs.reserve(args.size());
  for (Value& v : args) refs.push_back(&v);
  // On failure guard returns false and result keeps its default, Empty.
  guard([&] { result = m_engine->run(name, Args(refs.data(), refs.size())); });
  return result;
}

Value ScriptControl::Run(std::string_view name) {
  std::vector<Value> none;
  return Run(name, none);
}

bool ScriptControl::ExecuteStatement(std::string_view statement) {
  return guard([&] { m_engine->executeStatement(statement); });
}

Value ScriptControl::Eval(std::string_view expression) {
  Value result;
  guard([&] { result = m_engine->eval(expression); });
  return result;
}

// Unlike the other calls this one is not guarded: an exception from the engine reaches the caller
// and Error is not set.
void ScriptControl::AddObject(std::string_view name, Ref<Object> object) {
  m_engine->addObject(name, std::move(object));
}

// These setters write straight into the engine's context, which context() also exposes, so a later
// write through either path replaces the value.
void ScriptControl::setUi(vel::Ui* ui) {
  m_engine->context().ui = ui;
}
void ScriptControl::setObjectFactory(ObjectFactory* factory) {
  m_engine->context().objects = factory;
}
void ScriptControl::setStepBudget(uint64_t statements) {
  m_engine->setStepBudget(statements);
}
void ScriptControl::setTimeBudget(std::chrono::milliseconds limit) {
  m_engine->setTimeBudget(limit);
}
Context& ScriptControl::context() {
  return m_engine->context();
}

}  // namespace script
