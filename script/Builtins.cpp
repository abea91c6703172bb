// The built-in function table and the language core's named constants.
#include "script/Builtins.h"

#include "base/Text.h"

namespace script {

void Builtins::add(std::string_view name, uint8_t minArgs, uint8_t maxArgs, BuiltinFn fn) {
  // The index key is upper-cased, but the Builtin keeps the name as written, so error texts show
  // the script's spelling.
  std::string key = vel::toUpper(name);
  auto it = m_index.find(key);
  Builtin b{std::string(name), minArgs, maxArgs, fn};
  if (it != m_index.end()) {
    // A replacement keeps the old slot, so call sites already resolved to that slot reach the new
    // function.
    m_functions[static_cast<size_t>(it->second)] = std::move(b);
    return;
  }
  m_index.emplace(std::move(key), static_cast<int32_t>(m_functions.size()));
  m_functions.push_back(std::move(b));
}

void Builtins::addConstant(std::string_view name, Value value) {
  // Assignment replaces a constant of the same name; the library's constants, added after the
  // core's, win.
  m_constants[vel::toUpper(name)] = std::move(value);
}

int32_t Builtins::find(std::string_view name) const {
  auto it = m_index.find(vel::toUpper(name));
  return it == m_index.end() ? -1 : it->second;
}

const Value* Builtins::constant(std::string_view name) const {
  auto it = m_constants.find(vel::toUpper(name));
  // The pointer lives in the map; for the static standard table it stays valid for the program's
  // life.
  return it == m_constants.end() ? nullptr : &it->second;
}

const Builtins& Builtins::standard() {
  // The local static is built once, race-free under C++11 rules; core constants come first so the
  // library may override them.
  static const Builtins table = [] {
    Builtins t;
    addCoreConstants(t);
    addStandardLibrary(t);
    return t;
  }();
  return table;
}

void addCoreConstants(Builtins& t) {
  t.addConstant("vbCr", Value::string("\r"));
  t.addConstant("vbLf", Value::string("\n"));
  t.addConstant("vbCrLf", Value::string("\r\n"));
  t.addConstant("vbNewLine", Value::string("\r\n"));
  t.addConstant("vbTab", Value::string("\t"));
  // std::string(1, '\0') is needed: a "\0" literal would stop at the NUL and give an empty text.
  t.addConstant("vbNullChar", Value::string(std::string(1, '\0')));
  t.addConstant("vbNullString", Value::string(""));
  t.addConstant("vbFormFeed", Value::string("\f"));
  t.addConstant("vbVerticalTab", Value::string("\v"));
  // The unsigned bit pattern is stored as a negative Long.
  t.addConstant("vbObjectError", Value::longValue(static_cast<int32_t>(0x80040000u)));
  t.addConstant("vbTrue", Value::integer(-1));
  t.addConstant("vbFalse", Value::integer(0));
  t.addConstant("vbUseDefault", Value::integer(-2));
  const std::pair<const char*, int16_t> types[] = {
      {"vbEmpty", 0},  {"vbNull", 1},     {"vbInteger", 2},  {"vbLong", 3},        {"vbSingle", 4},
      {"vbDouble", 5}, {"vbCurrency", 6}, {"vbDate", 7},     {"vbString", 8},      {"vbObject", 9},
      {"vbError", 10}, {"vbBoolean", 11}, {"vbVariant", 12}, {"vbDataObject", 13}, {"vbDecimal", 14},
      {"vbByte", 17},  {"vbArray", 8192}};
  // Every VarType constant is stored as an Integer value.
  for (const auto& [name, value] : types) t.addConstant(name, Value::integer(value));
}

}  // namespace script
