// What built-in functions and host objects reach while a script runs: the UI seam, the random
// generator, the locale, the object factory behind CreateObject / GetObject.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/Object.h"
#include "script/Value.h"

namespace vel {
class Ui;
}

namespace script {

// Creates objects by ProgID for CreateObject and GetObject. The program hands one to the host.
class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;
  // CreateObject(progId): the new object; throws ScriptError 429 when there is no such ProgID.
  virtual Value create(Context& ctx, std::string_view progId) = 0;
  // GetObject(path, progId); throws ScriptError 429 (or 432) when it cannot.
  virtual Value get(Context& ctx, std::string_view path, std::string_view progId) = 0;
};

// State of the Rnd generator (24-bit seed, as the language's generator keeps it).
struct RandomState {
  uint32_t seed = 0x50000;
  float last = 0.0f;  // the previous number, for Rnd(0)
};

// One per running engine. Built-in functions get it as their first argument.
class Context {
 public:
  virtual ~Context() = default;

  // The UI seam for MsgBox and InputBox; null when the host has none (then MsgBox returns
  // vbOK without showing anything and InputBox returns "").
  vel::Ui* ui = nullptr;
  // The factory behind CreateObject / GetObject; null gives error 429.
  ObjectFactory* objects = nullptr;
  RandomState random;
  int32_t localeId = 1033;  // GetLocale / SetLocale

  // Interpreter services for the library. Eval, Execute, ExecuteGlobal and GetRef are the
  // interpreter's own; these let a library function call back into script code.
  // Calls a script procedure (or a GetRef object) by name; error 35 when there is none.
  virtual Value callProcedure(std::string_view name, Args args) = 0;
};

}  // namespace script
