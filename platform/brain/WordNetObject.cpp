// The dictionary object as scripts see it.
#include "platform/brain/WordNetObject.h"

#include "script/ObjectHelpers.h"

namespace brain {
namespace {
// The ids start at 1, so kRewordSentence is 2.
enum Member : script::MemberId { kGetWN = 1, kRewordSentence };
}

script::MemberId WordNetObject::memberId(std::string_view name) const {
  return script::findMember({{"GetWN", kGetWN}, {"RewordSentence", kRewordSentence}}, name);
}

script::Value WordNetObject::invoke(script::Context&, script::MemberId id, script::CallKind kind,
                                    script::Args a) {
  // Both members are methods only, so any assignment (Let for a plain value, Set for an object) is
  // refused as no such member.
  if (kind == script::CallKind::Let || kind == script::CallKind::Set) script::raise(script::kErrNoSuchMember);
  return script::guarded([&]() -> script::Value {
    // Each member takes exactly one argument, passed on as text.
    script::expectArgs(a, 1, 1);
    switch (id) {
      case kGetWN:
        return script::Value::string(m_wordNet.GetWN(script::textArg(a, 0)));
      case kRewordSentence:
        return script::Value::string(m_wordNet.RewordSentence(script::textArg(a, 0)));
      // Reached only for an id that memberId does not hand out.
      default:
        script::raise(script::kErrNoSuchMember);
    }
  });
}

}  // namespace brain
