// The runner's WScript object and its Arguments collection.
#include "script/WScriptObject.h"

#include "base/Text.h"
#include "script/ScriptError.h"

namespace script {

namespace {

// WScript.Arguments: Item(i) (default), Count, Length; For Each gives the texts.
class ArgumentsObject : public Object {
 public:
  explicit ArgumentsObject(std::vector<std::string> args) : m_args(std::move(args)) {}
  std::string typeName() const override { return "Object"; }
  // Names match without regard to case. Item maps to the default member, so Arguments(i) and
  // Arguments.Item(i) reach the same code; Count and Length get different ids but give the same
  // result.
  MemberId memberId(std::string_view name) const override {
    if (vel::equalsNoCase(name, "Item")) return kDefaultMember;
    if (vel::equalsNoCase(name, "Count")) return 1;
    if (vel::equalsNoCase(name, "Length")) return 2;
    return kUnknownMember;
  }
  // Assigning to any member is refused. Count and Length ignore their arguments. Item takes
  // exactly one subscript, from 0 to size-1, converted with CLng rounding: with 3 arguments,
  // Item(1.5) reads index 2, and Item(3) raises a subscript error.
  Value invoke(Context&, MemberId id, CallKind kind, Args args) override {
    if (kind == CallKind::Let || kind == CallKind::Set) raise(kErrNoSuchAction);
    if (id == 1 || id == 2) return Value::longValue(static_cast<int32_t>(m_args.size()));
    if (id != kDefaultMember) raise(kErrNoSuchMember);
    if (args.size() != 1) raise(kErrWrongArgCount);
    int32_t i = args[0].toLong();
    if (i < 0 || static_cast<size_t>(i) >= m_args.size()) raise(kErrSubscript);
    return Value::string(m_args[static_cast<size_t>(i)]);
  }
  // For Each gets a fresh String for each argument, in the order given.
  std::vector<Value> elements(Context&) override {
    std::vector<Value> out;
    for (const std::string& a : m_args) out.push_back(Value::string(a));
    return out;
  }

 private:
  std::vector<std::string> m_args;
};

enum : MemberId { kEcho = 1, kArguments, kQuit };

}  // namespace

WScriptObject::WScriptObject(std::vector<std::string> arguments, std::function<void(const std::string&)> echo)
    : m_arguments(makeRef<ArgumentsObject>(std::move(arguments))), m_echo(std::move(echo)) {}

MemberId WScriptObject::memberId(std::string_view name) const {
  if (vel::equalsNoCase(name, "Echo")) return kEcho;
  if (vel::equalsNoCase(name, "Arguments")) return kArguments;
  if (vel::equalsNoCase(name, "Quit")) return kQuit;
  return kUnknownMember;
}

// The call kind is not checked here, so Echo and Quit behave the same whether read or called.
Value WScriptObject::invoke(Context& ctx, MemberId id, CallKind, Args args) {
  switch (id) {
    case kEcho: {
      std::string line;
      for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ' ';
        Value v = plainValue(ctx, args[i]);
        // Null is written as the word "Null" instead of going through toString.
        line += v.isNull() ? std::string("Null") : v.toString();
      }
      m_echo(line);
      return Value();
    }
    case kArguments:
      // WScript.Arguments(i): arguments go on to the collection's default member.
      if (!args.empty()) return m_arguments->invoke(ctx, kDefaultMember, CallKind::Get, args);
      return Value::object(m_arguments);
    case kQuit:
      // The exit code is the first argument through CLng, 0 without one; it leaves as a
      // QuitRequest, not a ScriptError.
      throw QuitRequest{args.size() > 0 ? args[0].toLong() : 0};
    default:
      raise(kErrNoSuchMember);
  }
}

}  // namespace script
