// The dictionary object as scripts see it.
#include "platform/brain/WordNetObject.h"

#include "platform/brain/ScriptObjectSupport.h"

namespace brain {
namespace {
enum Member : script::MemberId { kGetWN = 1, kRewordSentence };
}

script::MemberId WordNetObject::memberId(std::string_view name) const {
  return scripting::findMember({{"GetWN", kGetWN}, {"RewordSentence", kRewordSentence}}, name);
}

script::Value WordNetObject::invoke(script::Context&, script::MemberId id, script::CallKind kind,
                                    script::Args a) {
  if (kind == script::CallKind::Let || kind == script::CallKind::Set) script::raise(script::kErrNoSuchMember);
  return scripting::guarded([&]() -> script::Value {
    scripting::expectArgs(a, 1, 1);
    switch (id) {
      case kGetWN: return script::Value::string(m_wordNet.GetWN(scripting::textArg(a, 0)));
      case kRewordSentence: return script::Value::string(m_wordNet.RewordSentence(scripting::textArg(a, 0)));
      default: script::raise(script::kErrNoSuchMember);
    }
  });
}

}  // namespace brain
