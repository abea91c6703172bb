// Expressions: values, calls, members, references and assignment.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/Text.h"
#include "script/engine/Runtime.h"
#include "script/engine/ScriptObjects.h"

namespace script {

namespace {

// Values made one after the other on the stack, at most N, only as many as are needed.
template <size_t N>
class StackValues {
 public:
  StackValues() = default;
  StackValues(const StackValues&) = delete;
  StackValues& operator=(const StackValues&) = delete;
  ~StackValues() {
    for (size_t i = 0; i < m_made; ++i) at(i)->~Value();
  }
  Value* add(Value v) {
    Value* slot = new (at(m_made)) Value(std::move(v));
    ++m_made;
    return slot;
  }

 private:
  Value* at(size_t i) { return std::launder(reinterpret_cast<Value*>(m_bytes)) + i; }
  alignas(Value) unsigned char m_bytes[N * sizeof(Value)];
  size_t m_made = 0;
};

// A concatenation not in parentheses: the left side of one that carries on the chain.
bool isConcatChain(const Expr& e) {
  return e.kind == EK::Binary && static_cast<const BinaryExpr&>(e).op == Op::Concat && !e.parens;
}

bool isWhole(const Value& v) {
  return v.type() == VarType::Integer || v.type() == VarType::Long;
}

// A Double, Integer or Long.
bool plainDouble(const Value& v) {
  return v.type() == VarType::Double || isWhole(v);
}

}  // namespace

// The evaluator's dispatch: one case per expression kind. The handler of nodes that have none
// of their own.
Value evalNode(Runtime& rt, const Expr& e, Frame& f) {
  switch (e.kind) {
    case EK::Literal:
      return static_cast<const LiteralExpr&>(e).value;
    case EK::Name: {
      const NameRef& r = static_cast<const NameExpr&>(e).ref;
      if (r.kind == NameKind::Local) return *f.slots[r.slot];
      return rt.evalName(r, f);
    }
    case EK::Call:
      return rt.evalCall(static_cast<const CallExpr&>(e), f, CallKind::Get);
    case EK::Member:
      return rt.evalMember(static_cast<const MemberExpr&>(e), f, CallKind::Get);
    case EK::Apply:
      return rt.evalApply(static_cast<const ApplyExpr&>(e), f, CallKind::Get);
    case EK::Binary:
      return rt.evalBinary(static_cast<const BinaryExpr&>(e), f);
    case EK::Unary:
      return rt.evalUnary(static_cast<const UnaryExpr&>(e), f);
    case EK::New:
      return rt.newInstance(static_cast<const NewExpr&>(e).cls);
    case EK::Me:
      return rt.evalMe(f);
    case EK::Intrinsic:
      return rt.evalIntrinsic(static_cast<const IntrinsicExpr&>(e), f);
  }
  raise(kErrInternal);
}

// ---- handlers of nodes by shape (chosen in Specialise.cpp) ----

Value Runtime::evalLiteralNode(Runtime&, const Expr& e, Frame&) {
  return static_cast<const LiteralExpr&>(e).value;
}

Value Runtime::evalLocalNode(Runtime&, const Expr& e, Frame& f) {
  return *f.slots[static_cast<const NameExpr&>(e).ref.slot];
}

Value Runtime::evalNameNode(Runtime& rt, const Expr& e, Frame& f) {
  return rt.evalName(static_cast<const NameExpr&>(e).ref, f);
}

// A global name: a variable's value read straight; a procedure, built-in or undefined name the
// general way.
Value Runtime::evalGlobalNode(Runtime& rt, const Expr& e, Frame& f) {
  const NameRef& ref = static_cast<const NameExpr&>(e).ref;
  if (const Value* v = variableOf(ref, f)) return *v;
  return rt.evalName(ref, f);
}

Value Runtime::evalCallNode(Runtime& rt, const Expr& e, Frame& f) {
  return rt.evalCall(static_cast<const CallExpr&>(e), f, CallKind::Get);
}

// a(i) with a local a: the element when a holds an array, else the general way.
Value Runtime::evalElementNode(Runtime& rt, const Expr& e, Frame& f) {
  const auto& c = static_cast<const CallExpr&>(e);
  const Value* p = f.slots[c.ref.slot];
  if (!p->isArray()) {
    if (p->isObject() && p->asObject()) {
      if (const Value* key = directValue(*c.args[0], f))
        if (const Value* item = p->asObject()->defaultItemIn(*key)) return *item;
    }
    return rt.evalCall(c, f, CallKind::Get);
  }
  int32_t index = rt.subscript(*c.args[0], f);
  if (!p->isArray()) raise(kErrTypeMismatch);  // the subscript changed the variable
  return elementAt(*p->asArray(), index);
}

// A bare name of the running method's class: a field is read in place.
Value Runtime::evalMeNameNode(Runtime& rt, const Expr& e, Frame& f) {
  const NameRef& ref = static_cast<const NameExpr&>(e).ref;
  const ClassMember& m = f.me->def().members[static_cast<size_t>(ref.slot)];
  if (m.kind == ClassMember::Kind::Field) return f.me->field(m.field);
  return rt.evalName(ref, f);
}

Value Runtime::evalMemberNode(Runtime& rt, const Expr& e, Frame& f) {
  return rt.evalMember(static_cast<const MemberExpr&>(e), f, CallKind::Get);
}

Value Runtime::evalUnaryNode(Runtime& rt, const Expr& e, Frame& f) {
  return rt.evalUnary(static_cast<const UnaryExpr&>(e), f);
}

Value Runtime::evalUnary(const UnaryExpr& u, Frame& f) {
  Value v = eval(*u.operand, f);
  if (v.isObject()) v = defaultValue(v);
  if (u.op == Op::Neg) {
    if (v.type() == VarType::Integer && v.asInt() != INT16_MIN)
      return Value::integer(static_cast<int16_t>(-v.asInt()));
    return opNeg(v);
  }
  return opNot(v);
}

Value Runtime::evalMe(Frame& f) {
  if (!f.me) raise(kErrObjectRequired);
  return Value::object(Ref<Object>(f.me));
}

// Integer, Long and Double operands inline; everything else by the general rules. `op` is b's
// operator, a constant in the handlers made for one operator.
[[gnu::always_inline]] inline Value Runtime::combine(Op op, const BinaryExpr& b, const Value& l,
                                                     const Value& r) {
  if (isWhole(l) && isWhole(r)) {
    int64_t x = l.asInt(), y = r.asInt();
    bool narrow = l.type() == VarType::Integer && r.type() == VarType::Integer;
    // Integer op Integer stays Integer until it overflows, then Long, then Double.
    auto whole = [narrow](int64_t v) {
      return Value::whole(v, narrow ? Value::WholeWidth::Integer : Value::WholeWidth::Long);
    };
    switch (op) {
      case Op::Add:
        return whole(x + y);
      case Op::Sub:
        return whole(x - y);
      case Op::Mul:
        return whole(x * y);
      // Divided as 32-bit numbers (a far quicker division); y = -1 apart, where -2^31 / -1
      // leaves that range.
      case Op::Mod:
        if (y == 0) raise(kErrDivByZero);
        return whole(y == -1 ? 0 : static_cast<int32_t>(x) % static_cast<int32_t>(y));
      case Op::IntDiv:
        if (y == 0) raise(kErrDivByZero);
        return whole(y == -1 ? -x : static_cast<int32_t>(x) / static_cast<int32_t>(y));
      case Op::Eq:
        return Value::boolean(x == y);
      case Op::Ne:
        return Value::boolean(x != y);
      case Op::Lt:
        return Value::boolean(x < y);
      case Op::Gt:
        return Value::boolean(x > y);
      case Op::Le:
        return Value::boolean(x <= y);
      case Op::Ge:
        return Value::boolean(x >= y);
      case Op::Div:
        if (y == 0) break;
        return Value::dbl(static_cast<double>(x) / static_cast<double>(y));
      default:
        break;
    }
  } else if (plainDouble(l) && plainDouble(r)) {
    // Double with Double, Integer or Long: a Double result, or the comparison of the values.
    const double x = l.type() == VarType::Double ? l.asDouble() : l.asInt();
    const double y = r.type() == VarType::Double ? r.asDouble() : r.asInt();
    double v = 0;
    bool arith = true;
    switch (op) {
      case Op::Add:
        v = x + y;
        break;
      case Op::Sub:
        v = x - y;
        break;
      case Op::Mul:
        v = x * y;
        break;
      case Op::Div:
        v = y == 0 ? HUGE_VAL : x / y;
        break;
      case Op::Eq:
        return Value::boolean(!(x < y) && !(x > y));
      case Op::Ne:
        return Value::boolean(x < y || x > y);
      case Op::Lt:
        return Value::boolean(x < y);
      case Op::Gt:
        return Value::boolean(x > y);
      case Op::Le:
        return Value::boolean(!(x > y));
      case Op::Ge:
        return Value::boolean(!(x < y));
      default:
        arith = false;
        break;
    }
    if (arith && std::isfinite(v)) return Value::dbl(v);
  }
  return binaryOf(b, l, r);
}

namespace {

[[gnu::always_inline]] inline bool compareWhole(Op op, int32_t x, int32_t y) {
  switch (op) {
    case Op::Eq:
      return x == y;
    case Op::Ne:
      return x != y;
    case Op::Lt:
      return x < y;
    case Op::Gt:
      return x > y;
    case Op::Le:
      return x <= y;
    default:
      return x >= y;
  }
}

}  // namespace

// A condition's truth: the handler of conditions that are not comparisons (those have their own).
bool Runtime::evalCond(const Expr& e, Frame& f) {
  return truthOf(eval(e, f));
}

bool testNode(Runtime& rt, const Expr& e, Frame& f) {
  return rt.evalCond(e, f);
}

// ---- handlers of operators whose operands are read in place, one per operator ----

namespace {

const Value& localOf(const Expr& e, Frame& f) {
  return *f.slots[static_cast<const NameExpr&>(e).ref.slot];
}

const Value& literalOf(const Expr& e) {
  return static_cast<const LiteralExpr&>(e).value;
}

}  // namespace

template <Runtime::Operands kShape>
[[gnu::always_inline]] inline const Value& Runtime::rightOperand(const BinaryExpr& b, Frame& f) {
  if constexpr (kShape == Operands::LocalLocal || kShape == Operands::AnyLocal ||
                kShape == Operands::ElementLocal)
    return localOf(*b.right, f);
  else
    return literalOf(*b.right);
}

// a(i), with a local a and a local or literal i, read in place: null unless a holds a
// one-dimensional array and i is a whole number in its range.
const Value* Runtime::elementInPlace(const CallExpr& c, Frame& f) {
  const Value* p = f.slots[c.ref.slot];
  if (!p->isArray()) return nullptr;
  const Value* i = directValue(*c.args[0], f);
  if (!isWhole(*i)) return nullptr;
  Array& arr = *p->asArray();
  const int32_t index = i->asInt();
  if (arr.rank() != 1 || index < 0 || index > arr.upper(0)) return nullptr;
  return &arr.data()[static_cast<size_t>(index)];
}

// Calls fn(left, right) with the operands taken in the language's order: the left one first (a
// local read in place when nothing runs after it, else copied or evaluated), then the right one
// (read in place, or evaluated).
template <Runtime::Operands kShape, class Fn>
[[gnu::always_inline]] inline auto Runtime::withOperands(const BinaryExpr& b, Frame& f, Fn fn) {
  if constexpr (kShape == Operands::LocalAny || kShape == Operands::AnyAny) {
    const Value left = kShape == Operands::LocalAny ? localOf(*b.left, f) : eval(*b.left, f);
    const Value right = eval(*b.right, f);
    return fn(left, right);
  } else if constexpr (kShape == Operands::AnyLiteral || kShape == Operands::AnyLocal) {
    const Value left = eval(*b.left, f);
    return fn(left, rightOperand<kShape>(b, f));
  } else if constexpr (kShape == Operands::ElementLiteral || kShape == Operands::ElementLocal) {
    // In place only when no default member can run (and change the array) while it is read.
    const Value* element = elementInPlace(static_cast<const CallExpr&>(*b.left), f);
    const Value& right = rightOperand<kShape>(b, f);
    if (element && !element->isObject() && !right.isObject()) return fn(*element, right);
    const Value left = eval(*b.left, f);
    return fn(left, rightOperand<kShape>(b, f));
  } else {
    return fn(localOf(*b.left, f), rightOperand<kShape>(b, f));
  }
}

template <Runtime::Operands kShape, int kOp>
Value Runtime::evalOperator(Runtime& rt, const Expr& e, Frame& f) {
  const auto& b = static_cast<const BinaryExpr&>(e);
  const Op op = kOp == kAnyOp ? b.op : static_cast<Op>(kOp);
  return rt.withOperands<kShape>(b, f,
                                 [&](const Value& l, const Value& r) { return rt.combine(op, b, l, r); });
}

// A comparison as a condition: whole numbers compared without a Value in between.
[[gnu::always_inline]] inline bool Runtime::compareAs(Op op, const BinaryExpr& b, const Value& l,
                                                      const Value& r) {
  if (isWhole(l) && isWhole(r)) return compareWhole(op, l.asInt(), r.asInt());
  return truthOf(combine(op, b, l, r));
}

template <Runtime::Operands kShape, int kOp>
bool Runtime::testOperator(Runtime& rt, const Expr& e, Frame& f) {
  const auto& b = static_cast<const BinaryExpr&>(e);
  const Op op = static_cast<Op>(kOp);
  return rt.withOperands<kShape>(b, f,
                                 [&](const Value& l, const Value& r) { return rt.compareAs(op, b, l, r); });
}

template <Runtime::Operands kShape>
EvalFn Runtime::operatorHandler(Op op) {
  switch (op) {
    case Op::Add:
      return evalOperator<kShape, static_cast<int>(Op::Add)>;
    case Op::Sub:
      return evalOperator<kShape, static_cast<int>(Op::Sub)>;
    case Op::Mul:
      return evalOperator<kShape, static_cast<int>(Op::Mul)>;
    case Op::Div:
      return evalOperator<kShape, static_cast<int>(Op::Div)>;
    case Op::IntDiv:
      return evalOperator<kShape, static_cast<int>(Op::IntDiv)>;
    case Op::Mod:
      return evalOperator<kShape, static_cast<int>(Op::Mod)>;
    default:
      return evalOperator<kShape, kAnyOp>;
  }
}

template <Runtime::Operands kShape>
TestFn Runtime::comparisonHandler(Op op) {
  switch (op) {
    case Op::Eq:
      return testOperator<kShape, static_cast<int>(Op::Eq)>;
    case Op::Ne:
      return testOperator<kShape, static_cast<int>(Op::Ne)>;
    case Op::Lt:
      return testOperator<kShape, static_cast<int>(Op::Lt)>;
    case Op::Gt:
      return testOperator<kShape, static_cast<int>(Op::Gt)>;
    case Op::Le:
      return testOperator<kShape, static_cast<int>(Op::Le)>;
    case Op::Ge:
      return testOperator<kShape, static_cast<int>(Op::Ge)>;
    default:
      return testNode;
  }
}

// The shape of an operator's operands.
Runtime::Operands Runtime::operandsOf(const BinaryExpr& b) {
  const bool localLeft = isLocalName(*b.left);
  const bool rightLiteral = b.right->kind == EK::Literal;
  if (isLocalElement(*b.left) && (rightLiteral || isLocalName(*b.right)))
    return rightLiteral ? Operands::ElementLiteral : Operands::ElementLocal;
  if (rightLiteral) return localLeft ? Operands::LocalLiteral : Operands::AnyLiteral;
  if (isLocalName(*b.right)) return localLeft ? Operands::LocalLocal : Operands::AnyLocal;
  return localLeft ? Operands::LocalAny : Operands::AnyAny;
}

// a(i) with a local a and a local or literal i.
bool Runtime::isLocalElement(const Expr& e) {
  if (e.kind != EK::Call) return false;
  const auto& c = static_cast<const CallExpr&>(e);
  return c.ref.kind == NameKind::Local && c.args.size() == 1 &&
         (isLocalName(*c.args[0]) || c.args[0]->kind == EK::Literal);
}

// a & b & c ...: the parts worked out left to right and joined into one new text when each is a
// string, without a text for each pair in between; otherwise joined pair by pair as the operator
// joins them. Literals, and variables after the last part that runs code, are read where they are.
Value Runtime::evalConcatChain(Runtime& rt, const Expr& e, Frame& f) {
  constexpr size_t kMostParts = 8;
  const Expr* parts[kMostParts];  // right to left
  size_t count = 0;
  const Expr* rest = &e;
  do {
    parts[count++] = static_cast<const BinaryExpr*>(rest)->right.get();
    rest = static_cast<const BinaryExpr*>(rest)->left.get();
  } while (count + 1 < kMostParts && isConcatChain(*rest));
  parts[count++] = rest;
  const Value* values[kMostParts];  // left to right
  // The literals and variables that end the chain: read where they are.
  size_t inPlaceFrom = count;
  bool globalInPlace = false;
  for (const Expr* const* part = parts; inPlaceFrom > 0; ++part) {
    const Value* v = variableValue(**part, f);
    if (!v) break;
    values[--inPlaceFrom] = v;
    globalInPlace = globalInPlace || (*part)->kind == EK::Name;
  }
  StackValues<kMostParts> temps;  // the parts evaluated
  bool ran = false;
  for (size_t i = 0; i < inPlaceFrom; ++i) {
    const Expr& part = *parts[count - 1 - i];
    if (part.kind == EK::Literal) {
      values[i] = &static_cast<const LiteralExpr&>(part).value;
    } else {
      values[i] = temps.add(rt.eval(part, f));
      ran = true;
    }
  }
  if (ran && globalInPlace) {
    // A part that ran code may have made a global read in place something else (a procedure):
    // up to such a global the parts read in place stay; the parts read so far are then taken as
    // they are now, and that global and the rest evaluated in turn.
    const auto recheck = [&]() __attribute__((noinline, cold)) {
      for (size_t i = inPlaceFrom; i < count; ++i) {
        if (variableValue(*parts[count - 1 - i], f)) continue;
        for (size_t j = inPlaceFrom; j < i; ++j) values[j] = temps.add(*values[j]);
        for (size_t j = i; j < count; ++j) {
          const Expr& later = *parts[count - 1 - j];
          values[j] = later.kind == EK::Literal ? &static_cast<const LiteralExpr&>(later).value
                                                : temps.add(rt.eval(later, f));
        }
        return;
      }
    };
    recheck();
  }
  size_t total = 0;
  size_t strings = 0;
  for (; strings < count && values[strings]->isString(); ++strings)
    total += values[strings]->asString().size();
  if (strings == count) {
    if (total > kMaxStringLength) raise(kErrOutOfStringSpace);
    return Value::joined(values, count, total);
  }
  // An object's default value may run code that changes a part read in place: each part is
  // taken as it is now, before any is joined.
  Value copies[kMostParts];
  for (size_t i = 0; i < count; ++i) copies[i] = *values[i];
  const auto& b = static_cast<const BinaryExpr&>(e);
  Value result = std::move(copies[0]);
  for (size_t i = 1; i < count; ++i) result = rt.combine(Op::Concat, b, result, copies[i]);
  return result;
}

EvalFn Runtime::binaryHandler(const BinaryExpr& b) {
  if (b.op == Op::Concat && isConcatChain(*b.left)) return evalConcatChain;
  switch (operandsOf(b)) {
    case Operands::LocalLiteral:
      return operatorHandler<Operands::LocalLiteral>(b.op);
    case Operands::LocalLocal:
      return operatorHandler<Operands::LocalLocal>(b.op);
    case Operands::AnyLiteral:
      return operatorHandler<Operands::AnyLiteral>(b.op);
    case Operands::AnyLocal:
      return operatorHandler<Operands::AnyLocal>(b.op);
    case Operands::LocalAny:
      return operatorHandler<Operands::LocalAny>(b.op);
    case Operands::ElementLiteral:
      return operatorHandler<Operands::ElementLiteral>(b.op);
    case Operands::ElementLocal:
      return operatorHandler<Operands::ElementLocal>(b.op);
    default:
      return operatorHandler<Operands::AnyAny>(b.op);
  }
}

TestFn Runtime::testHandler(const Expr& e) {
  if (e.kind != EK::Binary) return testNode;
  const auto& b = static_cast<const BinaryExpr&>(e);
  switch (operandsOf(b)) {
    case Operands::LocalLiteral:
      return comparisonHandler<Operands::LocalLiteral>(b.op);
    case Operands::LocalLocal:
      return comparisonHandler<Operands::LocalLocal>(b.op);
    case Operands::AnyLiteral:
      return comparisonHandler<Operands::AnyLiteral>(b.op);
    case Operands::AnyLocal:
      return comparisonHandler<Operands::AnyLocal>(b.op);
    case Operands::LocalAny:
      return comparisonHandler<Operands::LocalAny>(b.op);
    case Operands::ElementLiteral:
      return comparisonHandler<Operands::ElementLiteral>(b.op);
    case Operands::ElementLocal:
      return comparisonHandler<Operands::ElementLocal>(b.op);
    default:
      return comparisonHandler<Operands::AnyAny>(b.op);
  }
}

// A condition's value as If and loops read it: Null is false.
bool Runtime::truthOf(const Value& v) {
  switch (v.type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
      return v.asInt() != 0;
    case VarType::Null:
      return false;
    case VarType::Object:
      return defaultValue(v).toBool();
    default:
      return v.toBool();
  }
}

Value Runtime::defaultValue(const Value& v) {
  Object* obj = v.asObject();
  if (!obj) raise(kErrObjectNotSet);
  Value hold = v;
  return obj->invoke(*this, kDefaultMember, CallKind::Get, Args());
}

void Runtime::undefinedName(const NameRef& ref) {
  throw ScriptError(kErrUndefinedVariable,
                    std::string(errorMessage(kErrUndefinedVariable)) + ": '" + ref.name + "'");
}

// A bare name: a variable's value, or a call of a procedure or built-in without arguments.
Value Runtime::evalName(const NameRef& ref, Frame& f) {
  switch (ref.kind) {
    case NameKind::Local:
      return *f.slots[ref.slot];
    case NameKind::Constant:
      return ref.constant;
    case NameKind::Err:
      return Value::object(Ref<Object>(m_err.get()));
    case NameKind::MeMember: {
      const ClassMember& m = f.me->def().members[static_cast<size_t>(ref.slot)];
      if (m.kind == ClassMember::Kind::Field) return f.me->field(m.field);
      return invokeClassMember(*f.me, ref.slot, CallKind::Get, Args(), true);
    }
    case NameKind::Global:
      break;
  }
  Global& g = *m_globalTable[static_cast<size_t>(ref.slot)];
  switch (g.kind) {
    case Global::Kind::Variable:
      return g.value;
    case Global::Kind::Procedure:
      return callProc(*g.proc, Args(), nullptr);
    case Global::Kind::Class:
      raise(kErrTypeMismatch);
    case Global::Kind::Undefined:
      break;
  }
  if (g.builtin >= 0) return callBuiltin(g.builtin, {}, f);
  if (f.proc && f.proc->optionExplicit) undefinedName(ref);
  if (ref.implicitSlot >= 0) return *f.slots[ref.implicitSlot];
  return Value();
}

Value* Runtime::refName(const NameRef& ref, Frame& f, bool create) {
  switch (ref.kind) {
    case NameKind::Local:
      return f.slots[ref.slot];
    case NameKind::MeMember: {
      const ClassMember& m = f.me->def().members[static_cast<size_t>(ref.slot)];
      return m.kind == ClassMember::Kind::Field ? &f.me->field(m.field) : nullptr;
    }
    case NameKind::Global:
      break;
    default:
      return nullptr;
  }
  Global& g = *m_globalTable[static_cast<size_t>(ref.slot)];
  if (g.kind == Global::Kind::Variable) return &g.value;
  if (g.kind != Global::Kind::Undefined || g.builtin >= 0) return nullptr;
  if (f.proc && f.proc->optionExplicit) undefinedName(ref);
  if (ref.implicitSlot >= 0) return f.slots[ref.implicitSlot];
  if (!create) return nullptr;
  g.kind = Global::Kind::Variable;
  return &g.value;
}

// Evaluates a subscript that is not a whole-number local or literal.
int32_t Runtime::subscriptOf(const Expr& e, Frame& f) {
  if (const Value* d = directValue(e, f)) return d->toLong();
  const Value v = eval(e, f);
  return isWhole(v) ? v.asInt() : v.toLong();
}

// Evaluates subscripts to whole numbers.
void Runtime::subscripts(const std::vector<ExprPtr>& args, Frame& f, int32_t* out) {
  for (size_t i = 0; i < args.size(); ++i) out[i] = subscript(*args[i], f);
}

// The element of an array variable named by subscripts; locks the array when a hold is given.
Value* Runtime::elementOf(Value& arrayValue, const std::vector<ExprPtr>& args, Frame& f, RefHold* hold) {
  size_t n = args.size();
  if (n > 60) raise(kErrSubscript);
  int32_t idx[60];
  subscripts(args, f, idx);
  if (!arrayValue.isArray()) raise(kErrTypeMismatch);
  Array& arr = arrayValue.mutableArray();
  Value* el = &arr.at(idx, n);
  if (hold) hold->lock(&arr);
  return el;
}

// The value of e without a copy when it is a local variable or a literal; else evaluated into tmp.
const Value& Runtime::peek(const Expr& e, Frame& f, Value& tmp) {
  if (e.kind == EK::Literal) return static_cast<const LiteralExpr&>(e).value;
  if (e.kind == EK::Name) {
    const NameRef& r = static_cast<const NameExpr&>(e).ref;
    if (r.kind == NameKind::Local) return *f.slots[r.slot];
    if (const Value* global = variableOf(r, f)) return *global;
  }
  tmp = eval(e, f);
  return tmp;
}

// The address of what an expression names, for ByRef: a variable or an array element.
// Null when the expression is a value (then the caller passes a temporary).
Value* Runtime::refOf(const Expr& e, Frame& f, RefHold& hold) {
  if (e.parens) return nullptr;
  if (e.kind == EK::Name) return refName(static_cast<const NameExpr&>(e).ref, f, true);
  if (e.kind == EK::Call) {
    const auto& c = static_cast<const CallExpr&>(e);
    if (c.ref.kind == NameKind::Global &&
        m_globalTable[static_cast<size_t>(c.ref.slot)]->kind != Global::Kind::Variable)
      return nullptr;
    Value* var = refName(c.ref, f, false);
    if (var && var->isArray()) return elementOf(*var, c.args, f, &hold);
  }
  return nullptr;
}

// Arguments by reference: a variable or an array element is passed itself, anything else as a
// temporary.
void Runtime::fillArgs(const std::vector<ExprPtr>& args, Frame& f, ArgFrame& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (Value* p = refOf(*args[i], f, out.hold)) {
      out.setRef(i, p);
    } else {
      out.setTemp(i, eval(*args[i], f));
    }
  }
}

// Points refs at the local variables args name; false when an argument is anything else.
inline bool Runtime::pointAtLocals(const std::vector<ExprPtr>& args, Frame& f, Value** refs) {
  for (size_t i = 0; i < args.size(); ++i) {
    Value* local = localRef(*args[i], f);
    if (!local) return false;
    refs[i] = local;
  }
  return true;
}

// Points refs at the literals and locals that end args; returns how many arguments precede them.
inline size_t Runtime::pointAtDirectTail(const std::vector<ExprPtr>& args, Frame& f, Value** refs) {
  size_t i = args.size();
  for (; i > 0; --i) {
    const Value* direct = directValue(*args[i - 1], f);
    if (!direct) break;
    refs[i - 1] = const_cast<Value*>(direct);
  }
  return i;
}

namespace {
[[noreturn, gnu::noinline]] void wrongBuiltinArgs(const Builtin& b) {
  throw ScriptError(kErrWrongArgCount, std::string(errorMessage(kErrWrongArgCount)) + ": '" + b.name + "'");
}
}  // namespace

Value Runtime::callBuiltin(int32_t slot, const std::vector<ExprPtr>& args, Frame& f) {
  const Builtin& b = m_lib.at(slot);
  const size_t n = args.size();
  if (n < b.minArgs || n > b.maxArgs) wrongBuiltinArgs(b);
  // Built-ins only read their arguments, so literals and locals are handed over in place once
  // no argument after them is left to evaluate (nothing can change them before the call). The
  // common case: every argument a literal or a local.
  constexpr size_t kDirect = 4;
  if (n <= kDirect) {
    // Global variables too when nothing is left to evaluate.
    Value* refs[kDirect];
    size_t i = n;
    for (; i > 0; --i) {
      const Value* direct = variableValue(*args[i - 1], f);
      if (!direct) break;
      refs[i - 1] = const_cast<Value*>(direct);
    }
    if (i == 0) return b.fn(*this, Args(refs, n));
  }
  return callBuiltinEvaluated(b, args, f);
}

// A built-in call with arguments to evaluate first.
[[gnu::noinline]] Value Runtime::callBuiltinEvaluated(const Builtin& b, const std::vector<ExprPtr>& args,
                                                      Frame& f) {
  const size_t n = args.size();
  constexpr size_t kFew = 8;
  Value* few[kFew];
  std::unique_ptr<Value*[]> many;
  Value** refs = n <= kFew ? few : (many = std::make_unique<Value*[]>(n)).get();
  const size_t inPlace = pointAtDirectTail(args, f, refs);
  if (inPlace == 0) return b.fn(*this, Args(refs, n));
  if (inPlace == 1) {  // Len(a & b), UCase(Trim(s)): one value to evaluate
    Value first = eval(*args[0], f);
    refs[0] = &first;
    return b.fn(*this, Args(refs, n));
  }
  if (n > kFew) {
    SlotStore temps(inPlace);
    for (size_t i = 0; i < inPlace; ++i) {
      temps.values()[i] = eval(*args[i], f);
      refs[i] = &temps.values()[i];
    }
    return b.fn(*this, Args(refs, n));
  }
  // A literal never changes: it is handed over where it is wherever it stands.
  StackValues<kFew> temps;
  for (size_t i = 0; i < inPlace; ++i) {
    const Expr& arg = *args[i];
    refs[i] = arg.kind == EK::Literal ? const_cast<Value*>(&static_cast<const LiteralExpr&>(arg).value)
                                      : temps.add(eval(arg, f));
  }
  return b.fn(*this, Args(refs, n));
}

// target(args) on a value: an array element or the object's default member.
Value Runtime::applyValue(const Value& target, const std::vector<ExprPtr>& args, Frame& f, CallKind kind) {
  if (target.isArray()) {
    Value copy = target;  // the element is read; no lock needed
    size_t n = args.size();
    if (n > 60) raise(kErrSubscript);
    int32_t idx[60];
    subscripts(args, f, idx);
    return copy.asArray()->at(idx, n);
  }
  if (target.isObject()) return invokeObject(target, kDefaultMember, kind, args, f, nullptr);
  if (args.empty()) return target;
  raise(kErrTypeMismatch);
}

// name(args): a procedure, a built-in, an array element or an object's default member.
Value Runtime::evalCall(const CallExpr& c, Frame& f, CallKind kind) {
  switch (c.ref.kind) {
    case NameKind::Local: {
      Value* p = f.slots[c.ref.slot];
      if (p->isArray() && c.args.size() <= 8) {
        int32_t idx[8];
        subscripts(c.args, f, idx);
        if (!p->isArray()) raise(kErrTypeMismatch);  // an argument changed the variable
        return p->asArray()->at(idx, c.args.size());
      }
      return applyValue(*p, c.args, f, kind);
    }
    case NameKind::MeMember: {
      const ClassMember& m = f.me->def().members[static_cast<size_t>(c.ref.slot)];
      if (m.kind == ClassMember::Kind::Method) return callDirect(*m.method, c.args, f, f.me);
      if (m.kind == ClassMember::Kind::Property && m.get && kind != CallKind::Let && kind != CallKind::Set)
        return callDirect(*m.get, c.args, f, f.me);
      if (m.kind == ClassMember::Kind::Field && !c.args.empty() && c.args.size() <= 4) {
        // m_d(k) on a field that holds an object, with local arguments: nothing to evaluate,
        // so the object's default member is called on them where they are.
        const Value& field = f.me->field(m.field);
        Value* locals[4];
        if (field.isObject() && field.asObject() && pointAtLocals(c.args, f, locals)) {
          Value hold = field;
          return hold.asObject()->invoke(*this, kDefaultMember, kind, Args(locals, c.args.size()));
        }
      }
      return invokeClassMemberWith(*f.me, c.ref.slot, kind, c.args, f, nullptr);
    }
    case NameKind::Global:
      break;
    case NameKind::Err:
      return invokeObject(Value::object(Ref<Object>(m_err.get())), kDefaultMember, kind, c.args, f, nullptr);
    default:
      raise(kErrTypeMismatch);
  }
  Global& g = *m_globalTable[static_cast<size_t>(c.ref.slot)];
  switch (g.kind) {
    case Global::Kind::Procedure:
      return callDirect(*g.proc, c.args, f, nullptr);
    case Global::Kind::Variable:
      return applyValue(g.value, c.args, f, kind);
    case Global::Kind::Class:
      raise(kErrTypeMismatch);
    case Global::Kind::Undefined:
      break;
  }
  if (g.builtin >= 0) return callBuiltin(g.builtin, c.args, f);
  if (f.proc && f.proc->optionExplicit) undefinedName(c.ref);
  if (c.ref.implicitSlot >= 0) return applyValue(*f.slots[c.ref.implicitSlot], c.args, f, kind);
  throw ScriptError(
      kind == CallKind::Method ? kErrSubNotDefined : kErrTypeMismatch,
      std::string(errorMessage(kind == CallKind::Method ? kErrSubNotDefined : kErrTypeMismatch)) + ": '" +
          c.ref.name + "'");
}

// The object of obj.member: read in place when a local or the With object names it, else
// evaluated into tmp.
const Value& Runtime::objectOf(const MemberExpr& m, Frame& f, Value& tmp) {
  const Value& obj = m.object ? peek(*m.object, f, tmp) : *f.slots[m.withSlot];
  if (!obj.isObject()) raise(kErrObjectRequired);
  if (!obj.asObject()) raise(kErrObjectNotSet);
  return obj;
}

MemberId Runtime::resolveMember(const MemberExpr& m, Object& obj) {
  const void* key = obj.dispatchKey();
  if (key == m.cacheKey) return m.cacheId;
  MemberId id = obj.memberId(m.name);
  if (id == kUnknownMember) {
    throw ScriptError(kErrNoSuchMember, std::string(errorMessage(kErrNoSuchMember)) + ": '" + m.name + "'");
  }
  m.cacheKey = key;
  m.cacheId = id;
  m.cacheIsClass = dynamic_cast<ClassInstance*>(&obj) != nullptr;
  return id;
}

// obj.member read or called on a script object whose class the call site has met before: a
// method or property procedure runs straight on the written arguments, a field is read in
// place. Null when it does not apply.
bool Runtime::classMemberDirect(const MemberExpr& m, Object& o, Frame& f, Value& out) {
  auto& inst = static_cast<ClassInstance&>(o);
  const ClassDef& def = inst.def();
  const size_t index = static_cast<size_t>(m.cacheId - 1);
  if (m.cacheId < 1 || index >= def.members.size()) return false;
  const ClassMember& cm = def.members[index];
  switch (cm.kind) {
    case ClassMember::Kind::Field:
      if (!m.args.empty()) return false;
      out = inst.field(cm.field);
      return true;
    case ClassMember::Kind::Method: {
      Ref<Object> keep(&o);  // the arguments may change the variable that holds it
      out = callDirect(*cm.method, m.args, f, &inst);
      return true;
    }
    case ClassMember::Kind::Property: {
      if (!cm.get || cm.get->paramCount() != m.args.size()) return false;
      Ref<Object> keep(&o);
      out = callDirect(*cm.get, m.args, f, &inst);
      return true;
    }
  }
  return false;
}

// obj.member [(args)]; with `assigned`, a Let or Set of the member with that value.
Value Runtime::evalMember(const MemberExpr& m, Frame& f, CallKind kind, Value* assigned) {
  Value tmp;
  const Value& obj = objectOf(m, f, tmp);
  if (m.fromMe) {
    auto* inst = static_cast<ClassInstance*>(obj.asObject());
    int32_t member = inst->def().find(vel::toUpper(m.name));
    if (member < 0) raise(kErrNoSuchMember);
    return invokeClassMemberWith(*inst, member, kind, m.args, f, assigned);
  }
  Object& o = *obj.asObject();
  if (m.cacheIsClass && !assigned && (kind == CallKind::Get || kind == CallKind::Method) &&
      o.dispatchKey() == m.cacheKey) {
    Value out;
    if (classMemberDirect(m, o, f, out)) return out;
  }
  MemberId id = resolveMember(m, o);
  return invokeObject(obj, id, kind, m.args, f, assigned);
}

Value Runtime::invokeObject(const Value& obj, MemberId id, CallKind kind, const std::vector<ExprPtr>& args,
                            Frame& f, Value* assigned) {
  Object* o = obj.asObject();
  if (!o) raise(kErrObjectNotSet);
  // The object is held before the arguments are evaluated: they may change the variable that
  // names it.
  Ref<Object> keep(o);
  const size_t n = args.size() + (assigned ? 1 : 0);
  constexpr size_t kFew = 4;
  Value* locals[kFew];
  if (n <= kFew && pointAtLocals(args, f, locals)) {  // d.Exists(k), d(k) = v: no frame needed
    if (assigned) locals[args.size()] = assigned;
    return o->invoke(*this, id, kind, Args(locals, n));
  }
  ArgFrame af(n);
  fillArgs(args, f, af);
  if (assigned) af.setRef(args.size(), assigned);
  return o->invoke(*this, id, kind, af.args());
}

// A member of a script object, reachable when private, called with args; with `assigned`, a
// Let or Set of it with that value. Kept apart so that its argument frame does not weigh on
// the callers' hot paths.
[[gnu::noinline]] Value Runtime::invokeClassMemberWith(ClassInstance& obj, int32_t member, CallKind kind,
                                                       const std::vector<ExprPtr>& args, Frame& f,
                                                       Value* assigned) {
  ArgFrame af(args.size() + (assigned ? 1 : 0));
  fillArgs(args, f, af);
  if (assigned) af.setRef(args.size(), assigned);
  return invokeClassMember(obj, member, kind, af.args(), true);
}

Value Runtime::evalApply(const ApplyExpr& a, Frame& f, CallKind kind) {
  Value target = eval(*a.target, f);
  return applyValue(target, a.args, f, kind);
}

namespace {

bool isNumeric(const Value& v) {
  return v.isNumber() || v.type() == VarType::Boolean || v.type() == VarType::Date;
}

bool isLiteralString(const Expr& e) {
  return e.kind == EK::Literal && static_cast<const LiteralExpr&>(e).stringLiteral;
}

bool isLiteralNumber(const Expr& e) {
  return e.kind == EK::Literal && !static_cast<const LiteralExpr&>(e).stringLiteral;
}

// A written-out constant compared with a value of the other kind is converted to that kind:
// 1 = "1" and x = "1" with a numeric x compare as numbers.
void literalRule(const BinaryExpr& b, Value& l, Value& r) {
  double d;
  if (isNumeric(l) && r.isString() && (isLiteralString(*b.right) || isLiteralNumber(*b.left))) {
    if (parseNumber(r.asString(), d)) r = Value::dbl(d);
  } else if (isNumeric(r) && l.isString() && (isLiteralString(*b.left) || isLiteralNumber(*b.right))) {
    if (parseNumber(l.asString(), d)) l = Value::dbl(d);
  }
}

CompareOp compareOpOf(Op op) {
  switch (op) {
    case Op::Eq:
      return CompareOp::Eq;
    case Op::Ne:
      return CompareOp::Ne;
    case Op::Lt:
      return CompareOp::Lt;
    case Op::Gt:
      return CompareOp::Gt;
    case Op::Le:
      return CompareOp::Le;
    default:
      return CompareOp::Ge;
  }
}

}  // namespace

Value Runtime::evalBinary(const BinaryExpr& b, Frame& f) {
  // A literal or local on the right is read after the left is evaluated (its slot stays put), so
  // the left may be read in place too when it is one.
  if (const Value* rp = directValue(*b.right, f)) {
    if (const Value* lp = directValue(*b.left, f)) return combine(b.op, b, *lp, *rp);
    Value lt = eval(*b.left, f);
    return combine(b.op, b, lt, *rp);
  }
  Value lt = eval(*b.left, f);
  Value rt = eval(*b.right, f);
  return combine(b.op, b, lt, rt);
}

// The operators' general rules: objects give their default values, then each operator's own
// conversions apply.
namespace {

// The same variable: the same local, or the same global name.
bool sameVariable(const NameRef& x, const NameRef& y) {
  return x.kind == y.kind && x.slot == y.slot && (x.kind == NameKind::Local || x.kind == NameKind::Global);
}

// The same key in two places: the same local or global name, or string literals of the same text.
bool sameKeyExpr(const Expr& x, const Expr& y) {
  if (x.kind == EK::Name && y.kind == EK::Name)
    return sameVariable(static_cast<const NameExpr&>(x).ref, static_cast<const NameExpr&>(y).ref);
  if (x.kind != EK::Literal || y.kind != EK::Literal) return false;
  const Value& a = static_cast<const LiteralExpr&>(x).value;
  const Value& b = static_cast<const LiteralExpr&>(y).value;
  return a.isString() && b.isString() && a.asString() == b.asString();
}

bool isDirect(const Expr& e) {
  return e.kind == EK::Literal || isLocalName(e);
}

// A literal, a local or a global name (read in place when it is a variable then).
bool isVariableOrLiteral(const Expr& e) {
  return e.kind == EK::Literal || isVariableName(e);
}

// Literals and locals joined by operators: working it out calls nothing, unless a local holds an
// object (whose default member then runs).
bool plainOperands(const Expr& e) {
  switch (e.kind) {
    case EK::Literal:
      return true;
    case EK::Name:
      return isLocalName(e);
    case EK::Unary:
      return plainOperands(*static_cast<const UnaryExpr&>(e).operand);
    case EK::Binary: {
      const auto& b = static_cast<const BinaryExpr&>(e);
      return b.op != Op::Is && plainOperands(*b.left) && plainOperands(*b.right);
    }
    default:
      return false;
  }
}

// Whether none of the locals a plainOperands expression reads holds an object: then working it
// out runs no code and gives the same value each time while the locals stay as they are.
bool holdsNoObject(const Expr& e, Frame& f) {
  switch (e.kind) {
    case EK::Name:
      return !f.slots[static_cast<const NameExpr&>(e).ref.slot]->isObject();
    case EK::Unary:
      return holdsNoObject(*static_cast<const UnaryExpr&>(e).operand, f);
    case EK::Binary: {
      const auto& b = static_cast<const BinaryExpr&>(e);
      return holdsNoObject(*b.left, f) && holdsNoObject(*b.right, f);
    }
    default:
      return true;
  }
}

// Two expressions written alike: the same literals and locals under the same operators.
bool sameExpr(const Expr& x, const Expr& y) {
  if (x.kind != y.kind) return false;
  switch (x.kind) {
    case EK::Literal: {
      const Value& a = static_cast<const LiteralExpr&>(x).value;
      const Value& b = static_cast<const LiteralExpr&>(y).value;
      return a.type() == b.type() && compareValues(a, b) == Compare::Equal;
    }
    case EK::Name:
      return static_cast<const NameExpr&>(x).ref.kind == static_cast<const NameExpr&>(y).ref.kind &&
             static_cast<const NameExpr&>(x).ref.slot == static_cast<const NameExpr&>(y).ref.slot;
    case EK::Unary: {
      const auto& a = static_cast<const UnaryExpr&>(x);
      const auto& b = static_cast<const UnaryExpr&>(y);
      return a.op == b.op && sameExpr(*a.operand, *b.operand);
    }
    case EK::Binary: {
      const auto& a = static_cast<const BinaryExpr&>(x);
      const auto& b = static_cast<const BinaryExpr&>(y);
      return a.op == b.op && sameExpr(*a.left, *b.left) && sameExpr(*a.right, *b.right);
    }
    default:
      return false;
  }
}

}  // namespace

// d(k) = d(k) op x with a local or global d, k and x each a literal, a local or a global name:
// the shape of a count or a running total kept in a Dictionary.
bool Runtime::updatesItemInPlace(const AssignStmt& a) {
  if (a.isSet || a.appendInPlace || a.value->kind != EK::Binary) return false;
  const auto& target = static_cast<const CallExpr&>(*a.target);
  const auto& b = static_cast<const BinaryExpr&>(*a.value);
  if (b.op < Op::Add || b.op > Op::Concat || b.left->kind != EK::Call || !isVariableOrLiteral(*b.right))
    return false;
  const auto& read = static_cast<const CallExpr&>(*b.left);
  return sameVariable(read.ref, target.ref) && read.args.size() == 1 && target.args.size() == 1 &&
         isVariableOrLiteral(*target.args[0]) && sameKeyExpr(*target.args[0], *read.args[0]);
}

bool Runtime::updateInPlace(const BinaryExpr& b, Value& item, const Value& right) {
  if (b.op == Op::Concat && item.isString() && right.isString()) {
    // d(k) = d(k) & "x": the item's text grows where it is, as a variable's does.
    const size_t length = item.asString().size() + right.asString().size();
    if (length > kMaxStringLength) raise(kErrOutOfStringSpace);
    std::string& text = item.mutableString();
    reserveForAppend(text, length);
    text.append(right.asString());
    return true;
  }
  if (item.isObject()) return false;
  item = combine(b.op, b, item, right);
  return true;
}

// d(k) = d(k) op x on an object that hands out its items' places (a Dictionary): the item is
// found once, read and written where it is. Nothing runs between (no default member: neither
// the item nor x is an object), so the place stays valid. Anything else the general way, which
// reads d(k) the same way (a missing key is added with an Empty item by either).
Flow Runtime::execUpdateItemNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  const auto& target = static_cast<const CallExpr&>(*a.target);
  const auto& b = static_cast<const BinaryExpr&>(*a.value);
  const Value* var = f.slots[target.ref.slot];
  if (var->isObject() && var->asObject()) {
    const Value* right = directValue(*b.right, f);
    if (!right->isObject()) {
      Object& obj = *var->asObject();
      if (Value* item = obj.defaultItemSlot(*directValue(*target.args[0], f))) {
        if (rt.updateInPlace(b, *item, *right)) return Flow::Normal;
      } else if (obj.dispatchKey() != &typeid(obj)) {  // a script object (by its class's key)
        if (auto* inst = dynamic_cast<ClassInstance*>(&obj); inst && rt.updateDefaultProperty(*inst, a, f))
          return Flow::Normal;
      }
    }
  }
  return execAssignElementNode(rt, s, f);
}

// The same with a global d, or a global key or x: each read where it is when it is a variable;
// anything else the general way.
Flow Runtime::execUpdateVariableItemNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  const auto& target = static_cast<const CallExpr&>(*a.target);
  const auto& b = static_cast<const BinaryExpr&>(*a.value);
  const Value* var = variableOf(target.ref, f);
  if (var && var->isObject() && var->asObject()) {
    const Value* right = variableValue(*b.right, f);
    const Value* key = variableValue(*target.args[0], f);
    if (right && key && !right->isObject()) {
      Object& obj = *var->asObject();
      if (Value* item = obj.defaultItemSlot(*key)) {
        if (rt.updateInPlace(b, *item, *right)) return Flow::Normal;
      } else if (obj.dispatchKey() != &typeid(obj) && target.ref.kind == NameKind::Local &&
                 isDirect(*target.args[0]) && isDirect(*b.right)) {  // a script object (by its class's key)
        if (auto* inst = dynamic_cast<ClassInstance*>(&obj); inst && rt.updateDefaultProperty(*inst, a, f))
          return Flow::Normal;
      }
    }
  }
  return target.ref.kind == NameKind::Local ? execAssignElementNode(rt, s, f)
                                            : execAssignGlobalElementNode(rt, s, f);
}

// d.Item(key) = d.Item(key) op x with a local d, the same key written on both sides out of
// literals and locals, and x a local or a literal: the same update as d(k) = d(k) op x once the
// member is the default one.
bool Runtime::updatesMemberInPlace(const AssignStmt& a) {
  if (a.isSet || a.appendInPlace || a.target->kind != EK::Member || a.value->kind != EK::Binary) return false;
  const auto& target = static_cast<const MemberExpr&>(*a.target);
  const auto& b = static_cast<const BinaryExpr&>(*a.value);
  if (b.op < Op::Add || b.op > Op::Concat || b.left->kind != EK::Member || !isDirect(*b.right)) return false;
  const auto& read = static_cast<const MemberExpr&>(*b.left);
  return target.object && read.object && !target.fromMe && !read.fromMe && isLocalName(*target.object) &&
         sameExpr(*target.object, *read.object) && target.args.size() == 1 && read.args.size() == 1 &&
         vel::equalsNoCase(target.name, read.name) && plainOperands(*target.args[0]) &&
         sameExpr(*target.args[0], *read.args[0]);
}

// The key is worked out once (no code runs in it, so the second time would give the same); the
// item is then updated in place as for d(k) = d(k) op x. Anything else the general way.
Flow Runtime::execUpdateMemberNode(Runtime& rt, const Stmt& s, Frame& f) {
  const auto& a = static_cast<const AssignStmt&>(s);
  const auto& b = static_cast<const BinaryExpr&>(*a.value);
  const auto& read = static_cast<const MemberExpr&>(*b.left);
  const Value* var = f.slots[static_cast<const NameExpr&>(*read.object).ref.slot];
  const Value* right = directValue(*b.right, f);
  if (var->isObject() && var->asObject() && !right->isObject() && holdsNoObject(*read.args[0], f)) {
    Object& obj = *var->asObject();
    if (rt.resolveMember(read, obj) == kDefaultMember) {
      const Value key = rt.eval(*read.args[0], f);
      if (Value* item = obj.defaultItemSlot(key)) {
        if (!item->isObject()) {
          *item = rt.combine(b.op, b, *item, *right);
          return Flow::Normal;
        }
      }
    }
  }
  rt.execAssign(a, f);
  return Flow::Normal;
}

// t(k) = t(k) op x on a script object whose default member is a public property with a Get of
// one parameter and a Let of two: both called straight, with what the general way hands them (k
// itself when a local, a copy when a literal; x read after the Get). False when the shape does
// not fit; nothing has run then.
bool Runtime::updateDefaultProperty(ClassInstance& inst, const AssignStmt& a, Frame& f) {
  const ClassDef& def = inst.def();
  if (!inst.alive() || def.defaultMember < 0) return false;
  const ClassMember& m = def.members[static_cast<size_t>(def.defaultMember)];
  if (m.kind != ClassMember::Kind::Property || !m.isPublic || !m.get || !m.let || m.get->paramCount() != 1 ||
      m.let->paramCount() != 2)
    return false;
  const auto& target = static_cast<const CallExpr&>(*a.target);
  const auto& b = static_cast<const BinaryExpr&>(*a.value);
  const Expr& keyExpr = *target.args[0];
  const auto keyArg = [&](Value& copy) {
    if (keyExpr.kind != EK::Literal) return f.slots[static_cast<const NameExpr&>(keyExpr).ref.slot];
    copy = static_cast<const LiteralExpr&>(keyExpr).value;
    return &copy;
  };
  Ref<Object> keep(&inst);
  Value keyCopy;
  Value* getArgs[1] = {keyArg(keyCopy)};
  const Value current = callProc(*m.get, Args(getArgs, 1), &inst);
  Value v = combine(b.op, b, current, *directValue(*b.right, f));
  const Value* var = f.slots[target.ref.slot];
  if (!var->isObject() || var->asObject() != &inst || !inst.alive()) {
    // The Get changed what the variable holds: the Let goes where the general way sends it.
    assign(*a.target, std::move(v), false, f);
    return true;
  }
  Value* letArgs[2] = {keyArg(keyCopy), &v};
  callProc(*m.let, Args(letArgs, 2), &inst);
  return true;
}

Value Runtime::binaryOf(const BinaryExpr& b, const Value& left, const Value& right) {
  if (b.op == Op::Is) return Value::boolean(opIs(left, right));
  Value lt, rt;
  const Value* lp = &left;
  const Value* rp = &right;
  if (lp->isObject()) {
    lt = defaultValue(*lp);
    lp = &lt;
  }
  if (rp->isObject()) {
    rt = defaultValue(*rp);
    rp = &rt;
  }
  const Value& l = *lp;
  const Value& r = *rp;
  if (lp != &left || rp != &right) {
    if ((isWhole(l) && isWhole(r)) || (plainDouble(l) && plainDouble(r))) return combine(b.op, b, l, r);
  }
  switch (b.op) {
    case Op::Add:
      return opAdd(l, r);
    case Op::Sub:
      return opSub(l, r);
    case Op::Mul:
      return opMul(l, r);
    case Op::Div:
      return opDiv(l, r);
    case Op::IntDiv:
      return opIntDiv(l, r);
    case Op::Mod:
      return opMod(l, r);
    case Op::Pow:
      return opPow(l, r);
    case Op::Concat:
      if (l.isString() && r.isString()) {
        if (l.asString().size() + r.asString().size() > kMaxStringLength) raise(kErrOutOfStringSpace);
        return Value::joined(l.asString(), r.asString());
      }
      return opConcat(l, r);
    case Op::And:
      return opAnd(l, r);
    case Op::Or:
      return opOr(l, r);
    case Op::Xor:
      return opXor(l, r);
    case Op::Eqv:
      return opEqv(l, r);
    case Op::Imp:
      return opImp(l, r);
    default: {
      Value lc = l, rc = r;
      literalRule(b, lc, rc);
      return opCompare(compareOpOf(b.op), lc, rc);
    }
  }
}

// Let of a value into a variable or element: one that holds an object takes the value through
// the object's default member (an object without one refuses it); anything else is replaced.
void Runtime::letInto(Value& target, Value v) {
  if (!target.isObject() || !target.asObject()) {
    target = std::move(v);
    return;
  }
  Value hold = target;
  Value* vp = &v;
  hold.asObject()->invoke(*this, kDefaultMember, CallKind::Let, Args(&vp, 1));
}

// Assigns to a name, an element, a member or a default member.
void Runtime::assign(const Expr& target, Value v, bool isSet, Frame& f) {
  if (isSet) {
    if (!v.isObject()) raise(kErrObjectRequired);
  } else if (v.isObject()) {
    v = defaultValue(v);
  }
  switch (target.kind) {
    case EK::Name: {
      const NameRef& ref = static_cast<const NameExpr&>(target).ref;
      if (Value* p = refName(ref, f, true)) {
        if (isSet) {
          *p = std::move(v);
        } else {
          letInto(*p, std::move(v));
        }
        return;
      }
      if (ref.kind == NameKind::MeMember) {
        Value* vp = &v;
        invokeClassMember(*f.me, ref.slot, isSet ? CallKind::Set : CallKind::Let, Args(&vp, 1), true);
        return;
      }
      raise(kErrIllegalAssignment);
    }
    case EK::Call: {
      const auto& c = static_cast<const CallExpr&>(target);
      if (c.ref.kind == NameKind::MeMember) {
        const ClassMember& m = f.me->def().members[static_cast<size_t>(c.ref.slot)];
        if (m.kind != ClassMember::Kind::Field) {
          invokeClassMemberWith(*f.me, c.ref.slot, isSet ? CallKind::Set : CallKind::Let, c.args, f, &v);
          return;
        }
      }
      Value* var = refName(c.ref, f, false);
      if (!var) raise(kErrTypeMismatch);
      if (var->isArray()) {
        Value* el = elementOf(*var, c.args, f, nullptr);
        if (isSet) {
          *el = std::move(v);
        } else {
          letInto(*el, std::move(v));
        }
        return;
      }
      if (var->isObject()) {
        invokeObject(*var, kDefaultMember, isSet ? CallKind::Set : CallKind::Let, c.args, f, &v);
        return;
      }
      raise(kErrTypeMismatch);
    }
    case EK::Member:
      evalMember(static_cast<const MemberExpr&>(target), f, isSet ? CallKind::Set : CallKind::Let, &v);
      return;
    case EK::Apply: {
      const auto& a = static_cast<const ApplyExpr&>(target);
      RefHold hold;
      Value* inner = refOf(*a.target, f, hold);
      if (inner && inner->isArray()) {
        Value* el = elementOf(*inner, a.args, f, nullptr);
        if (isSet) {
          *el = std::move(v);
        } else {
          letInto(*el, std::move(v));
        }
        return;
      }
      Value obj = eval(*a.target, f);
      if (!obj.isObject()) raise(kErrTypeMismatch);
      invokeObject(obj, kDefaultMember, isSet ? CallKind::Set : CallKind::Let, a.args, f, &v);
      return;
    }
    default:
      raise(kErrIllegalAssignment);
  }
}

Value Runtime::evalIntrinsic(const IntrinsicExpr& e, Frame& f) {
  Value arg = eval(*e.args[0], f);
  std::string text = arg.toString();
  switch (e.which) {
    case Intrinsic::Eval: {
      auto snip = snippet(text, true, f.proc, f.callLocals ? f.callLocals->get() : nullptr);
      return runSnippet(snip, f);
    }
    case Intrinsic::Execute: {
      auto snip = snippet(text, false, f.proc, f.callLocals ? f.callLocals->get() : nullptr);
      runSnippet(snip, f);
      return Value();
    }
    case Intrinsic::ExecuteGlobal: {
      auto snip = snippet(text, false, nullptr);
      Frame top;
      runSnippet(snip, top);
      return Value();
    }
    case Intrinsic::GetRef: {
      // Inside a class, its own methods (private ones too) come before the global procedures.
      if (f.me) {
        const ClassDef& def = f.me->def();
        const int32_t m = def.find(vel::toUpper(text));
        if (m >= 0 && def.members[static_cast<size_t>(m)].kind == ClassMember::Kind::Method)
          return Value::object(
              makeRef<ProcRef>(*this, *def.members[static_cast<size_t>(m)].method, nullptr, f.me));
      }
      Global* g = findGlobal(text);
      if (!g || g->kind != Global::Kind::Procedure) raise(kErrInvalidCall);
      return Value::object(makeRef<ProcRef>(*this, *g->proc, g->keep));
    }
  }
  raise(kErrInternal);
}

}  // namespace script
