// What the two script-facing objects of the brain component share.
#include "platform/brain/ScriptObjectSupport.h"

#include "base/Text.h"

namespace brain::scripting {

script::MemberId findMember(std::initializer_list<MemberName> table, std::string_view name) {
  for (const auto& [member, id] : table) {
    if (vel::equalsNoCase(member, name)) return id;
  }
  return script::kUnknownMember;
}

void expectArgs(script::Args args, size_t min, size_t max) {
  if (args.size() < min || args.size() > max) script::raise(script::kErrWrongArgCount);
}

std::string textArg(script::Args args, size_t i) { return args[i].toString(); }

}  // namespace brain::scripting
