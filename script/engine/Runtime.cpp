// The interpreter's state: global names, compiled texts, calls, classes and the host entries.
#include "script/engine/Runtime.h"

#include <pthread.h>

#include <algorithm>
#include <new>

#include "base/Text.h"
#include "script/engine/ScriptObjects.h"

namespace script {

namespace {

constexpr size_t kModuleCacheSize = 16;
constexpr size_t kSnippetCacheSize = 256;
constexpr int kMaxCallDepth = 3000;
// Native stack a script may use below the host's entry, before "Out of stack space": at most
// kStackLimit, and never more than the thread has left below the entry, less a reserve for the
// deepest expression between two calls and for the host's own work after the error.
constexpr size_t kStackLimit = size_t{2} << 20;
constexpr size_t kStackReserve = size_t{256} << 10;

// The lowest address of this thread's stack, or null when it cannot be told. Asked once a thread:
// for the main thread the C library reads the process's memory map, which takes a tenth of a
// millisecond.
const char* threadStackLow() {
  thread_local const char* low = [] {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return static_cast<const char*>(nullptr);
    void* base = nullptr;
    size_t size = 0;
    int got = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    return got == 0 ? static_cast<const char*>(base) : nullptr;
  }();
  return low;
}

size_t stackLimitBelow(const char* entry) {
  const char* low = threadStackLow();
  if (!low || entry <= low) return kStackLimit;
  size_t left = static_cast<size_t>(entry - low);
  // A small stack keeps a quarter of what is left, a large one the fixed reserve.
  size_t reserve = std::max(kStackReserve, left / 4);
  return left > reserve ? std::min(kStackLimit, left - reserve) : 0;
}

}  // namespace

void RefHold::unlockAll() {
  for (Ref<Array>& a : *m_arrays) --a->locks;
}

void RefHold::lock(Array* arr) {
  if (!m_arrays) m_arrays = std::make_unique<std::vector<Ref<Array>>>();
  ++arr->locks;
  m_arrays->emplace_back(arr);
}

void SlotStore::allocate() {
  m_heap = std::make_unique<unsigned char[]>(m_count * (sizeof(Value) + sizeof(Value*)));
  m_values = reinterpret_cast<Value*>(m_heap.get());
  m_slots = reinterpret_cast<Value**>(m_heap.get() + m_count * sizeof(Value));
}

Runtime::Runtime(const Builtins& lib)
    : m_lib(lib), m_err(makeRef<ErrObject>()), m_alive(std::make_shared<bool>(true)) {}

Runtime::~Runtime() {
  // Closing releases the script's variables first, so Class_Terminate runs as it does when a
  // script ends; errors there are dropped (the budget still applies).
  try {
    HostCall entry(*this);
    for (Global& g : m_globals) {
      if (g.hostObject) continue;
      Value old = std::move(g.value);
      g.kind = g.kind == Global::Kind::Variable ? Global::Kind::Undefined : g.kind;
    }
  } catch (...) {
  }
  // Objects that outlive the engine must not run script code (Class_Terminate) any more, and
  // objects that only hold each other are freed: their fields are emptied.
  std::vector<Ref<Object>> live;
  for (ClassInstance* obj = m_liveInstances; obj; obj = obj->nextLive) live.emplace_back(obj);
  *m_alive = false;
  m_liveInstances = nullptr;
  for (Ref<Object>& obj : live) static_cast<ClassInstance*>(obj.get())->dropFields();
  live.clear();
  m_globalTable.clear();
  m_globals.clear();
}

void Runtime::remember(ClassInstance* obj) {
  obj->prevLive = nullptr;
  obj->nextLive = m_liveInstances;
  if (m_liveInstances) m_liveInstances->prevLive = obj;
  m_liveInstances = obj;
}

void Runtime::forget(ClassInstance* obj) {
  if (obj->prevLive)
    obj->prevLive->nextLive = obj->nextLive;
  else if (m_liveInstances == obj)
    m_liveInstances = obj->nextLive;
  if (obj->nextLive) obj->nextLive->prevLive = obj->prevLive;
  obj->prevLive = obj->nextLive = nullptr;
}

int32_t Runtime::intern(std::string_view name) {
  std::string key = vel::toUpper(name);
  auto it = m_globalIndex.find(key);
  if (it != m_globalIndex.end()) return it->second;
  auto id = static_cast<int32_t>(m_globals.size());
  Global g;
  g.name = std::string(name);
  g.builtin = m_lib.find(key);
  m_globals.push_back(std::move(g));
  m_globalTable.push_back(&m_globals.back());
  m_globalIndex.emplace(std::move(key), id);
  return id;
}

Global* Runtime::findGlobal(std::string_view name) {
  auto it = m_globalIndex.find(vel::toUpper(name));
  return it == m_globalIndex.end() ? nullptr : m_globalTable[static_cast<size_t>(it->second)];
}

// ---- host entries ----

HostCall::HostCall(Runtime& rt) : m_rt(rt) {
  if (m_rt.m_hostDepth++ == 0) {
    char marker;
    m_rt.m_stackBase = &marker;
    m_rt.m_stackLimit = stackLimitBelow(&marker);
    m_rt.m_stepsDone = 0;
    m_rt.m_stepsUntilCheck =
        m_rt.m_stepBudget && m_rt.m_stepBudget < 1024 ? static_cast<int64_t>(m_rt.m_stepBudget) : 1024;
    m_rt.m_deadline = std::chrono::steady_clock::now() + m_rt.m_timeBudget;
    m_rt.m_callDepth = 0;
  }
}

HostCall::~HostCall() {
  if (--m_rt.m_hostDepth == 0) m_rt.m_retired.clear();
}

// Readies a compiled procedure: its serial number, its Option Explicit, its nodes' handlers.
void Runtime::prepare(Procedure& p, bool optionExplicit) {
  p.serial = m_nextSerial++;
  p.optionExplicit = optionExplicit;
  specialise(p.body);
}

void Runtime::addCode(std::string_view code) {
  HostCall entry(*this);
  std::shared_ptr<Module> mod = compiled(code);
  install(mod);
  runTopLevel(mod->topLevel);
}

void Runtime::compileAhead(std::string_view code) {
  HostCall entry(*this);
  compiled(code);
}

std::shared_ptr<Module> Runtime::compiled(std::string_view code) {
  auto it = m_modules.find(code);
  std::shared_ptr<Module> mod;
  if (it != m_modules.end()) {
    mod = it->second;
  } else {
    mod = std::shared_ptr<Module>(compileModule(code, *this, m_lib));
    prepare(mod->topLevel, mod->optionExplicit);
    for (auto& p : mod->procedures) prepare(*p, mod->optionExplicit);
    for (auto& c : mod->classes)
      for (auto& p : c->procedures) prepare(*p, mod->optionExplicit);
    if (m_modules.size() >= kModuleCacheSize) {
      auto oldest = m_modules.find(m_moduleOrder.front());
      m_retired.push_back(oldest->second);
      m_modules.erase(oldest);
      m_moduleOrder.pop_front();
    }
    auto [pos, added] = m_modules.emplace(std::string(code), mod);
    m_moduleOrder.push_back(pos->first);
  }
  return mod;
}

void Runtime::installDefs(const std::vector<std::pair<int32_t, Procedure*>>& procs,
                          const std::vector<std::pair<int32_t, ClassDef*>>& classes,
                          const std::shared_ptr<const void>& keep) {
  // A later definition of a name replaces the earlier one; the code that held it is retired.
  auto define = [&](int32_t id, Global::Kind kind, Procedure* proc, ClassDef* cls) {
    Global& g = *m_globalTable[static_cast<size_t>(id)];
    if (g.keep && g.keep != keep) m_retired.push_back(g.keep);
    g.kind = kind;
    g.proc = proc;
    g.cls = cls;
    g.keep = keep;
    g.value = Value();
  };
  for (const auto& [id, proc] : procs) define(id, Global::Kind::Procedure, proc, nullptr);
  for (const auto& [id, cls] : classes) define(id, Global::Kind::Class, nullptr, cls);
}

void Runtime::install(const std::shared_ptr<Module>& mod) {
  installDefs(mod->procDefs, mod->classDefs, mod);
}

Value Runtime::runTopLevel(const Procedure& top) {
  size_t n = static_cast<size_t>(top.slotCount);
  std::vector<Value> store(n);
  std::vector<Value*> slots(n);
  for (size_t i = 0; i < n; ++i) slots[i] = &store[i];
  Frame f;
  f.slots = slots.data();
  f.proc = &top;
  execBlock(top.body, f);
  return Value();
}

Value Runtime::run(std::string_view name, Args args) {
  HostCall entry(*this);
  return callProcedure(name, args);
}

Value Runtime::callProcedure(std::string_view name, Args args) {
  Global* g = findGlobal(name);
  if (!g || g->kind != Global::Kind::Procedure) {
    if (g && g->kind == Global::Kind::Variable && g->value.isObject() && g->value.asObject())
      return g->value.asObject()->invoke(*this, kDefaultMember, CallKind::Method, args);
    throw ScriptError(kErrSubNotDefined,
                      std::string(errorMessage(kErrSubNotDefined)) + ": '" + std::string(name) + "'");
  }
  std::shared_ptr<const void> keep = g->keep;
  return callProc(*g->proc, args, nullptr);
}

void Runtime::executeStatement(std::string_view code) {
  HostCall entry(*this);
  auto snip = snippet(code, false, nullptr);
  Frame top;
  runSnippet(snip, top);
}

Value Runtime::evalText(std::string_view expression) {
  HostCall entry(*this);
  auto snip = snippet(expression, true, nullptr);
  Frame top;
  return runSnippet(snip, top);
}

void Runtime::addObject(std::string_view name, Ref<Object> object) {
  Global& g = *m_globalTable[static_cast<size_t>(intern(name))];
  g.kind = Global::Kind::Variable;
  g.hostObject = true;
  g.value = Value::object(std::move(object));
}

// ---- snippets ----

Value& CallLocals::get(const std::string& name) {
  for (auto& [n, v] : vars)
    if (n == name) return *v;
  vars.emplace_back(name, std::make_unique<Value>());
  return *vars.back().second;
}

std::shared_ptr<Snippet> Runtime::snippet(std::string_view text, bool expression, const Procedure* scope,
                                          const CallLocals* callLocals) {
  std::string key = std::to_string(scope ? scope->serial : 0) + (expression ? "e" : "s");
  // The text compiles differently once the call has variables of its own: their names are
  // part of the key.
  std::vector<std::string> callNames;
  if (callLocals) {
    for (const auto& [name, v] : callLocals->vars) {
      callNames.push_back(name);
      key += ',';
      key += name;
    }
  }
  key += ':';
  key.append(text);
  auto it = m_snippets.find(key);
  if (it != m_snippets.end()) return it->second;
  std::shared_ptr<Snippet> snip(compileSnippet(text, expression, *this, m_lib, scope, callNames));
  bool explicitNames = scope && scope->optionExplicit;
  for (auto& p : snip->procedures) prepare(*p, explicitNames);
  for (auto& c : snip->classes)
    for (auto& p : c->procedures) prepare(*p, explicitNames);
  specialise(snip->body);
  if (snip->expression) specialise(*snip->expression);
  if (m_snippets.size() >= kSnippetCacheSize) {
    for (auto& [k, v] : m_snippets) m_retired.push_back(v);
    m_snippets.clear();
  }
  m_snippets.emplace(std::move(key), snip);
  return snip;
}

// Runs a snippet in the frame it was compiled for: the frame's slots, then its own.
Value Runtime::runSnippet(const std::shared_ptr<Snippet>& keep, Frame& f) {
  const Snippet& snip = *keep;
  installDefs(snip.procDefs, snip.classDefs, keep);
  size_t base = f.proc ? static_cast<size_t>(f.proc->slotCount) : 0;
  size_t n = base + static_cast<size_t>(snip.extraSlots);
  std::vector<Value> store(static_cast<size_t>(snip.extraSlots));
  std::vector<Value*> slots(n);
  for (size_t i = 0; i < base; ++i) slots[i] = f.slots[i];
  for (size_t i = base; i < n; ++i) slots[i] = &store[i - base];
  // Named slots past the procedure's own are the call's variables, kept from one text to the
  // next; an undeclared name that stayed Empty (a global, or only read) is dropped again.
  CallLocals* own = nullptr;
  size_t known = 0;
  if (!snip.callLocals.empty() && f.callLocals) {
    if (!*f.callLocals) *f.callLocals = std::make_unique<CallLocals>();
    own = f.callLocals->get();
    known = own->vars.size();
    for (const Snippet::CallLocal& l : snip.callLocals)
      slots[static_cast<size_t>(l.slot)] = &own->get(l.name);
  }
  struct DropUnused {
    CallLocals* own;
    size_t known;
    const Snippet& snip;
    ~DropUnused() {
      if (!own) return;
      for (const Snippet::CallLocal& l : snip.callLocals) {
        if (l.declared) continue;
        auto& vars = own->vars;
        for (size_t i = known; i < vars.size(); ++i) {
          if (vars[i].first == l.name && vars[i].second->isEmpty()) {
            vars.erase(vars.begin() + static_cast<std::ptrdiff_t>(i));
            break;
          }
        }
      }
    }
  } dropUnused{own, known, snip};
  Frame inner = f;
  inner.slots = slots.data();
  inner.resumeNext = false;
  if (snip.expression) return eval(*snip.expression, inner);
  Flow flow = execBlock(snip.body, inner);
  (void)flow;
  return Value();
}

// ---- calls ----

// Runs a procedure on slots already filled with its arguments; returns the function result.
[[gnu::always_inline]] inline Value Runtime::runFrame(const Procedure& proc, SlotStore& storage,
                                                      ClassInstance* me) {
  char marker;
  if (m_callDepth >= kMaxCallDepth ||
      (m_stackBase && static_cast<size_t>(m_stackBase - &marker) > m_stackLimit))
    raise(kErrOutOfStack);
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  } depth(m_callDepth);
  Ref<Object> keepMe(me);
  std::unique_ptr<CallLocals> callLocals;
  Frame f;
  f.slots = storage.slots();
  f.proc = &proc;
  f.me = me;
  f.callLocals = &callLocals;
  execBody(proc.body, f);
  if (proc.resultSlot >= 0) return std::move(storage.values()[proc.resultSlot]);
  return Value();
}

Value Runtime::callProc(const Procedure& proc, Args args, ClassInstance* me) {
  if (args.size() != proc.paramCount()) raise(kErrWrongArgCount);
  SlotStore storage(static_cast<size_t>(proc.slotCount));
  Value* store = storage.values();
  Value** slots = storage.slots();
  for (size_t i = 0; i < args.size(); ++i) {
    if (proc.byRef[i])
      slots[i] = &args[i];
    else
      store[i] = args[i];
  }
  return runFrame(proc, storage, me);
}

// A call written in the script: the arguments go straight into the callee's slots (ByRef ones
// as references to the caller's variables or array elements, everything else as values).
[[gnu::always_inline]] inline Value Runtime::callWritten(const Procedure& proc,
                                                         const std::vector<ExprPtr>& args, Frame& caller,
                                                         ClassInstance* me) {
  if (args.size() != proc.paramCount()) raise(kErrWrongArgCount);
  SlotStore storage(static_cast<size_t>(proc.slotCount));
  Value* store = storage.values();
  Value** slots = storage.slots();
  RefHold hold;
  for (size_t i = 0; i < args.size(); ++i) {
    const Expr& arg = *args[i];
    // Only a name or an indexed name (not in parentheses) can be passed by reference.
    if (proc.byRef[i] && !arg.parens && (arg.kind == EK::Name || arg.kind == EK::Call)) {
      if (Value* p = refOf(arg, caller, hold)) {
        slots[i] = p;
        continue;
      }
    }
    store[i] = eval(*args[i], caller);
  }
  return runFrame(proc, storage, me);
}

Value Runtime::callDirect(const Procedure& proc, const std::vector<ExprPtr>& args, Frame& caller,
                          ClassInstance* me) {
  return callWritten(proc, args, caller, me);
}

// name(args) with a global name: a script procedure is called straight.
Value Runtime::evalProcCallNode(Runtime& rt, const Expr& e, Frame& f) {
  const auto& c = static_cast<const CallExpr&>(e);
  const Global& g = *rt.m_globalTable[static_cast<size_t>(c.ref.slot)];
  if (g.kind == Global::Kind::Procedure) return rt.callWritten(*g.proc, c.args, f, nullptr);
  if (g.kind == Global::Kind::Undefined && g.builtin >= 0) return rt.callBuiltin(g.builtin, c.args, f);
  if (g.kind == Global::Kind::Variable && g.value.isArray() && c.args.size() == 1) {
    // a(i) with a global array a: the element of the array as it was before the subscript.
    const Value array = g.value;
    const int32_t index = rt.subscript(*c.args[0], f);
    return elementAt(*array.asArray(), index);
  }
  return rt.evalCall(c, f, CallKind::Get);
}

// name(args) with the name of a built-in function: called straight while no script
// procedure or variable of that name has been made.
Value Runtime::evalBuiltinCallNode(Runtime& rt, const Expr& e, Frame& f) {
  const auto& c = static_cast<const CallExpr&>(e);
  const Global& g = *rt.m_globalTable[static_cast<size_t>(c.ref.slot)];
  if (g.kind == Global::Kind::Undefined) [[likely]]
    return rt.callBuiltin(g.builtin, c.args, f);
  return evalProcCallNode(rt, e, f);
}

// The same with up to four arguments, each a literal or a local, as many as the built-in
// takes: they are handed over where they are.
Value Runtime::evalBuiltinDirectNode(Runtime& rt, const Expr& e, Frame& f) {
  const auto& c = static_cast<const CallExpr&>(e);
  const Global& g = *rt.m_globalTable[static_cast<size_t>(c.ref.slot)];
  if (g.kind != Global::Kind::Undefined) [[unlikely]]
    return evalProcCallNode(rt, e, f);
  const size_t n = c.args.size();
  Value* refs[kDirectBuiltinArgs];
  for (size_t i = 0; i < n; ++i) {
    const Expr& arg = *c.args[i];
    refs[i] = arg.kind == EK::Literal ? const_cast<Value*>(&static_cast<const LiteralExpr&>(arg).value)
                                      : f.slots[static_cast<const NameExpr&>(arg).ref.slot];
  }
  return rt.m_lib.at(g.builtin).fn(rt, Args(refs, n));
}

Value Runtime::newInstance(const NameRef& cls) {
  const Global& g = *m_globalTable[static_cast<size_t>(cls.slot)];
  if (g.kind == Global::Kind::Undefined && g.builtin >= 0 && m_lib.at(g.builtin).minArgs == 0) {
    // New RegExp: an object the library makes, through its built-in of that name.
    Value made = m_lib.at(g.builtin).fn(*this, Args());
    if (!made.isObject()) raise(kErrClassNotDefined);
    return made;
  }
  if (g.kind != Global::Kind::Class) {
    throw ScriptError(kErrClassNotDefined,
                      std::string(errorMessage(kErrClassNotDefined)) + ": '" + cls.name + "'");
  }
  auto inst = ClassInstance::make(*this, *g.cls, g.keep);
  if (g.cls->initialize) callProc(*g.cls->initialize, Args(), inst.get());
  return Value::object(inst);
}

// One member of a script object: fields are read and assigned, methods called, properties
// routed to their Get, Let or Set procedure.
Value Runtime::invokeClassMember(ClassInstance& obj, int32_t member, CallKind kind, Args args,
                                 bool allowPrivate) {
  const ClassMember& m = obj.def().members[static_cast<size_t>(member)];
  if (!m.isPublic && !allowPrivate) raise(kErrNoSuchMember);
  Ref<Object> keep(&obj);
  bool assigning = kind == CallKind::Let || kind == CallKind::Set;
  switch (m.kind) {
    case ClassMember::Kind::Field: {
      Value& field = obj.field(m.field);
      size_t nSubs = assigning ? args.size() - 1 : args.size();
      if (nSubs == 0) {
        if (kind == CallKind::Let) {
          letInto(field, args[0]);
          return Value();
        }
        if (assigning) field = args[args.size() - 1];
        return assigning ? Value() : field;
      }
      if (field.isArray()) {
        std::vector<Value> subs;
        for (size_t i = 0; i < nSubs; ++i) subs.push_back(args[i]);
        Value& el = (assigning ? field.mutableArray() : *field.asArray()).at(subs.data(), nSubs);
        if (kind == CallKind::Let) {
          letInto(el, args[args.size() - 1]);
          return Value();
        }
        if (assigning) {
          el = args[args.size() - 1];
          return Value();
        }
        return el;
      }
      if (field.isObject() && field.asObject()) {
        Value hold = field;
        return hold.asObject()->invoke(*this, kDefaultMember, kind, args);
      }
      raise(kErrTypeMismatch);
    }
    case ClassMember::Kind::Method:
      if (assigning) raise(kErrIllegalAssignment);
      return callProc(*m.method, args, &obj);
    case ClassMember::Kind::Property: {
      const Procedure* p = kind == CallKind::Let ? m.let : kind == CallKind::Set ? m.set : m.get;
      if (!p && kind == CallKind::Let && m.set && args.size() && args[args.size() - 1].isObject()) p = m.set;
      const size_t nSubs = assigning ? args.size() - 1 : args.size();
      if (nSubs > 0 && m.get && m.get->paramCount() == 0 && (!p || p->paramCount() != args.size())) {
        // Prop(i) of a property without parameters: an element or the default member of its value.
        const Value v = callProc(*m.get, Args(), &obj);
        if (v.isObject() && v.asObject()) return v.asObject()->invoke(*this, kDefaultMember, kind, args);
        if (v.isArray() && !assigning) {
          std::vector<Value> subs;
          for (size_t i = 0; i < nSubs; ++i) subs.push_back(args[i]);
          return v.asArray()->at(subs.data(), nSubs);
        }
        raise(kErrTypeMismatch);
      }
      if (!p) raise(kErrNoSuchMember);
      return callProc(*p, args, &obj);
    }
  }
  raise(kErrNoSuchMember);
}

}  // namespace script
