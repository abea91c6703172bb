// Host objects as scripts see them: members called by name (resolved once to an id), with the
// arguments by reference.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "script/Value.h"

namespace script {

class Context;

// How a member is used: called, read, assigned with Let (plain "=") or with Set.
enum class CallKind : uint8_t { Method, Get, Let, Set };

using MemberId = int32_t;
constexpr MemberId kUnknownMember = -1;
// The default member (obj(...) or the value of obj where a non-object is wanted). memberId()
// may also return 0 for the default member's own name (a Dictionary's "Item").
constexpr MemberId kDefaultMember = 0;

// The arguments of a call, each by reference: a callee may assign to args[i] and the caller's
// variable changes (temporaries absorb writes to expressions). For Let and Set the value being
// assigned is the last argument.
class Args {
 public:
  Args() = default;
  Args(Value* const* refs, size_t count) : m_refs(refs), m_count(count) {}
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  [[gnu::always_inline]] Value& operator[](size_t i) const { return *m_refs[i]; }

 private:
  Value* const* m_refs = nullptr;
  size_t m_count = 0;
};

// Owns the values of an argument list built in C++ (for calling a script or an object).
class ArgValues {
 public:
  ArgValues() = default;
  explicit ArgValues(std::vector<Value> values);
  ArgValues(const ArgValues&) = delete;
  ArgValues& operator=(const ArgValues&) = delete;
  Args args() { return Args(m_refs.data(), m_refs.size()); }
  std::vector<Value>& values() { return m_values; }

 private:
  std::vector<Value> m_values;
  std::vector<Value*> m_refs;
};

// An object a script can hold. Subclasses name their members: memberId() once per call site,
// invoke() on every call. A member the object lacks is error 438.
class Object : public RefCounted {
 public:
  // TypeName() of the object ("Dictionary", "RegExp", a class name).
  virtual std::string typeName() const = 0;
  // The id of a member, case-blind; kUnknownMember when there is none. An id is valid for
  // every object with the same dispatchKey(), so call sites cache (key, id).
  virtual MemberId memberId(std::string_view name) const = 0;
  virtual const void* dispatchKey() const { return &typeid(*this); }
  // Calls a member. Method is used for call statements, Get wherever a value is wanted (with or
  // without arguments), so a method must accept Get as well. Throws ScriptError (438 for an id it does not
  // know, 450 for a wrong argument count). Get/Method return the value; Let/Set return Empty.
  virtual Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) = 0;
  // For Each over the object: the elements in order. Error 451 when it is not a collection.
  virtual std::vector<Value> elements(Context& ctx);
  // Shortcuts of the default member with one argument, for objects that keep their items
  // (d(k), d(k) = v): the item of `key` read in place, or the place to store a value that is no
  // object. Null when the object has no such shortcut or the key needs the general way; running
  // no script code either way.
  virtual const Value* defaultItemIn(const Value& /*key*/) { return nullptr; }
  virtual Value* defaultItemSlot(const Value& /*key*/) { return nullptr; }
};

// The value of v where a plain value is wanted: an object's default member (91 for Nothing,
// 438 when it has none); any other value as it is.
Value plainValue(Context& ctx, const Value& v);

// Calls a member by name: memberId + invoke, 438 when the member is missing.
Value invokeByName(Context& ctx, Object& obj, std::string_view name, CallKind kind, Args args);

}  // namespace script
