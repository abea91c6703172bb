// What the two script-facing objects of the brain component share: member tables looked up by
// name in any case, argument checks, and errors turned into script errors.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/script/Object.h"
#include "platform/script/ScriptError.h"
#include "platform/script/Value.h"

namespace brain::scripting {

using MemberName = std::pair<std::string_view, script::MemberId>;

// The id of the member of that name (any letter case); kUnknownMember when there is none.
script::MemberId findMember(std::initializer_list<MemberName> table, std::string_view name);

// Error 450 unless the call has between min and max arguments.
void expectArgs(script::Args args, size_t min, size_t max);

// The argument as text (CStr); Null is error 94.
std::string textArg(script::Args args, size_t i);

// Runs a member's body; failures of the component (vel::VelError) reach the script as script
// errors with the same number and description.
template <class Body>
script::Value guarded(Body&& body) {
  try {
    return body();
  } catch (const script::ScriptError&) {
    throw;
  } catch (const vel::VelError& e) {
    throw script::ScriptError(e.number(), e.description());
  }
}

}  // namespace brain::scripting
