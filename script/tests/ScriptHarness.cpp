// Test host and the fallback inspection functions.
#include "script/tests/ScriptHarness.h"

#include "script/Object.h"
#include "script/ScriptError.h"
#include "script/WScriptObject.h"

namespace script_test {

using script::Args;
using script::Context;
using script::Value;

namespace {

// Reduces the argument with script::plainValue, which takes the context, before turning it into
// text. Len below instead calls toString on the argument as given.
Value fnCStr(Context& ctx, Args a) {
  return Value::string(script::plainValue(ctx, a[0]).toString());
}
Value fnTypeName(Context&, Args a) {
  // A live object reports its own type name. An object value holding no object falls back to the
  // Value's own type name.
  if (a[0].isObject() && a[0].asObject()) return Value::string(a[0].asObject()->typeName());
  return Value::string(a[0].typeName());
}
Value fnVarType(Context&, Args a) {
  // Cast to int16_t for Value::integer, so VarType always answers with an Integer.
  return Value::integer(static_cast<int16_t>(a[0].varType()));
}
Value fnIsEmpty(Context&, Args a) {
  return Value::boolean(a[0].isEmpty());
}
Value fnIsNull(Context&, Args a) {
  return Value::boolean(a[0].isNull());
}
Value fnIsArray(Context&, Args a) {
  return Value::boolean(a[0].isArray());
}
Value fnIsObject(Context&, Args a) {
  return Value::boolean(a[0].isObject());
}
Value fnLen(Context&, Args a) {
  // Null in gives Null out. Every other value, Empty included, is measured by the size of its
  // toString text.
  if (a[0].isNull()) return Value::null();
  return Value::longValue(static_cast<int32_t>(a[0].toString().size()));
}
// Shared by UBound and LBound. The dimension is 1-based and defaults to 1; a negative one turns
// huge after the cast to size_t, so it, 0 and anything above the rank all raise the subscript
// error. The lower bound is always 0, and the upper bound is asked with the 0-based dimension, so
// UBound(a, 2) reads arr.upper(1).
Value bound(Args a, bool upper) {
  if (!a[0].isArray()) script::raise(script::kErrTypeMismatch);
  const script::Array& arr = *a[0].asArray();
  size_t dim = a.size() > 1 ? static_cast<size_t>(a[1].toLong()) : 1;
  if (dim < 1 || dim > arr.rank()) script::raise(script::kErrSubscript);
  return Value::longValue(upper ? arr.upper(dim - 1) : 0);
}
Value fnUBound(Context&, Args a) {
  return bound(a, true);
}
Value fnLBound(Context&, Args a) {
  return bound(a, false);
}
Value fnArray(Context&, Args a) {
  std::vector<Value> items;
  // Each argument becomes one element, in call order; with no arguments the array is empty.
  for (size_t i = 0; i < a.size(); ++i) items.push_back(a[i]);
  return script::makeArray(std::move(items));
}
Value fnCLng(Context&, Args a) {
  return Value::longValue(a[0].toLong());
}
Value fnCInt(Context&, Args a) {
  return Value::integer(a[0].toInteger());
}
Value fnCDbl(Context&, Args a) {
  return Value::dbl(a[0].toDouble());
}

}  // namespace

const script::Builtins& testLibrary() {
  // Built once, on the first call, and shared by every Host after that. addMissing adds a name
  // only when find reports it absent from the standard table, so the standard entry of any of
  // these names is kept.
  static const script::Builtins table = [] {
    script::Builtins t = script::Builtins::standard();
    auto addMissing = [&t](const char* name, uint8_t lo, uint8_t hi, script::BuiltinFn fn) {
      if (t.find(name) < 0) t.add(name, lo, hi, fn);
    };
    addMissing("CStr", 1, 1, fnCStr);
    addMissing("TypeName", 1, 1, fnTypeName);
    addMissing("VarType", 1, 1, fnVarType);
    addMissing("IsEmpty", 1, 1, fnIsEmpty);
    addMissing("IsNull", 1, 1, fnIsNull);
    addMissing("IsArray", 1, 1, fnIsArray);
    addMissing("IsObject", 1, 1, fnIsObject);
    addMissing("Len", 1, 1, fnLen);
    addMissing("UBound", 1, 2, fnUBound);
    addMissing("LBound", 1, 2, fnLBound);
    // Array takes from 0 up to 255 arguments, the most a uint8_t upper count can hold.
    addMissing("Array", 0, 255, fnArray);
    addMissing("CLng", 1, 1, fnCLng);
    addMissing("CInt", 1, 1, fnCInt);
    addMissing("CDbl", 1, 1, fnCDbl);
    return t;
  }();
  return table;
}

Host::Host() : control(testLibrary()) {
  // The callback holds this, so each Echo line is appended, ended by "\n", to this Host's output.
  control.AddObject("WScript", script::makeRef<script::WScriptObject>(
                                   std::vector<std::string>{"one", "two"},
                                   [this](const std::string& line) { output += line + "\n"; }));
}

RunResult runScript(const std::string& code) {
  Host host;
  RunResult r;
  // AddCode compiles and runs the top-level code at once, so output is complete when it returns.
  r.ok = host.control.AddCode(code);
  r.output = host.output;
  r.error = host.control.Error();
  return r;
}

std::string runMain(script::ScriptControl& host, const char* code) {
  // A failure to compile and a run-time error in Main both come back as "Err:" followed by the
  // number, for instance "Err:7".
  if (!host.AddCode(code)) return "Err:" + std::to_string(host.Error().Number);
  const Value v = host.Run("Main");
  if (host.Error().Number != 0) return "Err:" + std::to_string(host.Error().Number);
  return v.toString();
}

std::string runMain(const char* code) {
  // A bare ScriptControl, without the test library or the WScript object that Host adds.
  script::ScriptControl host;
  return runMain(host, code);
}

std::string echoCaseName(const testing::TestParamInfo<EchoCase>& c) {
  // Test names come straight from the row, so each must be unique and made of letters, digits and
  // underscores, as gtest requires.
  return c.param.name;
}

void expectEchoes(const EchoCase& c) {
  RunResult r = runScript(c.code);
  // EXPECT rather than ASSERT, so the output is still compared when the script failed.
  EXPECT_TRUE(r.ok) << r.error.Number << " " << r.error.Description << " at line " << r.error.Line;
  EXPECT_EQ(r.output, c.expected);
}

}  // namespace script_test
