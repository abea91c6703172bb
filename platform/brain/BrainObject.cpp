// The brain object as scripts see it.
#include "platform/brain/BrainObject.h"

#include "base/Encoding.h"
#include "base/InputBudget.h"
#include "script/ObjectHelpers.h"

namespace brain {
namespace {

using script::Args;
using script::expectArgs;
using script::textArg;
using script::Value;

enum Member : script::MemberId {
  kRemoveExtraSpaces = 1,
  kFixCaps,
  kSwitchPerson,
  kWord2Num,
  kReadSent,
  kExtractKeywords,
  kLearn,
  kDecodeVar,
  kAppendFile,
  kRecallVars,
  kVelformat,
  kQbrain,
  kKeybrain,
  kConvbrain,
  kFragmatch
};

// A data file a script names, by its name on disk.
std::string fileArg(Args a, size_t i) {
  return vel::nameOnDisk(textArg(a, i));
}

// The output argument of a matching call gets the reply, unless the library wrote nothing.
void writeReply(Value& output, const MatchResult& r, bool leaveWhenEmpty) {
  if (r.value == -1 || (leaveWhenEmpty && r.reply.empty())) return;
  output = Value::string(r.reply);
}

}  // namespace

script::MemberId BrainObject::memberId(std::string_view name) const {
  return script::findMember({{"RemoveExtraSpaces", kRemoveExtraSpaces},
                             {"FixCaps", kFixCaps},
                             {"SwitchPerson", kSwitchPerson},
                             {"Word2Num", kWord2Num},
                             {"ReadSent", kReadSent},
                             {"ExtractKeywords", kExtractKeywords},
                             {"Learn", kLearn},
                             {"DecodeVar", kDecodeVar},
                             {"AppendFile", kAppendFile},
                             {"RecallVars", kRecallVars},
                             {"Velformat", kVelformat},
                             {"qbrain", kQbrain},
                             {"keybrain", kKeybrain},
                             {"convbrain", kConvbrain},
                             {"fragmatch", kFragmatch}},
                            name);
}

// One switch over the members; each case is a line or two.
Value BrainObject::invoke(script::Context&, script::MemberId id, script::CallKind kind, Args a) {
  if (kind == script::CallKind::Let || kind == script::CallKind::Set) script::raise(script::kErrNoSuchMember);
  return script::guarded([&]() -> Value {
    // Once the input's time is spent, the brain's own operations refuse to start.
    vel::checkBudget();
    auto text = [&](size_t n, auto op) {
      expectArgs(a, n, n);
      return Value::string(op());
    };
    switch (id) {
      case kRemoveExtraSpaces:
        return text(1, [&] { return m_brain.RemoveExtraSpaces(textArg(a, 0)); });
      case kFixCaps:
        return text(1, [&] { return m_brain.FixCaps(textArg(a, 0)); });
      case kSwitchPerson:
        return text(1, [&] { return m_brain.SwitchPerson(textArg(a, 0)); });
      case kWord2Num:
        return text(1, [&] { return m_brain.Word2Num(textArg(a, 0)); });
      case kExtractKeywords:
        return text(1, [&] { return m_brain.ExtractKeywords(textArg(a, 0)); });
      case kLearn:
        return text(1, [&] { return m_brain.Learn(textArg(a, 0)); });
      case kReadSent:
        return text(2, [&] { return m_brain.ReadSent(textArg(a, 0), a[1].toInteger()); });
      case kDecodeVar:
        return text(2, [&] { return m_brain.DecodeVar(textArg(a, 0), textArg(a, 1)); });
      case kAppendFile:
        expectArgs(a, 2, 2);
        m_brain.AppendFile(fileArg(a, 0), textArg(a, 1));
        return Value();
      case kVelformat:
        expectArgs(a, 1, 1);
        return Value();
      case kRecallVars:
        return recallVars(a);
      case kQbrain:
      case kKeybrain:
      case kConvbrain:
      case kFragmatch:
        return match(id, a);
      default:
        script::raise(script::kErrNoSuchMember);
    }
  });
}

// RecallVars(answer, command, Hate, Swear, Insults, Compliment, PrevSent, LastResponseTime,
// ScriptMem2, ScriptMem3, ScriptMem4, ScriptMem5): the counters come back as Integer values, the
// other state values as text; keys the tail lacks leave their argument as it was.
Value BrainObject::recallVars(Args a) const {
  expectArgs(a, 12, 12);
  const StoredVarsTail tail = splitStoredVars(textArg(a, 0));
  if (!tail.present) return Value::string(tail.answer);
  a[1] = Value::string(tail.value("Emotion").value_or(""));
  static constexpr std::string_view kCounters[] = {"Hate", "Swear", "Insults", "Compliment"};
  for (size_t i = 0; i < 4; ++i) {
    if (auto v = tail.value(kCounters[i])) {
      if (auto n = counterValue(*v)) a[2 + i] = Value::integer(*n);
    }
  }
  static constexpr std::string_view kTexts[] = {"PrevSent",   "LastResponseTime", "ScriptMem2",
                                                "ScriptMem3", "ScriptMem4",       "ScriptMem5"};
  for (size_t i = 0; i < 6; ++i) {
    if (auto v = tail.value(kTexts[i])) a[6 + i] = Value::string(*v);
  }
  return Value::string(tail.answer);
}

// qbrain(sentence, file, reply), keybrain(sentence, file, reply, level4),
// convbrain(first, second, file, reply), fragmatch(sentence, file, reply).
Value BrainObject::match(script::MemberId id, Args a) const {
  MatchResult r;
  switch (id) {
    case kQbrain:
      expectArgs(a, 3, 3);
      r = m_brain.qbrain(textArg(a, 0), fileArg(a, 1));
      writeReply(a[2], r, false);
      break;
    case kKeybrain:
      expectArgs(a, 4, 4);
      r = m_brain.keybrain(textArg(a, 0), fileArg(a, 1), a[3].toLong() == 1);
      writeReply(a[2], r, false);
      break;
    case kConvbrain:
      expectArgs(a, 4, 4);
      r = m_brain.convbrain(textArg(a, 0), textArg(a, 1), fileArg(a, 2));
      writeReply(a[3], r, false);
      break;
    default:
      expectArgs(a, 3, 3);
      r = m_brain.fragmatch(textArg(a, 0), fileArg(a, 1));
      writeReply(a[2], r, true);
      break;
  }
  return Value::longValue(r.value);
}

}  // namespace brain
