// The table of built-in functions and named constants. The library (builtins/) fills it once;
// the compiler resolves each call to a slot in it, so a call costs no name look-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/Object.h"
#include "script/Value.h"

namespace script {

class Context;

// A built-in function: gets the context and its arguments (already checked against
// minArgs..maxArgs) and returns the result (Empty for a statement-like call). The arguments are
// read only: they may be the caller's own variables and literals, handed over without a copy.
using BuiltinFn = Value (*)(Context& ctx, Args args);

struct Builtin {
  std::string name;  // as written in scripts; looked up case-blind
  uint8_t minArgs = 0;
  uint8_t maxArgs = 0;
  BuiltinFn fn = nullptr;
};

// "New Name" for a name that is no script class calls the built-in function of that name with
// no arguments; the library registers "RegExp" so, returning a new RegExp object.
class Builtins {
 public:
  // Adds a function, replacing one of the same name.
  void add(std::string_view name, uint8_t minArgs, uint8_t maxArgs, BuiltinFn fn);
  // Adds a named constant (vbCrLf, vbTextCompare...), replacing one of the same name.
  void addConstant(std::string_view name, Value value);

  // Slot of a function by name, -1 when there is none.
  int32_t find(std::string_view name) const;
  const Builtin& at(int32_t slot) const { return m_functions[static_cast<size_t>(slot)]; }
  // A named constant, or null.
  const Value* constant(std::string_view name) const;

  // The table every engine uses unless the host gives another: the language core's constants
  // plus the standard library (addStandardLibrary). Built once, on first use.
  static const Builtins& standard();

 private:
  std::vector<Builtin> m_functions;
  std::unordered_map<std::string, int32_t> m_index;    // upper-cased name -> slot
  std::unordered_map<std::string, Value> m_constants;  // upper-cased name -> value
};

// Adds the language core's named constants (vbCr, vbLf, vbCrLf, vbNewLine, vbTab, vbNullChar,
// vbNullString, vbFormFeed, vbVerticalTab, vbObjectError, vbTrue, vbFalse, vbUseDefault and the
// VarType constants vbEmpty ... vbArray).
void addCoreConstants(Builtins& table);

// Adds the standard library: the string, conversion, math, date and time, formatting,
// inspection and array functions, Rnd and Randomize (the Randomize statement calls the
// built-in named "Randomize" with 0 or 1 argument), MsgBox / InputBox, CreateObject / GetObject
// and the remaining named constants. Defined in builtins/.
void addStandardLibrary(Builtins& table);

}  // namespace script
