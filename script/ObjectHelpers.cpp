/*
 * Shared helpers for host objects: a case-blind member-table lookup, an argument-count check, a
 * member-missing raise, and reading an argument as text, each raising the script error its check
 * fails.
 */
#include "script/ObjectHelpers.h"

#include "base/Text.h"

namespace script {

MemberId findMember(std::initializer_list<MemberName> table, std::string_view name) {
  for (const MemberName& m : table)
    if (vel::equalsNoCase(m.name, name)) return m.id;
  return kUnknownMember;
}

void expectArgs(Args args, size_t min, size_t max) {
  if (args.size() < min || args.size() > max) raise(kErrWrongArgCount);
}

void noSuchMember() {
  raise(kErrNoSuchMember);
}

std::string textArg(Args args, size_t i) {
  return args[i].toString();
}

}  // namespace script
