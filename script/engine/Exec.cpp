// Statements: blocks, error trapping, loops, declarations.
#include <algorithm>
#include <charconv>
#include <new>
#include <stdexcept>
#include <string>

#include "base/InputBudget.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "script/engine/Runtime.h"
#include "script/engine/ScriptObjects.h"

namespace script {

namespace {

// Places an error at the statement that raised it, unless a deeper statement already did.
void place(ScriptError& e, const Stmt& s) {
  if (e.line() == 0) e.setPosition(s.line, s.column);
}

}  // namespace

// Runs a block. Without On Error Resume Next one handler covers the whole block (it only
// places the error at its statement); once the mode is on, each statement is guarded.
Flow Runtime::execBlock(const Block& body, Frame& f) {
  const StmtPtr* it = body.data();
  const StmtPtr* const end = it + body.size();
  while (it != end) {
    if (f.resumeNext) {
      Flow flow = execGuarded(**it++, f);
      if (flow != Flow::Normal) return flow;
      continue;
    }
    try {
      do {
        countStep();
        Flow flow = exec(**it, f);
        if (flow != Flow::Normal) return flow;
      } while (++it != end && !f.resumeNext);
    } catch (...) {
      rethrowAt(**it);
    }
  }
  return Flow::Normal;
}

// Rethrows the error being handled as a ScriptError placed at s (unless a deeper statement
// placed it already).
void Runtime::rethrowAt(const Stmt& s) {
  try {
    throw;
  } catch (ScriptError& e) {
    place(e, s);
    throw;
  } catch (const vel::VelError& ve) {
    ScriptError e(ve.number(), ve.description());
    place(e, s);
    throw e;
  } catch (const std::bad_alloc&) {
    ScriptError e(kErrOutOfMemory);
    place(e, s);
    throw e;
  } catch (const std::length_error&) {
    ScriptError e(kErrOutOfMemory);
    place(e, s);
    throw e;
  }
}

// Runs one statement under the frame's error mode: with On Error Resume Next a failure sets Err
// and execution goes on with the next statement.
Flow Runtime::execGuarded(const Stmt& s, Frame& f) {
  countStep();
  try {
    return exec(s, f);
  } catch (ScriptError& e) {
    place(e, s);
    if (!f.resumeNext || e.fatal()) throw;
    m_err->set(e);
  } catch (const vel::VelError& ve) {
    ScriptError e(ve.number(), ve.description());
    place(e, s);
    if (!f.resumeNext) throw e;
    m_err->set(e);
  } catch (const std::bad_alloc&) {
    ScriptError e(kErrOutOfMemory);
    place(e, s);
    if (!f.resumeNext) throw e;
    m_err->set(e);
  } catch (const std::length_error&) {
    ScriptError e(kErrOutOfMemory);
    place(e, s);
    if (!f.resumeNext) throw e;
    m_err->set(e);
  }
  return Flow::Normal;
}

void Runtime::checkBudget() {
  m_stepsDone += 1024 - static_cast<uint64_t>(std::max<int64_t>(m_stepsUntilCheck, 0));
  m_stepsUntilCheck = 1024;
  bool over = m_stepBudget && m_stepsDone >= m_stepBudget;
  if (!over && m_timeBudget.count() > 0) over = std::chrono::steady_clock::now() > m_deadline;
  // The budget of the whole user input, when one is open, ends the run as well.
  over = over || vel::budgetSpent();
  if (over) {
    ScriptError e(kErrScriptTimeout);
    e.setFatal();
    throw e;
  }
  if (m_stepBudget && m_stepBudget - m_stepsDone < 1024)
    m_stepsUntilCheck = static_cast<int64_t>(m_stepBudget - m_stepsDone);
}

// The statement dispatch: one case per statement kind. The handler of statements that have none
// of their own.
Flow execNode(Runtime& rt, const Stmt& s, Frame& f) {
  switch (s.kind) {
    case SK::Assign:
      rt.execAssign(static_cast<const AssignStmt&>(s), f);
      return Flow::Normal;
    case SK::Call:
      rt.execCall(*static_cast<const CallStmt&>(s).call, f);
      return Flow::Normal;
    case SK::If:
      return rt.execIf(static_cast<const IfStmt&>(s), f);
    case SK::Select:
      return rt.execSelect(static_cast<const SelectStmt&>(s), f);
    case SK::For:
      return rt.execFor(static_cast<const ForStmt&>(s), f);
    case SK::ForEach:
      return rt.execForEach(static_cast<const ForEachStmt&>(s), f);
    case SK::Do:
      return rt.execDo(static_cast<const DoStmt&>(s), f);
    case SK::With:
      return rt.execWith(static_cast<const WithStmt&>(s), f);
    case SK::Exit:
      return Runtime::execExitNode(rt, s, f);
    case SK::OnError:
      rt.execOnError(static_cast<const OnErrorStmt&>(s), f);
      return Flow::Normal;
    case SK::DimArray:
      rt.execDimArray(static_cast<const DimArrayStmt&>(s), f);
      return Flow::Normal;
    case SK::Declare:
      rt.execDeclare(static_cast<const DeclareStmt&>(s));
      return Flow::Normal;
    case SK::ReDim:
      rt.execReDim(static_cast<const ReDimStmt&>(s), f);
      return Flow::Normal;
    case SK::Erase:
      rt.execErase(static_cast<const EraseStmt&>(s), f);
      return Flow::Normal;
    case SK::Const:
      rt.execConst(static_cast<const ConstStmt&>(s), f);
      return Flow::Normal;
    case SK::Nop:
      return Flow::Normal;
  }
  return Flow::Normal;
}

// A call statement: a procedure, built-in, member or default member called for its effect.
void Runtime::execCall(const Expr& call, Frame& f) {
  switch (call.kind) {
    case EK::Name: {
      const NameRef& ref = static_cast<const NameExpr&>(call).ref;
      if (ref.kind == NameKind::Global) {
        const Global& g = *m_globalTable[static_cast<size_t>(ref.slot)];
        if (g.kind == Global::Kind::Undefined && g.builtin < 0)
          throw ScriptError(kErrSubNotDefined,
                            std::string(errorMessage(kErrSubNotDefined)) + ": '" + ref.name + "'");
        if (g.kind == Global::Kind::Variable && g.value.isObject()) {
          invokeObject(g.value, kDefaultMember, CallKind::Method, {}, f, nullptr);
          return;
        }
      }
      evalName(ref, f);
      return;
    }
    case EK::Call:
      evalCall(static_cast<const CallExpr&>(call), f, CallKind::Method);
      return;
    case EK::Member:
      evalMember(static_cast<const MemberExpr&>(call), f, CallKind::Method);
      return;
    case EK::Apply:
      evalApply(static_cast<const ApplyExpr&>(call), f, CallKind::Method);
      return;
    default:
      eval(call, f);
      return;
  }
}

void Runtime::execOnError(const OnErrorStmt& s, Frame& f) {
  f.resumeNext = s.resumeNext;
  m_err->clear();
}

void Runtime::execDeclare(const DeclareStmt& s) {
  Global& g = *m_globalTable[static_cast<size_t>(s.global)];
  if (g.kind == Global::Kind::Undefined) g.kind = Global::Kind::Variable;
}

void Runtime::execConst(const ConstStmt& c, Frame& f) {
  Value v = eval(*c.value, f);
  if (Value* p = declareName(static_cast<const NameExpr&>(*c.target).ref, f)) *p = std::move(v);
}

void Runtime::execAssign(const AssignStmt& s, Frame& f) {
  if (s.appendInPlace && appendInPlace(s, f)) return;
  if (!s.isSet && s.target->kind == EK::Name &&
      static_cast<const NameExpr&>(*s.target).ref.kind == NameKind::Local) {
    assignLocal(s, f);
    return;
  }
  assign(*s.target, eval(*s.value, f), s.isSet, f);
}

// local = value (not Set): stored in the slot; an object gives its default value.
inline void Runtime::assignLocal(const AssignStmt& s, Frame& f) {
  Value v = eval(*s.value, f);
  Value* slot = f.slots[static_cast<const NameExpr&>(*s.target).ref.slot];
  if (!v.isObject() && !slot->isObject()) {
    *slot = std::move(v);
    return;
  }
  assign(*s.target, std::move(v), false, f);
}

// ---- handlers of statements by shape (chosen in Specialise.cpp) ----

Flow Runtime::execAssignNode(Runtime& rt, const Stmt& s, Frame& f) {
  rt.execAssign(static_cast<const AssignStmt&>(s), f);
  return Flow::Normal;
}

// s = s & x & y ... with a local s: when s holds a string and every part is a literal or
// another local holding a string, a whole number, a Double or Empty, the parts are appended
// where the string is without evaluating anything; else the general way.
Flow Runtime::execAppendLocalNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  Value* target = f.slots[static_cast<const NameExpr&>(*a.target).ref.slot];
  if (a.appendDirectOnly && target->isString()) {
    // s = s & "text", the commonest form: no part to look at beyond the literal.
    const Value* literal = a.appendParts.size() == 1 && a.appendParts[0]->kind == EK::Literal
                               ? &static_cast<const LiteralExpr&>(*a.appendParts[0]).value
                               : nullptr;
    if (literal != nullptr && literal->isString()) {
      const size_t length = target->asString().size() + literal->asString().size();
      if (length <= kMaxStringLength) {
        std::string& str = target->mutableString();
        reserveForAppend(str, length);
        str.append(literal->asString());
        return Flow::Normal;
      }
    }
    if (rt.appendDirect(a.appendParts.data(), a.appendParts.size(), target, f)) return Flow::Normal;
  }
  rt.execAssign(a, f);
  return Flow::Normal;
}

// Set local = object.
Flow Runtime::execSetLocalNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  Value v = rt.eval(*a.value, f);
  if (!v.isObject()) raise(kErrObjectRequired);
  *f.slots[static_cast<const NameExpr&>(*a.target).ref.slot] = std::move(v);
  return Flow::Normal;
}

// field = value in a method: a field that holds no object takes a value that is none in place;
// anything else (a property of the class, an object) the general way.
Flow Runtime::execAssignMeNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  const ClassMember& m =
      f.me->def().members[static_cast<size_t>(static_cast<const NameExpr&>(*a.target).ref.slot)];
  if (m.kind != ClassMember::Kind::Field) {
    rt.execAssign(a, f);
    return Flow::Normal;
  }
  Value v = rt.eval(*a.value, f);
  Value& field = f.me->field(m.field);
  if (!v.isObject() && !field.isObject()) {
    field = std::move(v);
    return Flow::Normal;
  }
  rt.assign(*a.target, std::move(v), false, f);
  return Flow::Normal;
}

Flow Runtime::execAssignLocalNode(Runtime& rt, const Stmt& s, Frame& f) {
  rt.assignLocal(static_cast<const AssignStmt&>(s), f);
  return Flow::Normal;
}

// global = value (not Set): stored in place when the name is a variable once the value is worked
// out and neither holds an object; else the general way (a name not yet a variable, Option
// Explicit, a default member).
Flow Runtime::execAssignGlobalNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  Value v = rt.eval(*a.value, f);
  Value* var = variableOf(static_cast<const NameExpr&>(*a.target).ref, f);
  if (var && !v.isObject() && !var->isObject()) {
    *var = std::move(v);
    return Flow::Normal;
  }
  rt.assign(*a.target, std::move(v), false, f);
  return Flow::Normal;
}

void Runtime::storeElement(Value& var, const Expr& at, Value v, Frame& f) {
  int32_t index = subscript(at, f);
  if (!var.isArray()) raise(kErrTypeMismatch);  // the subscript changed the variable
  Value& el = elementAt(var.mutableArray(), index);
  if (el.isObject()) {
    letInto(el, std::move(v));
  } else {
    el = std::move(v);
  }
}

// a(i) = value with a local a: the element stored in place when a holds an array and the value
// is no object; else the general way.
Flow Runtime::execAssignElementNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  const auto& c = static_cast<const CallExpr&>(*a.target);
  Value v = rt.eval(*a.value, f);
  Value* var = f.slots[c.ref.slot];
  if (v.isObject() || !var->isArray()) {
    if (!v.isObject() && var->isObject() && var->asObject()) {
      if (const Value* key = directValue(*c.args[0], f)) {
        if (Value* slot = var->asObject()->defaultItemSlot(*key)) {
          *slot = std::move(v);
          return Flow::Normal;
        }
      }
    }
    rt.assign(*a.target, std::move(v), false, f);
    return Flow::Normal;
  }
  rt.storeElement(*var, *c.args[0], std::move(v), f);
  return Flow::Normal;
}

// The same with a global a, once the value is worked out and while a is a variable.
Flow Runtime::execAssignGlobalElementNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  const auto& c = static_cast<const CallExpr&>(*a.target);
  Value v = rt.eval(*a.value, f);
  Value* var = variableOf(c.ref, f);
  if (!var) {
    rt.assign(*a.target, std::move(v), false, f);
    return Flow::Normal;
  }
  if (v.isObject() || !var->isArray()) {
    if (!v.isObject() && var->isObject() && var->asObject()) {
      if (const Value* key = variableValue(*c.args[0], f)) {
        if (Value* slot = var->asObject()->defaultItemSlot(*key)) {
          *slot = std::move(v);
          return Flow::Normal;
        }
      }
    }
    rt.assign(*a.target, std::move(v), false, f);
    return Flow::Normal;
  }
  rt.storeElement(*var, *c.args[0], std::move(v), f);
  return Flow::Normal;
}

Flow Runtime::execExitNode(Runtime&, const Stmt& s, Frame&) {
  switch (static_cast<const ExitStmt&>(s).exitKind) {
    case ExitKind::Do:
      return Flow::ExitDo;
    case ExitKind::For:
      return Flow::ExitFor;
    default:
      return Flow::ExitProc;
  }
}

Flow Runtime::execCallNode(Runtime& rt, const Stmt& s, Frame& f) {
  rt.execCall(*static_cast<const CallStmt&>(s).call, f);
  return Flow::Normal;
}

Flow Runtime::execForNode(Runtime& rt, const Stmt& s, Frame& f) {
  return rt.execFor(static_cast<const ForStmt&>(s), f);
}

Flow Runtime::execDoNode(Runtime& rt, const Stmt& s, Frame& f) {
  return rt.execDo(static_cast<const DoStmt&>(s), f);
}

namespace {

// Appends a value's text as concatenation writes it; whole numbers are written straight in.
void appendText(std::string& str, const Value& v) {
  switch (v.type()) {
    case VarType::String:
      str += v.asString();
      return;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: {
      // The digits are written straight into the string: copied from a buffer just written a
      // byte at a time, they would wait on those stores.
      constexpr size_t kMaxDigits = 11;  // "-2147483648"
      const size_t at = str.size();
      str.resize(at + kMaxDigits);
      char* end = std::to_chars(str.data() + at, str.data() + at + kMaxDigits, v.asInt()).ptr;
      str.resize(static_cast<size_t>(end - str.data()));
      return;
    }
    default:
      str += v.toString();
  }
}

}  // namespace

// target = target & a & b ...: evaluates a, b, ... and appends them where the string is, when
// the target holds a string that none of them replaced. False when it does not apply.
bool Runtime::appendInPlace(const AssignStmt& s, Frame& f) {
  const Expr* partList[kMaxAppendParts];
  const Expr* const* partsAt = s.appendParts.data();
  size_t count = s.appendParts.size();
  if (count == 0) {  // not listed when the handlers were chosen
    const Expr* e = s.value.get();
    while (e->kind == EK::Binary && static_cast<const BinaryExpr*>(e)->op == Op::Concat && !e->parens) {
      if (count == kMaxAppendParts) return false;
      partList[count++] = static_cast<const BinaryExpr*>(e)->right.get();
      e = static_cast<const BinaryExpr*>(e)->left.get();
    }
    std::reverse(partList, partList + count);  // left to right
    partsAt = partList;
  }
  struct Parts {
    const Expr* const* items;
    size_t n;
    size_t size() const { return n; }
    const Expr* operator[](size_t i) const { return items[i]; }
  } parts{partsAt, count};
  const NameRef& ref = static_cast<const NameExpr&>(*s.target).ref;
  Value* p = refName(ref, f, false);
  if (!p || !p->isString()) return false;
  if (s.appendDirectOnly && appendDirect(partsAt, count, p, f)) return true;
  const std::string* before = &p->asString();
  Value values[kMaxAppendParts];
  bool inPlace = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    Value& v = values[i];
    v = eval(*parts[i], f);
    if (v.isObject()) v = defaultValue(v);
    if (v.isNull()) inPlace = false;
  }
  p = refName(ref, f, false);
  if (inPlace && p && p->isString() && &p->asString() == before) {
    size_t total = p->asString().size();
    for (size_t i = 0; i < parts.size(); ++i) total += values[i].isString() ? values[i].asString().size() : 0;
    if (total > kMaxStringLength) raise(kErrOutOfStringSpace);
    std::string& str = p->mutableString();
    reserveForAppend(str, total);
    for (size_t i = 0; i < parts.size(); ++i) appendText(str, values[i]);
    return true;
  }
  // The parts changed the target or hold a Null: concatenate the ordinary way.
  Value result = evalName(ref, f);
  for (size_t i = 0; i < parts.size(); ++i) result = opConcat(result, values[i]);
  assign(*s.target, std::move(result), false, f);
  return true;
}

// The common case of appendInPlace: every part (left to right) a literal or a local other than
// the target, each a string, a whole number, a Double or Empty. Nothing runs, so the parts are
// read in place.
bool Runtime::appendDirect(const Expr* const* parts, size_t count, Value* target, Frame& f) {
  const Value* values[kMaxAppendParts];
  size_t total = target->asString().size();
  for (size_t i = 0; i < count; ++i) {
    const Value* v = directValue(*parts[i], f);
    if (!v || v == target) return false;
    switch (v->type()) {
      case VarType::String:
        total += v->asString().size();
        break;
      case VarType::Integer:
      case VarType::Long:
      case VarType::Double:
        total += 32;
        break;  // at least as long as a number's text
      case VarType::Empty:
        break;
      default:
        return false;
    }
    values[i] = v;
  }
  if (total > kMaxStringLength) return false;  // the general path tells exactly
  std::string& str = target->mutableString();
  reserveForAppend(str, total);
  for (size_t i = 0; i < count; ++i) appendText(str, *values[i]);
  return true;
}

// If: with On Error Resume Next, a condition that fails counts as true (the language's rule).
[[gnu::always_inline]] inline Flow Runtime::execIf(const IfStmt& s, Frame& f) {
  for (const IfStmt::Arm& arm : s.arms) {
    bool taken;
    if (f.resumeNext) {
      try {
        taken = test(*arm.cond, f);
      } catch (ScriptError& e) {
        if (e.fatal()) throw;
        place(e, s);
        m_err->set(e);
        taken = true;
      }
    } else {
      taken = test(*arm.cond, f);
    }
    if (taken) return execBody(arm.body, f);
  }
  return execBody(s.elseBody, f);
}

Flow Runtime::execIfNode(Runtime& rt, const Stmt& s, Frame& f) {
  return rt.execIf(static_cast<const IfStmt&>(s), f);
}

Flow Runtime::execSelect(const SelectStmt& s, Frame& f) {
  Value subject = eval(*s.subject, f);
  if (subject.isObject()) subject = defaultValue(subject);
  for (const SelectStmt::Case& c : s.cases) {
    for (const ExprPtr& e : c.values) {
      Value v = eval(*e, f);
      if (v.isObject()) v = defaultValue(v);
      if (compareValues(subject, v) == Compare::Equal) return execBody(c.body, f);
    }
  }
  if (s.hasElse) return execBody(s.elseBody, f);
  return Flow::Normal;
}

namespace {

Value loopValue(Value v) {
  if (v.isNull()) raise(kErrInvalidUseOfNull);
  if (v.isString()) return Value::dbl(v.toDouble());
  if (v.isEmpty()) return Value::integer(0);
  if (v.type() == VarType::Boolean) return Value::integer(static_cast<int16_t>(v.asInt()));
  if (!v.isNumber() && v.type() != VarType::Date) raise(kErrTypeMismatch);
  return v;
}

}  // namespace

// For var = from To to [Step step]: bounds are read once; the variable is read back after each
// pass, so the body may change it.
Flow Runtime::execFor(const ForStmt& s, Frame& f) {
  const NameRef& var = static_cast<const NameExpr&>(*s.var).ref;
  Value from = eval(*s.from, f);
  if (from.isObject()) from = defaultValue(from);
  Value to = eval(*s.to, f);
  if (to.isObject()) to = defaultValue(to);
  Value step = s.step ? eval(*s.step, f) : Value::integer(1);
  if (step.isObject()) step = defaultValue(step);
  from = loopValue(from);
  to = loopValue(to);
  step = loopValue(step);
  bool down = compareValues(step, Value::integer(0)) == Compare::Less;
  bool wholeTo = to.type() == VarType::Integer || to.type() == VarType::Long;
  int32_t toInt = wholeTo ? to.asInt() : 0;
  Value* p = refName(var, f, true);
  if (!p) raise(kErrInvalidForVariable);
  *p = from;
  // A local's slot stays put for the whole call; anything else is looked up again each pass.
  const bool stable = var.kind == NameKind::Local;
  while (true) {
    if (!stable) p = refName(var, f, true);
    if (wholeTo && (p->type() == VarType::Integer || p->type() == VarType::Long)) {
      int32_t cur = p->asInt();
      if (down ? cur < toInt : cur > toInt) break;
    } else {
      Compare c = compareValues(loopValue(*p), to);
      if (down ? c == Compare::Less : c == Compare::Greater) break;
    }
    countStep();
    Flow flow = execBody(s.body, f);
    if (flow == Flow::ExitFor) break;
    if (flow != Flow::Normal) return flow;
    if (!stable) p = refName(var, f, true);
    const Value& now = *p;
    if ((now.type() == VarType::Integer || now.type() == VarType::Long) &&
        (step.type() == VarType::Integer || step.type() == VarType::Long)) {
      int64_t n = int64_t{now.asInt()} + step.asInt();
      bool narrow = now.type() == VarType::Integer && step.type() == VarType::Integer;
      *p = Value::whole(n, narrow ? Value::WholeWidth::Integer : Value::WholeWidth::Long);
    } else {
      *p = opAdd(loopValue(now), step);
    }
  }
  return Flow::Normal;
}

Flow Runtime::execForEach(const ForEachStmt& s, Frame& f) {
  const NameRef& var = static_cast<const NameExpr&>(*s.var).ref;
  Value coll = eval(*s.collection, f);
  // One pass of the body with the loop variable set to the item.
  auto pass = [&](Value item) {
    Value* p = refName(var, f, true);
    if (!p) raise(kErrInvalidForVariable);
    *p = std::move(item);
    countStep();
    return execBody(s.body, f);
  };
  if (coll.isArray()) {
    // The loop holds the array, so a change the body makes to the variable's array copies it
    // first: the loop goes over the elements as they were when it began.
    const std::vector<Value>& elements = coll.asArray()->data();
    for (const Value& item : elements) {
      Flow flow = pass(item);
      if (flow == Flow::ExitFor) break;
      if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
  }
  if (!coll.isObject()) raise(kErrNotCollection);
  if (!coll.asObject()) raise(kErrObjectNotSet);
  std::vector<Value> items = coll.asObject()->elements(*this);
  for (Value& item : items) {
    Flow flow = pass(std::move(item));
    if (flow == Flow::ExitFor) break;
    if (flow != Flow::Normal) return flow;
  }
  return Flow::Normal;
}

Flow Runtime::execDo(const DoStmt& s, Frame& f) {
  while (true) {
    countStep();
    if (s.doKind == DoKind::PreWhile && !test(*s.cond, f)) break;
    if (s.doKind == DoKind::PreUntil && test(*s.cond, f)) break;
    Flow flow = execBody(s.body, f);
    if (flow == Flow::ExitDo) break;
    if (flow != Flow::Normal) return flow;
    if (s.doKind == DoKind::PostWhile && !test(*s.cond, f)) break;
    if (s.doKind == DoKind::PostUntil && test(*s.cond, f)) break;
  }
  return Flow::Normal;
}

Flow Runtime::execWith(const WithStmt& s, Frame& f) {
  Value obj = eval(*s.object, f);
  *f.slots[s.slot] = obj;
  Flow flow;
  try {
    flow = execBlock(s.body, f);
  } catch (...) {
    *f.slots[s.slot] = Value();
    throw;
  }
  *f.slots[s.slot] = Value();
  return flow;
}

namespace {

std::vector<int32_t> boundsOf(const std::vector<Value>& values) {
  std::vector<int32_t> out;
  out.reserve(values.size());
  for (const Value& v : values) {
    int32_t b = v.toLong();
    if (b < -1) raise(kErrSubscript);
    out.push_back(b);
  }
  return out;
}

}  // namespace

// The variable a Const or ReDim names, declaring it (Option Explicit does not object).
Value* Runtime::declareName(const NameRef& ref, Frame& f) {
  if (ref.kind == NameKind::Global) {
    Global& g = *m_globalTable[static_cast<size_t>(ref.slot)];
    if (g.kind == Global::Kind::Undefined) {
      if (ref.implicitSlot >= 0) return f.slots[ref.implicitSlot];
      g.kind = Global::Kind::Variable;
    }
  }
  return refName(ref, f, true);
}

void Runtime::execDimArray(const DimArrayStmt& s, Frame& f) {
  std::vector<Value> values;
  for (const ExprPtr& e : s.bounds) values.push_back(eval(*e, f));
  auto arr = makeRef<Array>(boundsOf(values));
  arr->fixed = true;
  Value* p = refName(static_cast<const NameExpr&>(*s.target).ref, f, true);
  if (!p) raise(kErrIllegalAssignment);
  *p = Value::array(arr);
}

void Runtime::execReDim(const ReDimStmt& s, Frame& f) {
  for (const ReDimStmt::Item& item : s.items) {
    std::vector<Value> values;
    for (const ExprPtr& e : item.bounds) values.push_back(eval(*e, f));
    std::vector<int32_t> bounds = boundsOf(values);
    Value* p = declareName(static_cast<const NameExpr&>(*item.target).ref, f);
    if (!p) raise(kErrIllegalAssignment);
    if (p->isArray()) {
      if (p->asArray()->fixed || p->asArray()->locks > 0) raise(kErrArrayLocked);
      p->mutableArray().redim(bounds, s.preserve);
    } else {
      *p = Value::array(makeRef<Array>(bounds));
    }
  }
}

void Runtime::execErase(const EraseStmt& s, Frame& f) {
  Value* p = refName(static_cast<const NameExpr&>(*s.target).ref, f, false);
  if (!p || !p->isArray()) raise(kErrTypeMismatch);
  Array* arr = p->asArray();
  if (arr->locks > 0) raise(kErrArrayLocked);
  if (arr->fixed) {
    Array& own = p->mutableArray();
    std::vector<Value> old(own.size());
    own.data().swap(old);
    own.data().resize(old.size());
    return;  // old elements are released here, after the array is consistent
  }
  *p = Value::array(makeRef<Array>(std::vector<int32_t>{}));
}

}  // namespace script
