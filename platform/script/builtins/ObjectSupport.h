// Helpers for the library's host objects: member tables looked up case-blind, argument-count
// checks, and the error of a missing member.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/script/Object.h"
#include "platform/script/ScriptError.h"

namespace script::lib {

struct MemberName {
  const char* name;
  MemberId id;
};

// The id of `name` in the table (case-blind), kUnknownMember when it is not there.
MemberId findMember(std::initializer_list<MemberName> table, std::string_view name);
// Error 450 unless min <= args.size() <= max.
void expectArgs(Args args, size_t min, size_t max);
// Error 438: the object has no such member (or not for this kind of use).
[[noreturn]] void noSuchMember();

}  // namespace script::lib
