// Calls by member name from C++ with arguments by reference.
#include "platform/com/Dispatch.h"

#include "script/ScriptError.h"

namespace com {

using script::Value;

Value HostContext::callProcedure(std::string_view, script::Args) {
  script::raise(script::kErrSubNotDefined);
}

namespace {

// Runs the call with references to the caller's own values, so changes land in `values`.
Value invokeWith(script::Object& obj, std::string_view member, script::CallKind kind,
                 std::vector<Value>& values) {
  std::vector<Value*> refs;
  refs.reserve(values.size());
  for (Value& v : values) refs.push_back(&v);
  HostContext ctx;
  return script::invokeByName(ctx, obj, member, kind, script::Args(refs.data(), refs.size()));
}

}  // namespace

Value callByName(script::Object& obj, std::string_view member, std::vector<Value>& args) {
  return invokeWith(obj, member, script::CallKind::Method, args);
}

Value callByName(script::Object& obj, std::string_view member) {
  std::vector<Value> none;
  return invokeWith(obj, member, script::CallKind::Method, none);
}

Value getProperty(script::Object& obj, std::string_view member) {
  std::vector<Value> none;
  return invokeWith(obj, member, script::CallKind::Get, none);
}

void setProperty(script::Object& obj, std::string_view member, Value value) {
  std::vector<Value> args{std::move(value)};
  const script::CallKind kind = args[0].isObject() ? script::CallKind::Set : script::CallKind::Let;
  invokeWith(obj, member, kind, args);
}

}  // namespace com
