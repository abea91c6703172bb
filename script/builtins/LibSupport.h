// Helpers the built-in functions share: optional arguments, the argument rules of the language
// (Null, compare modes, positions) and the registration functions of each group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "script/Builtins.h"
#include "script/Context.h"
#include "script/ObjectHelpers.h"
#include "script/ScriptError.h"
#include "script/Value.h"
#include "script/builtins/StringSearch.h"

namespace script::lib {

// True when argument i was not given (past the end, left out between commas, or Empty where
// an Empty cannot mean anything but "use the default").
inline bool missing(Args args, size_t i) {
  return i >= args.size() || args[i].type() == VarType::Error || args[i].isEmpty();
}

// Whole-number argument with the given default when missing; Null raises 94.
int32_t longArg(Args args, size_t i, int32_t fallback);
// The compare-mode argument (0 binary, 1 text); 5 for other values.
strsearch::Compare compareArg(Args args, size_t i);
// A position or count that must be >= 1 (error 5 otherwise).
int32_t positionArg(const Value& v);
// A length or count that must be >= 0 (error 5 otherwise).
int32_t lengthArg(const Value& v);
// Error 14 (out of string space) when a text of `length` would pass the engine's limit.
void checkLength(size_t length);
// The value as a date: strings are read as date texts (13 when they are not one).
double dateArg(const Value& v, int32_t localeId = 1033);
// The current local year.
int currentYear();
// The current local date and time as a serial.
double nowSerial();

// Copies of the arguments with each object replaced by its default value. Every argument is
// copied before any default member runs, so script code run there cannot change another one.
ArgValues plainCopies(Context& ctx, Args args);

// Wraps a built-in so that object arguments arrive as their default value, as the language
// passes them wherever a plain value is wanted (Len(match) is the length of match.Value). The
// arguments themselves are left as they are: they may be the caller's variables.
template <BuiltinFn F>
Value plainArgs(Context& ctx, Args a) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].isObject()) {
      ArgValues plain = plainCopies(ctx, a);
      return F(ctx, plain.args());
    }
  }
  return F(ctx, a);
}

// The registration functions of each group, called by addStandardLibrary.
void addStringFunctions(Builtins& table);
void addConversionFunctions(Builtins& table);
void addMathFunctions(Builtins& table);
void addDateFunctions(Builtins& table);
void addFormatFunctions(Builtins& table);
void addInspectionFunctions(Builtins& table);
void addHostFunctions(Builtins& table);
void addLibraryConstants(Builtins& table);

}  // namespace script::lib
