// Objects the interpreter itself makes: instances of script classes, GetRef references and Err.
#pragma once

#include <memory>
#include <string>

#include "script/Object.h"
#include "script/ScriptError.h"
#include "script/engine/Ast.h"

namespace script {

class Runtime;

// An instance of a script Class. Member ids are 1 + the member's index; 0 is the default member.
class ClassInstance : public Object {
 public:
  // A new instance, its fields stored right after it in one allocation.
  static Ref<ClassInstance> make(Runtime& rt, const ClassDef& def, std::shared_ptr<const void> keep);
  static void operator delete(void* p) { ::operator delete(p); }
  std::string typeName() const override { return m_def.name; }
  MemberId memberId(std::string_view name) const override;
  const void* dispatchKey() const override { return &m_def; }
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

  const ClassDef& def() const { return m_def; }
  // False once the engine that made it has closed.
  bool alive() const { return *m_alive; }
  Value& field(int32_t i) { return fields()[i]; }
  // Empties the fields (the engine is closing: breaks reference cycles).
  void dropFields();
  ~ClassInstance() override;

  // The runtime's list of live instances.
  ClassInstance* prevLive = nullptr;
  ClassInstance* nextLive = nullptr;

 protected:
  void onLastRelease() override;

 private:
  ClassInstance(Runtime& rt, const ClassDef& def, std::shared_ptr<const void> keep);
  // Where an instance's fields start: right after the instance, aligned for a Value.
  static constexpr size_t fieldsOffset() {
    return (sizeof(ClassInstance) + alignof(Value) - 1) / alignof(Value) * alignof(Value);
  }
  Value* fields() { return reinterpret_cast<Value*>(reinterpret_cast<char*>(this) + fieldsOffset()); }

  Runtime* m_rt;
  std::shared_ptr<bool> m_alive;
  const ClassDef& m_def;
  std::shared_ptr<const void> m_keep;
  int32_t m_fieldCount;
  bool m_terminated = false;
};

// What GetRef returns: calling it (its default member) calls the procedure; a method of a class
// is called on the instance it was taken from, which the reference keeps alive.
class ProcRef : public Object {
 public:
  ProcRef(Runtime& rt, const Procedure& proc, std::shared_ptr<const void> keep, ClassInstance* me = nullptr);
  std::string typeName() const override { return "Object"; }
  MemberId memberId(std::string_view) const override { return kUnknownMember; }
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

 private:
  Runtime* m_rt;
  std::shared_ptr<bool> m_alive;
  const Procedure& m_proc;
  std::shared_ptr<const void> m_keep;
  Ref<ClassInstance> m_me;
};

// The Err object: Number (default), Description, Source, HelpFile, HelpContext, Raise, Clear.
class ErrObject : public Object {
 public:
  std::string typeName() const override { return "ErrObject"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

  void set(const ScriptError& e);
  void clear();
  int number() const { return m_number; }

 private:
  int m_number = 0;
  std::string m_description, m_source, m_helpFile;
  int m_helpContext = 0;
};

}  // namespace script
