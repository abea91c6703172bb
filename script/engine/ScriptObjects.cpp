// Script class instances, GetRef references and the Err object.
#include "script/engine/ScriptObjects.h"

#include "base/Text.h"
#include "script/engine/Runtime.h"

namespace script {

// The object and its fields share one raw allocation: fieldsOffset() rounds sizeof(ClassInstance)
// up to a multiple of alignof(Value), and def.fieldCount Values follow it, so a class with no
// fields allocates only the rounded header; the class's own operator delete frees this block with
// ::operator delete.
Ref<ClassInstance> ClassInstance::make(Runtime& rt, const ClassDef& def, std::shared_ptr<const void> keep) {
  void* memory = ::operator new(fieldsOffset() + static_cast<size_t>(def.fieldCount) * sizeof(Value));
  return Ref<ClassInstance>(new (memory) ClassInstance(rt, def, std::move(keep)));
}

ClassInstance::ClassInstance(Runtime& rt, const ClassDef& def, std::shared_ptr<const void> keep)
    : m_rt(&rt), m_alive(rt.alive()), m_def(def), m_keep(std::move(keep)), m_fieldCount(def.fieldCount) {
  Value* f = fields();
  // Every field slot is built in place as an empty Value before anything can read it; the
  // destructor destroys exactly m_fieldCount slots to match.
  for (int32_t i = 0; i < m_fieldCount; ++i) new (&f[i]) Value();
  // Joins the runtime's live list; the destructor leaves it only while the shared alive flag is
  // still true, so a closed runtime is never touched.
  rt.remember(this);
  for (const ClassMember& m : def.members) {
    // Array fields declared with bounds get their Array at construction and are marked fixed;
    // array fields without bounds stay empty Values.
    if (m.kind == ClassMember::Kind::Field && m.isArray && !m.arrayBounds.empty()) {
      auto arr = makeRef<Array>(m.arrayBounds);
      arr->fixed = true;
      f[m.field] = Value::array(arr);
    }
  }
}

ClassInstance::~ClassInstance() {
  if (*m_alive) m_rt->forget(this);
  Value* f = fields();
  for (int32_t i = 0; i < m_fieldCount; ++i) f[i].~Value();
}

void ClassInstance::dropFields() {
  // Moved out first: freeing one may run code that reaches this object again.
  std::vector<Value> old;
  old.reserve(static_cast<size_t>(m_fieldCount));
  Value* f = fields();
  // Each field is emptied before any old value is freed; the vector `old` releases them all at
  // return, so code run by a release sees only empty fields here.
  for (int32_t i = 0; i < m_fieldCount; ++i) old.push_back(std::move(f[i]));
}

MemberId ClassInstance::memberId(std::string_view name) const {
  // The lookup uppercases the name, so it ignores case; private members report kUnknownMember as
  // if absent.
  int32_t m = m_def.find(vel::toUpper(name));
  if (m < 0 || !m_def.members[static_cast<size_t>(m)].isPublic) return kUnknownMember;
  // Ids are index + 1 so that 0 stays the default member; index 2 becomes id 3, and invoke
  // subtracts 1 again.
  return m + 1;
}

Value ClassInstance::invoke(Context&, MemberId id, CallKind kind, Args args) {
  if (!*m_alive) raise(kErrObjectNotSet);
  // The default id maps to def.defaultMember; if that is negative, the range check below raises
  // kErrNoSuchMember.
  int32_t member = id == kDefaultMember ? m_def.defaultMember : id - 1;
  if (member < 0 || member >= static_cast<int32_t>(m_def.members.size())) raise(kErrNoSuchMember);
  return m_rt->invokeClassMember(*this, member, kind, args, false);
}

void ClassInstance::onLastRelease() {
  // Class_Terminate runs at most once, only when the class defines it and the runtime is alive;
  // resurrect and release bracket the call, and when that release is last again, m_terminated
  // sends it straight to delete.
  if (!m_terminated && m_def.terminate && *m_alive) {
    m_terminated = true;
    resurrect();
    try {
      m_rt->callProc(*m_def.terminate, Args(), this);
    } catch (...) {
      // An error in Class_Terminate is dropped: the object goes regardless.
    }
    release();
    return;
  }
  delete this;
}

ProcRef::ProcRef(Runtime& rt, const Procedure& proc, std::shared_ptr<const void> keep, ClassInstance* me)
    : m_rt(&rt), m_alive(rt.alive()), m_proc(proc), m_keep(std::move(keep)), m_me(me) {}

Value ProcRef::invoke(Context&, MemberId id, CallKind, Args args) {
  // Only the default member exists, and the id is checked before the alive flag; m_me is null for
  // a procedure that is not a class method.
  if (id != kDefaultMember) raise(kErrNoSuchMember);
  if (!*m_alive) raise(kErrObjectNotSet);
  return m_rt->callProc(m_proc, args, m_me.get());
}

namespace {
enum ErrMember : MemberId { kNumber = 0, kDescription, kSource, kHelpFile, kHelpContext, kRaise, kClear };
}

MemberId ErrObject::memberId(std::string_view name) const {
  static const std::pair<const char*, MemberId> names[] = {
      {"Number", kNumber},     {"Description", kDescription}, {"Source", kSource},
      {"HelpFile", kHelpFile}, {"HelpContext", kHelpContext}, {"Raise", kRaise},
      {"Clear", kClear}};
  // The match ignores case; Number has id 0, the same as the default member, so a bare Err reads
  // Number.
  for (const auto& [n, id] : names)
    if (vel::equalsNoCase(name, n)) return id;
  return kUnknownMember;
}

Value ErrObject::invoke(Context&, MemberId id, CallKind kind, Args args) {
  bool assigning = kind == CallKind::Let || kind == CallKind::Set;
  // Let and Set take exactly one argument, the new value; reads ignore the arguments.
  if (assigning && args.size() != 1) raise(kErrWrongArgCount);
  switch (id) {
    case kNumber:
      if (assigning) {
        m_number = args[0].toLong();
        return {};
      }
      return Value::longValue(m_number);
    case kDescription:
      if (assigning) {
        m_description = args[0].toString();
        return {};
      }
      return Value::string(m_description);
    case kSource:
      if (assigning) {
        m_source = args[0].toString();
        return {};
      }
      return Value::string(m_source);
    case kHelpFile:
      if (assigning) {
        m_helpFile = args[0].toString();
        return {};
      }
      return Value::string(m_helpFile);
    case kHelpContext:
      if (assigning) {
        m_helpContext = args[0].toLong();
        return {};
      }
      return Value::longValue(m_helpContext);
    case kClear:
      clear();
      return {};
    case kRaise: {
      // Raise accepts one to five arguments but reads only the first three; number 0 is an invalid
      // call.
      if (args.empty() || args.size() > 5) raise(kErrWrongArgCount);
      int number = args[0].toLong();
      if (number == 0) raise(kErrInvalidCall);
      std::string source = args.size() > 1 && !args[1].isEmpty() ? args[1].toString() : std::string();
      std::string desc =
          args.size() > 2 && !args[2].isEmpty() ? args[2].toString() : std::string(errorMessage(number));
      ScriptError e(number, desc, source);
      // Raise changes none of this object's fields; it only throws, and set() later copies the
      // error in.
      throw e;
    }
    default:
      raise(kErrNoSuchMember);
  }
}

void ErrObject::set(const ScriptError& e) {
  // Copies Number, Description and Source only; HelpFile and HelpContext keep whatever they held.
  m_number = e.number();
  m_description = e.description();
  m_source = e.source();
}

void ErrObject::clear() {
  m_number = 0;
  m_description.clear();
  m_source.clear();
  m_helpFile.clear();
  m_helpContext = 0;
}

}  // namespace script
