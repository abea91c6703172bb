// The script host the program uses: a VBScript engine with the members the program calls
// (Language, AddCode, Run, ExecuteStatement, Error) and an error event.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/Context.h"
#include "script/Object.h"
#include "script/ScriptError.h"
#include "script/Value.h"

namespace vel {
class Ui;
}

namespace script {

class Engine;
class Builtins;

// The host's error object: the last error of AddCode, Run, ExecuteStatement or Eval.
class ScriptErrorInfo {
 public:
  int Number = 0;
  std::string Description;
  std::string Source;
  int Line = 0;
  int Column = 0;
  std::string Text;  // the source line at fault, for compilation errors

  void Clear() { *this = ScriptErrorInfo(); }
};

class ScriptControl {
 public:
  // Uses Builtins::standard() unless given another table (which must outlive the control).
  ScriptControl();
  explicit ScriptControl(const Builtins& library);
  ~ScriptControl();
  ScriptControl(const ScriptControl&) = delete;
  ScriptControl& operator=(const ScriptControl&) = delete;

  // The script language. Only "VBScript" (any case) is accepted; anything else sets Error
  // (number 5, a text naming the language), raises the error event and returns false.
  const std::string& Language() const { return m_language; }
  bool setLanguage(std::string_view language);

  // Adds code: its procedures and classes are defined (a later definition of a name replaces
  // the earlier) and its top-level statements run. A text added before is not parsed again.
  // Returns false, with Error set and the error event raised, on a compilation or run-time error.
  bool AddCode(std::string_view code);
  // Compiles a text that AddCode is about to be given, at a moment when the program has time to
  // spare; nothing is defined or run. False when the text does not compile: Error is left alone
  // and no event is raised, for AddCode reports it when the text is added.
  bool CompileAhead(std::string_view code);
  // Runs a procedure by name with its arguments by reference: the script's changes to them are
  // in `args` afterwards. On failure returns Empty with Error set and the error event raised.
  Value Run(std::string_view name, std::vector<Value>& args);
  Value Run(std::string_view name);
  // Runs one or more statements at the global level.
  bool ExecuteStatement(std::string_view statement);
  // The value of an expression at the global level (Empty on failure).
  Value Eval(std::string_view expression);

  ScriptErrorInfo& Error() { return m_error; }
  // The error event: called after Error is set.
  void setErrorHandler(std::function<void(const ScriptErrorInfo&)> handler) {
    m_onError = std::move(handler);
  }

  // Makes a host object visible to scripts as a global name (the runner's WScript).
  void AddObject(std::string_view name, Ref<Object> object);

  // The UI seam for MsgBox / InputBox, and the factory behind CreateObject / GetObject.
  void setUi(vel::Ui* ui);
  void setObjectFactory(ObjectFactory* factory);

  // Budget of one AddCode / Run / ExecuteStatement / Eval: a script that runs longer is stopped
  // with error kErrScriptTimeout, which it cannot trap. 0 / zero duration = no limit.
  void setStepBudget(uint64_t statements);
  void setTimeBudget(std::chrono::milliseconds limit);

  // The engine's context (for hosts that call library functions or objects directly).
  Context& context();

 private:
  bool fail(const ScriptError& e);
  bool guard(const std::function<void()>& body);

  std::unique_ptr<Engine> m_engine;
  std::string m_language = "VBScript";
  ScriptErrorInfo m_error;
  std::function<void(const ScriptErrorInfo&)> m_onError;
};

}  // namespace script
