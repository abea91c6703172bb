// What every object a script can hold shares besides its own members: the member table looked up
// by name in any letter case, the checks of the argument count, the arguments as text, and the
// program's failures turned into script errors. The library's objects (Dictionary, RegExp, the
// file system objects), the brain component's objects and every later host object use these.
//
// A typical object:
//
//   MemberId memberId(std::string_view name) const override {
//     return findMember({{"Speak", kSpeak}, {"Volume", kVolume}}, name);
//   }
//   Value invoke(Context&, MemberId id, CallKind, Args a) override {
//     return guarded([&]() -> Value {
//       switch (id) {
//         case kSpeak: expectArgs(a, 1, 1); speak(textArg(a, 0)); return Value();
//         ...
//         default: noSuchMember();
//       }
//     });
//   }
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/VelError.h"
#include "script/Object.h"
#include "script/ScriptError.h"
#include "script/Value.h"

namespace script {

// One row of a member table: the member's name as scripts write it, and its id.
struct MemberName {
  std::string_view name;
  MemberId id;
};

// The id of `name` in the table, in any letter case; kUnknownMember when it is not there.
MemberId findMember(std::initializer_list<MemberName> table, std::string_view name);

// Error 450 (wrong number of arguments) unless min <= args.size() <= max.
void expectArgs(Args args, size_t min, size_t max);

// Error 438: the object has no such member, or not for this kind of use.
[[noreturn]] void noSuchMember();

// Argument i as text, as CStr gives it (Null is error 94).
std::string textArg(Args args, size_t i);

// The text of a value without a copy when it already is a String (for arguments that are only
// read while the call runs).
class TextArg {
 public:
  explicit TextArg(const Value& v) {
    if (v.isString()) {
      m_view = v.asString();
    } else {
      m_own = v.toString();
      m_view = m_own;
    }
  }
  TextArg(const TextArg&) = delete;
  TextArg& operator=(const TextArg&) = delete;
  std::string_view view() const { return m_view; }
  operator std::string_view() const { return m_view; }  // NOLINT: reads like the text itself

 private:
  std::string m_own;
  std::string_view m_view;
};

// Runs a member's body: the program's failures (vel::VelError) reach the script as script errors
// with the same number and description; script errors pass as they are.
template <class Body>
Value guarded(Body&& body) {
  try {
    return body();
  } catch (const ScriptError&) {
    throw;
  } catch (const vel::VelError& e) {
    throw ScriptError(e.number(), e.description());
  }
}

}  // namespace script
